#pragma once
// The game's JSON file store: whole files of record lists in the data folder.
//
// A write is committed to the key-value store first (its text kept there, in the transaction of
// any stock change made with it: see Commit), and the file is replaced afterwards, off the main
// thread; a read answers the committed text. The start-up puts back from the store a file whose
// replacement a kill cut off (RestoreCommittedFiles), so the files and the store always agree.
// A file the store never committed (an older game's) is read from the disk as it is. A file whose
// text is not a list wrapper reads as an empty list: the text is copied aside to name + ".bad" and
// one error line is logged (once per distinct content), so nothing is lost and the game goes on.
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

    // The writes of the store and of the game's files made while one lives commit as one
    // transaction when it ends; commits nest, and the outermost one commits. Its files are then
    // replaced on the disk by the background writer, which makes the commit last with one sync of
    // the store's journal (the files themselves need none: the store holds their text).
    class Commit {
      public:
        Commit();
        ~Commit();
        Commit(const Commit&) = delete;
        Commit& operator=(const Commit&) = delete;
        // Ends it now rather than at the end of the scope. False when the transaction failed
        // (logged; the store and the files stay as they were before it).
        bool end();

      private:
        bool ended_ = false;
    };

    // Replaces the file with `content`, in the commit under way or a commit of its own. False
    // (logged, old file kept) when it cannot be committed.
    static bool WriteFile(const std::string& path, std::string_view content);
    // Removes the file the same way.
    static bool RemoveFile(const std::string& path);
    // The committed text, else the whole file, or "" when it does not exist or cannot be read.
    static std::string ReadFile(const std::string& path);
    static bool FileExists(const std::string& path);
    // Start-up: writes every file whose committed text the disk does not hold (a kill came
    // between the commit and the file's replacement), and removes the files committed as
    // removed. Waits for the writes under way first.
    static void RestoreCommittedFiles();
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
