#include "core/FileHandler.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/background_writer.h"
#include "platform/engine_local.h"
#include "platform/files.h"
#include "platform/kept_aside.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/save_status.h"
#include "platform/services.h"

namespace canopy {
namespace {

std::filesystem::path& dataRoot() {
    auto& root = Services::current().dataFolder;
    if (!root) root = DataFolder::defaultRoot();
    return *root;
}

// The name the store keeps a file of the data folder under; nothing for a path outside it, or
// when the store lives in memory only (tests of pure logic): such a file is written at once.
std::optional<std::string> committedName(const std::string& path) {
    if (!kvStore().onDisk()) return std::nullopt;
    const std::string root = dataRoot().string() + "/";
    if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0) return std::nullopt;
    return path.substr(root.size());
}

// The files the commit under way changes, for the disk once it has committed; no text: removed.
struct PendingFile {
    std::string path;
    std::optional<std::string> text;
};

std::vector<PendingFile>& pendingFiles() {
    static EngineLocal<std::vector<PendingFile>> pending;
    return *pending;
}

void stage(const std::string& path, std::optional<std::string> text) {
    auto& pending = pendingFiles();
    std::erase_if(pending, [&](const PendingFile& p) { return p.path == path; });
    pending.push_back({path, std::move(text)});
}

constexpr std::string_view kDurable = "committed files";

// Worker: the commit is made to last (the store's journal synced), then the disk's files catch up
// with it; they need no sync of their own, the store holds their text.
bool writeCommitted(const std::vector<PendingFile>& files, const std::filesystem::path& journal) {
    bool ok = true;
    if (journal.empty() || files::syncData(journal)) {
        saveStatus().succeeded(kDurable);
    } else {
        const int error = errno;
        log::error(log::line("cannot sync ", journal.string(), ": ", std::strerror(error)));
        saveStatus().failed(kDurable, saveProblemOfErrno(error));
        ok = false;
    }
    for (const PendingFile& f : files) {
        int error = 0;
        if (!f.text) {
            files::remove(f.path);
        } else if (files::writeAtomic(f.path, *f.text, &error, files::Sync::No)) {
            saveStatus().succeeded(f.path);
        } else {
            // The store holds the text: the next start writes it again.
            saveStatus().failed(f.path, saveProblemOfErrno(error));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

FileHandler::Commit::Commit() {
    kvStore().begin();
}

FileHandler::Commit::~Commit() {
    end();
}

bool FileHandler::Commit::end() {
    if (ended_) return true;
    ended_ = true;
    KeyValueStore& store = kvStore();
    const bool ok = store.commit();
    if (store.inTransaction()) return ok;  // an outer commit takes the files
    std::vector<PendingFile> files = std::move(pendingFiles());
    pendingFiles().clear();
    if (!ok || files.empty()) return ok;
    backgroundWriter().submit(
        [files = std::move(files), journal = store.journalFile()] {
            return writeCommitted(files, journal);
        },
        {});
    return ok;
}

void FileHandler::SetDataFolder(const std::filesystem::path& root) {
    backgroundWriter().wait();  // writes under way finish in the folder they were made for
    dataRoot() = root;
}

const std::filesystem::path& FileHandler::GetDataFolder() {
    return dataRoot();
}

std::string FileHandler::GetPath(std::string_view filename) {
    return dataRoot().string() + "/" + std::string(filename);
}

bool FileHandler::WriteFile(const std::string& path, std::string_view content) {
    const auto name = committedName(path);
    if (!name) {
        // writeAtomic logs the reason on failure and leaves the old file as it was; the player
        // is told through the save status until this file is written again.
        int error = 0;
        const bool ok = files::writeAtomic(path, content, &error);
        if (ok)
            saveStatus().succeeded(path);
        else
            saveStatus().failed(path, saveProblemOfErrno(error));
        return ok;
    }
    Commit commit;
    KeyValueStore& store = kvStore();
    store.setFileText(*name, content);
    const KeyValueStore::FileRow* row = store.fileRow(*name);
    if (!row || row->removed || row->text != content) return false;  // logged by the store
    stage(path, std::string(content));
    return commit.end();
}

bool FileHandler::RemoveFile(const std::string& path) {
    const auto name = committedName(path);
    if (!name) return files::remove(path);
    KeyValueStore& store = kvStore();
    const KeyValueStore::FileRow* known = store.fileRow(*name);
    if ((!known || known->removed) && !files::exists(path)) return true;  // nothing to remove
    Commit commit;
    store.setFileRemoved(*name);
    const KeyValueStore::FileRow* row = store.fileRow(*name);
    if (!row || !row->removed) return false;
    stage(path, std::nullopt);
    return commit.end();
}

std::string FileHandler::ReadFile(const std::string& path) {
    if (const auto name = committedName(path))
        if (const KeyValueStore::FileRow* row = kvStore().fileRow(*name))
            return row->removed ? std::string() : row->text;
    return files::read(path).value_or(std::string());
}

bool FileHandler::FileExists(const std::string& path) {
    if (const auto name = committedName(path))
        if (const KeyValueStore::FileRow* row = kvStore().fileRow(*name)) return !row->removed;
    return files::exists(path);
}

void FileHandler::RestoreCommittedFiles() {
    backgroundWriter().wait();
    for (const auto& [name, row] : kvStore().fileRows()) {
        const std::string path = GetPath(name);
        if (row.removed) {
            if (files::exists(path)) {
                log::info(log::line("removing ", path, ", committed as removed"));
                files::remove(path);
            }
            continue;
        }
        if (files::read(path) == row.text) continue;
        log::info(log::line("writing ", path, " again from its committed text"));
        int error = 0;
        if (!files::writeAtomic(path, row.text, &error, files::Sync::No))
            saveStatus().failed(path, saveProblemOfErrno(error));
    }
}

void FileHandler::DeleteFilesStartingWith(std::string_view prefix) {
    std::error_code ec;
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(dataRoot(), ec)) {
        const std::string name = entry.path().filename().string();
        // Copies kept aside ("PotNumber0.kept-1", "PotNumber0.bad-2", and "PotNumber0.bad" of
        // earlier versions) hold an earlier game: they stay until a person decides about them.
        const bool keptAside = name.find(".kept-") != std::string::npos ||
                               name.find(std::string(".") + kBadCopyTag) != std::string::npos;
        if (name.starts_with(prefix) && !keptAside && entry.is_regular_file(ec))
            doomed.push_back(entry.path());
    }
    // And every file the store holds under such a name, in one commit.
    Commit commit;
    for (const auto& [name, row] : kvStore().fileRows())
        if (!row.removed && name.starts_with(prefix)) doomed.push_back(GetPath(name));
    for (const auto& path : doomed) RemoveFile(path.string());
}

void FileHandler::RefuseUnreadable(const std::string& path, const std::string& text) {
    // Each distinct bad content is reported and kept once per run, not on every read.
    static EngineLocal<std::map<std::string, size_t>> refusedInRun;
    auto& refused = *refusedInRun;
    const size_t hash = std::hash<std::string>{}(text);
    const auto it = refused.find(path);
    if (it != refused.end() && it->second == hash) return;
    refused[path] = hash;
    // Numbered, so a later bad file never replaces the copy of an earlier one.
    const std::filesystem::path aside = keptaside::keepText(path, kBadCopyTag, text);
    log::error(log::line("file ", path, " is not a list of records; read as empty",
                         aside.empty() ? std::string(", no copy could be kept")
                                       : ", copy kept as " + aside.string()));
}

}  // namespace canopy
