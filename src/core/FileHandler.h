#pragma once
// The game's JSON file store: whole files of record lists in the data folder.
//
// Writes replace a file atomically, so a crash or a full disk leaves the previous content; a
// failed write is logged and the old file kept. A file whose text is not a list wrapper reads as
// an empty list: the text is copied aside to name + ".bad" and one error line is logged (once per
// distinct content), so nothing is lost and the game goes on.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonHelper.h"
#include "platform/log.h"

namespace canopy {

class FileHandler {
  public:
    // The tag of the copies kept of files that could not be used ("PotNumber0.bad-1").
    static constexpr const char* kBadCopyTag = "bad";

    // The folder all file names are relative to. Default: DataFolder::defaultRoot().
    static void SetDataFolder(const std::filesystem::path& root);
    static const std::filesystem::path& GetDataFolder();

    // The data folder, "/", then `filename`.
    static std::string GetPath(std::string_view filename);

    // Replaces the file with `content`. False (logged, old file kept) when it cannot be written.
    static bool WriteFile(const std::string& path, std::string_view content);
    // The whole file, or "" when it does not exist or cannot be read.
    static std::string ReadFile(const std::string& path);
    // Removes every file of the data folder whose name starts with `prefix`, however many are
    // there ("PotNumber" removes the files of every shelf and their half-written commits), but
    // not the copies kept aside from a lost or unreadable game.
    static void DeleteFilesStartingWith(std::string_view prefix);

    template <class T>
    static bool SaveToJSON(const std::vector<T>& toSave, std::string_view filename) {
        const std::string path = GetPath(filename);
        log::info(log::line("saving ", path));
        return WriteFile(path, JsonHelper::ToJson(toSave));
    }

    // One record, not wrapped.
    template <class T>
    static bool SaveToJSON(const T& toSave, std::string_view filename) {
        return WriteFile(GetPath(filename), dumpCompact(json::toJson(toSave)));
    }

    // The records in file order; empty for a missing file, an empty one, "{}", or a text that is
    // not a wrapper (which is kept as ".bad-<n>" and logged).
    template <class T>
    static std::vector<T> ReadListFromJSON(std::string_view filename) {
        const std::string path = GetPath(filename);
        const std::string text = ReadFile(path);
        if (text.empty() || text == "{}") return {};
        if (auto items = JsonHelper::TryFromJson<T>(text)) return std::move(*items);
        RefuseUnreadable(path, text);
        return {};
    }

  private:
    static void RefuseUnreadable(const std::string& path, const std::string& text);
};

}  // namespace canopy
