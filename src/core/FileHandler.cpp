#include "core/FileHandler.h"

#include <functional>
#include <map>
#include <system_error>
#include <vector>

#include "platform/background_writer.h"
#include "platform/engine_local.h"
#include "platform/files.h"
#include "platform/kept_aside.h"
#include "platform/save_status.h"
#include "platform/services.h"

namespace canopy {
namespace {

std::filesystem::path& dataRoot() {
    auto& root = Services::current().dataFolder;
    if (!root) root = DataFolder::defaultRoot();
    return *root;
}

}  // namespace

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
    // writeAtomic logs the reason on failure and leaves the old file as it was; the player is
    // told through the save status until this file is written again.
    int error = 0;
    const bool ok = files::writeAtomic(path, content, &error);
    if (ok)
        saveStatus().succeeded(path);
    else
        saveStatus().failed(path, saveProblemOfErrno(error));
    return ok;
}

std::string FileHandler::ReadFile(const std::string& path) {
    return files::read(path).value_or(std::string());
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
    for (const auto& path : doomed) files::remove(path);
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
