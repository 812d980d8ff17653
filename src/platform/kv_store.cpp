/*
 * A key-value store over SQLite that answers reads from memory and sends each write to the
 * database first. Opening checks the file, creates the two tables, prepares the statements and
 * loads the rows into two maps; from then on a set or delete runs its statement and changes the
 * map only when that succeeded. Transactions nest by a depth count, and what the maps held before
 * is remembered per key so that a failed commit can put it back. An existing file that turns out
 * unreadable is moved aside with its journal files, and an empty store takes its place.
 */
#include "platform/kv_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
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

// Each store's revisions begin 2^32 apart.
std::uint64_t firstRevision() {
    static std::atomic<std::uint64_t> stores{0};
    // fetch_add gives the count before this store: the first starts at 0, the second at
    // 4294967296. Ranges stay apart while a store makes fewer than 2^32 changes.
    return stores.fetch_add(1) << 32;
}

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct DbDeleter {
    // close_v2 tolerates statements not yet finalized: the connection then lives on until the last
    // of them goes.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;

// kInt and kFloat are stored in the kind column, so changing either number would make existing
// files read wrongly.
constexpr int kInt = 0;
constexpr std::string_view kSaveWriter = "key-value store";
constexpr int kFloat = 1;

// Resets a statement when the scope ends, so every use leaves it ready for the next.
struct StmtUse {
    sqlite3_stmt* s;
    // Texts are bound without copying, so clearing the bindings also drops pointers into the
    // caller's memory before the caller can free it.
    ~StmtUse() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// Unreadable lets KeyValueStore::open move an existing file aside and start empty; Failed leaves
// the file where it is.
enum class OpenResult { Ok, Unreadable, Failed };

bool isUnreadableCode(int rc) {
    // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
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
        // The mask keeps the permission bits and drops the file type: a regular file's 0100644
        // becomes 0644.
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
    // Declared before the statements so that it is destroyed after them.
    Db db;
    Stmt upsert, erase, eraseAll, putFile;
    std::map<std::string, Entry, std::less<>> cache;
    std::map<std::string, FileRow, std::less<>> files;
    // Starts where no other store of the process is, so that two stores never show one revision.
    std::uint64_t revision = firstRevision();
    std::string name;   // for log lines
    std::string error;  // why the last open step failed
    // Set only for a store opened with KvJournal::Wal; empty otherwise.
    fs::path journalFile;

    // The transaction under way: its depth, whether a write in it failed, and what the cache held
    // before it touched each key (nothing: the key was missing).
    int depth = 0;
    // Once set, write() refuses everything until the outermost commit() has undone the
    // transaction.
    bool failed = false;
    std::map<std::string, std::optional<Entry>, std::less<>> valuesBefore;
    std::map<std::string, std::optional<FileRow>, std::less<>> filesBefore;

    // No journal: an in-memory store.
    OpenResult open(const std::string& path, std::optional<KvJournal> journal);
    bool write(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
    void rememberValue(std::string_view key);
    void rememberFile(std::string_view name);
    bool exec(const char* sql);
};

// Runs once on a fresh Impl. The order matters: tables must exist before statements on them can be
// prepared, and the integrity check comes before any row is trusted to the maps. On any result but
// Ok, the reason is in error and the Impl is to be dropped, as its maps may be half filled.
OpenResult KeyValueStore::Impl::open(const std::string& path, std::optional<KvJournal> journal) {
    name = path;
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails, so it is owned at once;
    // fail() takes its message from it, or from the bare code when there is none.
    db.reset(raw);
    auto fail = [&](int code) {
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        return isUnreadableCode(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db.get(), 1);
    // Waits up to 2000 ms for a lock held by another connection before giving up with SQLITE_BUSY.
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
        // Opening does not read the file's content, so a file that is no database is noticed only
        // by the first statements run on it.
        if ((rc = exec(mode)) != SQLITE_OK) return fail(rc);
        // With WAL, NORMAL syncs the journal at checkpoints and not at each commit, so a power
        // loss can take back the latest commits; syncCommitted() is there for callers who need
        // them to last.
        if ((rc = exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    }
    // Column v has no declared type, so SQLite keeps integers and reals as they were bound.
    rc = exec(
        "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, kind INTEGER NOT NULL, v)"
        " WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc);
    // Texts of the game's files; a NULL text: the file was removed.
    rc = exec("CREATE TABLE IF NOT EXISTS files(name TEXT PRIMARY KEY, text TEXT) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc);
    if (journal && *journal == KvJournal::Wal) journalFile = path + "-wal";

    auto prepare = [&](const char* sql, Stmt& out) {
        sqlite3_stmt* s = nullptr;
        const int r = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        return r;
    };
    {
        // A scope of its own, so the check is finalized before the other statements are prepared.
        // A sound file gives one row, "ok"; otherwise the first row describes a problem and
        // becomes the error.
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
        // CREATE TABLE IF NOT EXISTS leaves such a table alone, so a missing column first shows
        // here, as SQLITE_ERROR. Turning it into SQLITE_CORRUPT makes fail() answer Unreadable.
        const int r = prepare(sql, out);
        return r == SQLITE_ERROR ? SQLITE_CORRUPT : r;
    };
    if ((rc = prepareOwn("INSERT INTO kv(k, kind, v) VALUES(?1, ?2, ?3)"
                         " ON CONFLICT(k) DO UPDATE SET kind = excluded.kind, v = excluded.v",
                         upsert)) != SQLITE_OK)
        return fail(rc);
    if ((rc = prepareOwn("DELETE FROM kv WHERE k = ?1", erase)) != SQLITE_OK) return fail(rc);
    if ((rc = prepareOwn("DELETE FROM kv", eraseAll)) != SQLITE_OK) return fail(rc);
    if ((rc = prepareOwn("INSERT INTO files(name, text) VALUES(?1, ?2)"
                         " ON CONFLICT(name) DO UPDATE SET text = excluded.text",
                         putFile)) != SQLITE_OK)
        return fail(rc);

    Stmt load;
    if ((rc = prepareOwn("SELECT k, kind, v FROM kv", load)) != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(load.get())) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(load.get(), 0));
        // Asked for after the text, so the length is that of the UTF-8 form just fetched.
        const int kLen = sqlite3_column_bytes(load.get(), 0);
        const int kind = sqlite3_column_int(load.get(), 1);
        // A row of another kind stays in the table but is not cached: hasKey() does not see it,
        // though setting that key replaces it.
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
        // The key is kept twice, in the map and in the entry, because all() hands out entries
        // without their map keys.
        std::string key = e.key;
        cache.emplace(std::move(key), std::move(e));
    }
    // The loop also ends on an error, and a partly loaded cache must not pass for the whole store.
    if (rc != SQLITE_DONE) return fail(rc);

    Stmt loadFiles;
    if ((rc = prepareOwn("SELECT name, text FROM files", loadFiles)) != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(loadFiles.get())) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(loadFiles.get(), 0));
        if (!n) continue;
        FileRow row;
        // A removed file keeps its row, so fileRow() can tell "removed" from "never stored".
        row.removed = sqlite3_column_type(loadFiles.get(), 1) == SQLITE_NULL;
        if (!row.removed)
            row.text.assign(reinterpret_cast<const char*>(sqlite3_column_blob(loadFiles.get(), 1)),
                            static_cast<size_t>(sqlite3_column_bytes(loadFiles.get(), 1)));
        files.emplace(std::string(n, static_cast<size_t>(sqlite3_column_bytes(loadFiles.get(), 0))),
                      std::move(row));
    }
    if (rc != SQLITE_DONE) return fail(rc);
    return OpenResult::Ok;
}

namespace {

// Sorts a failed write by its primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10,
// SQLITE_IOERR. For that one the system's errno says more, if SQLite recorded one.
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

// Runs a statement whose parameters the caller has already bound; `what` and `key` only serve the
// log line. Callers change the maps only after true, so memory never runs ahead of the database.
bool KeyValueStore::Impl::write(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    // Declared before the early return, so a refused write has its bindings cleared too.
    StmtUse use{stmt};
    // After a failed write the transaction is undone as a whole: nothing more goes into it.
    if (depth > 0 && failed) return false;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        if (depth > 0) return true;  // reported when the transaction commits
        saveStatus().succeeded(kSaveWriter);
        requestPersist();
        return true;
    }
    log::error(log::line("key-value store ", name, ": cannot ", what, " \"", key,
                         "\": ", sqlite3_errmsg(db.get())));
    saveStatus().failed(kSaveWriter, problemOf(db.get(), rc));
    if (depth > 0) failed = true;
    return false;
}

// Must run before the cache is changed. Only the first call for a key in a transaction counts: if
// it goes from 1 to 2 to 3, the value remembered is 1. Outside a transaction there is nothing to
// undo.
void KeyValueStore::Impl::rememberValue(std::string_view key) {
    if (depth == 0 || valuesBefore.find(key) != valuesBefore.end()) return;
    const auto it = cache.find(key);
    valuesBefore.emplace(std::string(key),
                         it == cache.end() ? std::nullopt : std::optional<Entry>(it->second));
}

void KeyValueStore::Impl::rememberFile(std::string_view file) {
    if (depth == 0 || filesBefore.find(file) != filesBefore.end()) return;
    const auto it = files.find(file);
    filesBefore.emplace(std::string(file),
                        it == files.end() ? std::nullopt : std::optional<FileRow>(it->second));
}

// Reports failures only; commit() reports success once the whole transaction is through.
bool KeyValueStore::Impl::exec(const char* sql) {
    const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    log::error(log::line("key-value store ", name, ": ", sql, ": ", sqlite3_errmsg(db.get())));
    saveStatus().failed(kSaveWriter, problemOf(db.get(), rc));
    return false;
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
KeyValueStore::~KeyValueStore() = default;

// Gives nullptr, with the reason logged, when the store cannot be opened or an unreadable file
// cannot be moved aside.
std::unique_ptr<KeyValueStore> KeyValueStore::open(const fs::path& file, KvJournal journal) {
    std::error_code ec;
    // An error here is not checked: without the folder, opening the file fails below and is logged
    // there.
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
    // Only a file that was there before this call is worth keeping aside.
    if (result == OpenResult::Failed || !existed) {
        log::error(log::line("key-value store ", file.string(), ": cannot open: ", impl->error));
        return nullptr;
    }

    // Unreadable: keep the file (and its journal) for inspection and start empty.
    const std::string why = impl->error;
    // Closes the connection before its file is renamed; the message was copied first because it
    // goes with the Impl.
    impl.reset();
    fs::path aside;
    // Takes the first free number, so with 1 and 3 present the copy gets 2.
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
    // The journal files follow under the new name: a "-wal" left behind would sit beside the new
    // store as if it were its own, and the copy would lack whatever was only in its journal.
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
    requestPersist();  // the unreadable file kept under its new name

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

// Types are not converted: a key last set as a float gives `def` here, and getFloat does the same
// for an int.
int KeyValueStore::getInt(std::string_view key, int def) const {
    const auto it = impl_->cache.find(key);
    return it != impl_->cache.end() && !it->second.isFloat ? it->second.i : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
    const auto it = impl_->cache.find(key);
    return it != impl_->cache.end() && it->second.isFloat ? it->second.f : def;
}

// The database comes first: if the write fails, the cache and the revision stay as they were and
// getInt() goes on giving the old value.
void KeyValueStore::setInt(std::string_view key, int value) {
    sqlite3_stmt* s = impl_->upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, kInt);
    sqlite3_bind_int(s, 3, value);
    if (!impl_->write(s, "write", key)) return;
    // Before the operator[] below, which creates a missing entry that would then be remembered as
    // an earlier value.
    impl_->rememberValue(key);
    Entry& e = impl_->cache[std::string(key)];
    // An empty key marks an entry just created, so setting a missing key to 0 counts as a change
    // although e.i is already 0.
    if (e.key.empty() || e.isFloat || e.i != value) ++impl_->revision;
    e.key = std::string(key);
    e.isFloat = false;
    e.i = value;
    e.f = 0.0f;
}

// Works as setInt, but compares bits, not values: writing 0.0 over -0.0 raises the revision though
// the two compare equal.
void KeyValueStore::setFloat(std::string_view key, float value) {
    sqlite3_stmt* s = impl_->upsert.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, kFloat);
    sqlite3_bind_double(s, 3, static_cast<double>(value));
    if (!impl_->write(s, "write", key)) return;
    impl_->rememberValue(key);
    Entry& e = impl_->cache[std::string(key)];
    // Bit for bit: a NaN written again is no change.
    if (e.key.empty() || !e.isFloat || std::memcmp(&e.f, &value, sizeof value) != 0)
        ++impl_->revision;
    e.key = std::string(key);
    e.isFloat = true;
    e.i = 0;
    e.f = value;
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return impl_->cache.find(key) != impl_->cache.end();
}

// Deleting a missing key still runs the statement but leaves the revision alone.
void KeyValueStore::deleteKey(std::string_view key) {
    sqlite3_stmt* s = impl_->erase.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!impl_->write(s, "delete", key)) return;
    impl_->rememberValue(key);
    if (const auto it = impl_->cache.find(key); it != impl_->cache.end()) {
        impl_->cache.erase(it);
        ++impl_->revision;
    }
}

void KeyValueStore::deleteAll() {
    if (!impl_->write(impl_->eraseAll.get(), "delete", "all keys")) return;
    // Each key is remembered before the cache is emptied, so a failed commit can bring all of them
    // back.
    for (const auto& [key, e] : impl_->cache) impl_->rememberValue(key);
    if (!impl_->cache.empty()) ++impl_->revision;
    impl_->cache.clear();
}

bool KeyValueStore::onDisk() const {
    return impl_->name != ":memory:";
}

// nullptr means there is no row; a removed file gives a row with `removed` set. The pointer leads
// into the map, so a later setFileText() on that name changes what it shows.
const KeyValueStore::FileRow* KeyValueStore::fileRow(std::string_view name) const {
    const auto it = impl_->files.find(name);
    return it == impl_->files.end() ? nullptr : &it->second;
}

// File rows do not touch the revision, which follows the keys only.
void KeyValueStore::setFileText(std::string_view name, std::string_view text) {
    sqlite3_stmt* s = impl_->putFile.get();
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (!impl_->write(s, "write the file", name)) return;
    impl_->rememberFile(name);
    FileRow& row = impl_->files[std::string(name)];
    row.removed = false;
    row.text.assign(text);
}

void KeyValueStore::setFileRemoved(std::string_view name) {
    sqlite3_stmt* s = impl_->putFile.get();
    sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_null(s, 2);
    if (!impl_->write(s, "remove the file", name)) return;
    impl_->rememberFile(name);
    FileRow& row = impl_->files[std::string(name)];
    row.removed = true;
    row.text.clear();
}

// A copy in name order, removed files included.
std::vector<std::pair<std::string, KeyValueStore::FileRow>> KeyValueStore::fileRows() const {
    return {impl_->files.begin(), impl_->files.end()};
}

void KeyValueStore::begin() {
    // An inner begin() only deepens the count and joins the transaction under way. Each begin()
    // needs its own commit(), even after a failed BEGIN, which makes the writes in between be
    // refused.
    if (impl_->depth++ > 0) return;
    impl_->failed = !impl_->exec("BEGIN");
}

bool KeyValueStore::commit() {
    Impl& d = *impl_;
    if (d.depth == 0) return true;
    // An inner commit returns true even if a write has failed; only the outermost one knows the
    // outcome.
    if (--d.depth > 0) return true;
    bool ok = !d.failed && d.exec("COMMIT");
    if (!ok) {
        // SQLite may have rolled back by itself, for example on a full disk, or BEGIN may never
        // have worked; a ROLLBACK would then be an error of its own.
        if (!sqlite3_get_autocommit(d.db.get())) d.exec("ROLLBACK");
        // Goes up, not back: if the transaction took it from 5 to 7, it becomes 8, so a reader who
        // saw 7 looks again at the restored values.
        if (!d.valuesBefore.empty()) ++d.revision;
        // A key with nothing remembered was missing before the transaction, so it is erased again.
        for (auto& [key, before] : d.valuesBefore) {
            if (before)
                d.cache[key] = *before;
            else if (const auto it = d.cache.find(key); it != d.cache.end())
                d.cache.erase(it);
        }
        for (auto& [file, before] : d.filesBefore) {
            if (before)
                d.files[file] = *before;
            else if (const auto it = d.files.find(file); it != d.files.end())
                d.files.erase(it);
        }
        log::error(log::line("key-value store ", d.name, ": a transaction was undone"));
    } else {
        saveStatus().succeeded(kSaveWriter);
        requestPersist();
    }
    d.failed = false;
    d.valuesBefore.clear();
    d.filesBefore.clear();
    return ok;
}

bool KeyValueStore::inTransaction() const {
    return impl_->depth > 0;
}

const fs::path& KeyValueStore::journalFile() const {
    return impl_->journalFile;
}

bool KeyValueStore::syncCommitted() const {
    // The journal's pages written by the store's connection are the same file's: syncing any
    // descriptor of it makes them last. No journal file: every commit is in the main file.
    return impl_->journalFile.empty() || files::syncData(impl_->journalFile);
}

std::uint64_t KeyValueStore::revision() const {
    return impl_->revision;
}

std::vector<KeyValueStore::Entry> KeyValueStore::all() const {
    std::vector<Entry> out;
    out.reserve(impl_->cache.size());
    // The map is ordered, so the entries come out sorted by key.
    for (const auto& [key, e] : impl_->cache) out.push_back(e);
    return out;
}

KeyValueStore& kvStore() {
    auto& store = Services::current().store;
    // With no store set, the first use makes one in memory, whose contents do not outlive it.
    if (!store) store = KeyValueStore::openInMemory();
    return *store;
}

// A reference from kvStore() must not be kept across this call, as another store takes its place.
// After a null `store`, the next kvStore() makes an in-memory one.
void setKvStore(std::unique_ptr<KeyValueStore> store) {
    // Results of writes under way belong to the store they were made for.
    backgroundWriter().wait();
    Services::current().store = std::move(store);
}

}  // namespace canopy
