#include "platform/kv_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "platform/background_writer.h"
#include "platform/files.h"
#include "platform/kept_aside.h"
#include "platform/log.h"
#include "platform/persist.h"
#include "platform/save_status.h"
#include "platform/services.h"

namespace canopy {
namespace fs = std::filesystem;

namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct DbDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;

constexpr int kInt = 0;
constexpr std::string_view kSaveWriter = "key-value store";
constexpr int kFloat = 1;

// Resets a statement when the scope ends, so every use leaves it ready for the next.
struct StmtUse {
    sqlite3_stmt* s;
    ~StmtUse() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

enum class OpenResult { Ok, Unreadable, Failed };

bool isUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool writable(const fs::path& p) {
    return ::access(p.c_str(), W_OK) == 0;
}

// SQLite makes the store's journal files ("-wal", "-shm") with the store file's own mode. Left
// unwritable by an earlier run (a store that was read-only then, a folder copied read-only),
// they would keep the store unwritable after it is made writable again: they get the store's
// mode back, or, when they are not ours to change, are made again as ours with the same content.
void mendJournalFiles(const fs::path& file) {
    struct stat store {};
    if (::stat(file.c_str(), &store) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        std::error_code ec;
        if (!fs::exists(side, ec) || writable(side)) continue;
        if (::chmod(side.c_str(), store.st_mode & 0777) == 0 && writable(side)) continue;
        const auto content = files::read(side);
        if (content && files::writeAtomic(side, *content) && writable(side)) {
            ::chmod(side.c_str(), store.st_mode & 0777);
            continue;
        }
        log::error(log::line("key-value store ", file.string(), ": cannot make ", side.string(),
                             " writable"));
    }
}

}  // namespace

struct KeyValueStore::Impl {
    Db db;
    Stmt upsert, erase, eraseAll;
    std::map<std::string, Entry, std::less<>> cache;
    std::string name;   // for log lines
    std::string error;  // why the last open step failed

    // No journal: an in-memory store.
    OpenResult open(const std::string& path, std::optional<KvJournal> journal);
    bool write(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
};

OpenResult KeyValueStore::Impl::open(const std::string& path, std::optional<KvJournal> journal) {
    name = path;
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    auto fail = [&](int code) {
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        return isUnreadableCode(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), 2000);
    // A file SQLite could open only for reading: every write would fail.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        error = "the file cannot be written";
        return OpenResult::Failed;
    }

    auto exec = [&](const char* sql) {
        return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    };
    if (journal) {
        const char* mode =
            *journal == KvJournal::Wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=MEMORY";
        if ((rc = exec(mode)) != SQLITE_OK) return fail(rc);
        if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    }
    rc = exec(
        "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, kind INTEGER NOT NULL, v)"
        " WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc);

    auto prepare = [&](const char* sql, Stmt& out) {
        sqlite3_stmt* s = nullptr;
        const int r = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        return r;
    };
    {
        Stmt check;
        if ((rc = prepare("PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* verdict = sqlite3_column_text(check.get(), 0);
        if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
            error = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
            return OpenResult::Unreadable;
        }
    }
    // A table of the same name but another shape is somebody else's file: unreadable to us.
    auto prepareOwn = [&](const char* sql, Stmt& out) {
        const int r = prepare(sql, out);
        return r == SQLITE_ERROR ? SQLITE_CORRUPT : r;
    };
    if ((rc = prepareOwn("INSERT INTO kv(k, kind, v) VALUES(?1, ?2, ?3)"
                         " ON CONFLICT(k) DO UPDATE SET kind = excluded.kind, v = excluded.v",
                         upsert)) != SQLITE_OK)
        return fail(rc);
    if ((rc = prepareOwn("DELETE FROM kv WHERE k = ?1", erase)) != SQLITE_OK) return fail(rc);
    if ((rc = prepareOwn("DELETE FROM kv", eraseAll)) != SQLITE_OK) return fail(rc);

    Stmt load;
    if ((rc = prepareOwn("SELECT k, kind, v FROM kv", load)) != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(load.get())) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(load.get(), 0));
        const int kLen = sqlite3_column_bytes(load.get(), 0);
        const int kind = sqlite3_column_int(load.get(), 1);
        if (!k || (kind != kInt && kind != kFloat)) continue;
        Entry e;
        e.key.assign(k, static_cast<size_t>(kLen));
        e.isFloat = kind == kFloat;
        if (e.isFloat) {
            // SQLite keeps NaN as NULL.
            e.f = sqlite3_column_type(load.get(), 2) == SQLITE_NULL
                      ? std::numeric_limits<float>::quiet_NaN()
                      : static_cast<float>(sqlite3_column_double(load.get(), 2));
        } else {
            e.i = sqlite3_column_int(load.get(), 2);
        }
        std::string key = e.key;
        cache.emplace(std::move(key), std::move(e));
    }
    if (rc != SQLITE_DONE) return fail(rc);
    return OpenResult::Ok;
}

namespace {

SaveProblem problemOf(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return SaveProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return SaveProblem::ReadOnly;
        case SQLITE_IOERR:
            if (const int err = sqlite3_system_errno(db)) return saveProblemOfErrno(err);
            return SaveProblem::WriteError;
        default:
            return SaveProblem::WriteError;
    }
}

}  // namespace

bool KeyValueStore::Impl::write(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    StmtUse use{stmt};
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        saveStatus().succeeded(kSaveWriter);
        requestPersist();
        return true;
    }
    log::error(log::line("key-value store ", name, ": cannot ", what, " \"", key,
                         "\": ", sqlite3_errmsg(db.get())));
    saveStatus().failed(kSaveWriter, problemOf(db.get(), rc));
    return false;
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::open(const fs::path& file, KvJournal journal) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const bool existed = fs::exists(file, ec);
    if (existed) {
        // SQLite would open a store it may not write read-only without a word (and make its
        // journal files read-only too); every write of the game would then fail.
        if (!writable(file)) {
            log::error(log::line("key-value store ", file.string(),
                                 ": cannot open: the file cannot be written"));
            return nullptr;
        }
        mendJournalFiles(file);
    }

    auto impl = std::make_unique<Impl>();
    OpenResult result = impl->open(file.string(), journal);
    if (result == OpenResult::Ok)
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
    if (result == OpenResult::Failed || !existed) {
        log::error(log::line("key-value store ", file.string(), ": cannot open: ", impl->error));
        return nullptr;
    }

    // Unreadable: keep the file (and its journal) for inspection and start empty.
    const std::string why = impl->error;
    impl.reset();
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".unreadable-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(file, aside, ec);
    if (ec) {
        log::error(log::line("key-value store ", file.string(), " is unreadable (", why,
                             ") and cannot be moved aside: ", ec.message()));
        return nullptr;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        fs::path sideAside = aside;
        sideAside += suffix;
        if (fs::exists(side, ec)) fs::rename(side, sideAside, ec);
    }
    log::error(log::line("key-value store ", file.string(), " is unreadable (", why, "); moved to ",
                         aside.string(), " and started empty"));
    keptaside::noteCopy(aside);

    impl = std::make_unique<Impl>();
    if (impl->open(file.string(), journal) != OpenResult::Ok) {
        log::error(log::line("key-value store ", file.string(), ": cannot open: ", impl->error));
        return nullptr;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(impl)));
    store->recovered_ = true;
    store->unreadableCopy_ = aside;
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    auto impl = std::make_unique<Impl>();
    if (impl->open(":memory:", std::nullopt) != OpenResult::Ok) {
        log::error(log::line("key-value store in memory: cannot open: ", impl->error));
        return nullptr;
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(impl)));
}

int KeyValueStore::getInt(std::string_view key, int def) const {
    const auto it = impl_->cache.find(key);
    return it != impl_->cache.end() && !it->second.isFloat ? it->second.i : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
    const auto it = impl_->cache.find(key);
    return it != impl_->cache.end() && it->second.isFloat ? it->second.f : def;
}

void KeyValueStore::setInt(std::string_view key, int value) {
    sqlite3_stmt* s = impl_->upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, kInt);
    sqlite3_bind_int(s, 3, value);
    if (!impl_->write(s, "write", key)) return;
    Entry& e = impl_->cache[std::string(key)];
    e.key = std::string(key);
    e.isFloat = false;
    e.i = value;
    e.f = 0.0f;
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    sqlite3_stmt* s = impl_->upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, kFloat);
    sqlite3_bind_double(s, 3, static_cast<double>(value));
    if (!impl_->write(s, "write", key)) return;
    Entry& e = impl_->cache[std::string(key)];
    e.key = std::string(key);
    e.isFloat = true;
    e.i = 0;
    e.f = value;
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return impl_->cache.find(key) != impl_->cache.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
    sqlite3_stmt* s = impl_->erase.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!impl_->write(s, "delete", key)) return;
    if (const auto it = impl_->cache.find(key); it != impl_->cache.end()) impl_->cache.erase(it);
}

void KeyValueStore::deleteAll() {
    if (!impl_->write(impl_->eraseAll.get(), "delete", "all keys")) return;
    impl_->cache.clear();
}

std::vector<KeyValueStore::Entry> KeyValueStore::all() const {
    std::vector<Entry> out;
    out.reserve(impl_->cache.size());
    for (const auto& [key, e] : impl_->cache) out.push_back(e);
    return out;
}

KeyValueStore& kvStore() {
    auto& store = Services::current().store;
    if (!store) store = KeyValueStore::openInMemory();
    return *store;
}

void setKvStore(std::unique_ptr<KeyValueStore> store) {
    // Results of writes under way belong to the store they were made for.
    backgroundWriter().wait();
    Services::current().store = std::move(store);
}

}  // namespace canopy
