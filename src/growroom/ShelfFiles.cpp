/*
 * Reads and changes the shelf files, and clears up commits that were cut off. stage passes a text
 * or a removal to FileHandler, while recover works on the commit note and the pending texts
 * directly on disk. countExisting runs recover before it looks, and keepAside starts with
 * countExisting, so both see settled files. removeAll drops the note and the pending texts before
 * it touches the shelf files.
 */
#include "growroom/ShelfFiles.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "core/FileHandler.h"
#include "core/StoredKeys.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/kept_aside.h"
#include "platform/log.h"

namespace canopy::shelffiles {

namespace {

constexpr const char* kNote = "PotNumberCommit";
constexpr const char* kPendingSuffix = "_new";

std::string pendingPath(int shelf) {
    return FileHandler::GetPath(fileName(shelf) + kPendingSuffix);
}
std::string finalPath(int shelf) {
    return FileHandler::GetPath(fileName(shelf));
}
std::string notePath() {
    return FileHandler::GetPath(kNote);
}

struct Note {
    std::vector<int> write;
    std::vector<int> remove;
};

// Both lists must be present, even when empty: {"write":[0,2],"remove":[1]} passes, and the same
// note without "remove" fails. A rejected note may leave `out` partly filled, so the caller must
// not use it then.
bool readNote(const std::string& text, Note& out) {
    const auto doc = parseJson(text);
    if (!doc || !doc->is_object()) return false;
    for (const char* key : {"write", "remove"}) {
        const auto it = doc->find(key);
        if (it == doc->end() || !it->is_array()) return false;
        for (const Json& v : *it) {
            if (!v.is_number_integer()) return false;
            const auto k = v.get<long long>();
            // The bound is checked on the wide value, so the cast to int below cannot change the
            // number.
            if (k < 0 || k > 1000) return false;
            (std::string(key) == "write" ? out.write : out.remove).push_back(static_cast<int>(k));
        }
    }
    return true;
}

// Moves the written texts into place and removes the emptied shelves; safe to repeat. The errno
// of the first step that failed, or 0.
int apply(const Note& n) {
    // A failed step does not stop the later ones; only the first error is kept.
    int error = 0;
    for (int k : n.write) {
        const std::string from = pendingPath(k);
        if (!files::exists(from)) continue;  // already moved by an earlier, interrupted apply
        std::error_code ec;
        std::filesystem::rename(from, finalPath(k), ec);
        if (ec) {
            log::error(
                log::line("grow room: could not move ", from, " into place: ", ec.message()));
            if (!error) error = ec.value();
        }
    }
    // files::remove tells only success or failure, so EIO is reported for it.
    for (int k : n.remove)
        if (!files::remove(finalPath(k)) && !error) error = EIO;
    return error;
}

// The note may name shelves at or above shelfCount: with a count of 4 and a note writing shelf 5,
// the set is 0 to 3 and 5.
void dropPending(int shelfCount, const Note* extra) {
    std::set<int> shelves;
    for (int k = 0; k < shelfCount; ++k) shelves.insert(k);
    if (extra)
        for (int k : extra->write) shelves.insert(k);
    for (int k : shelves) files::remove(pendingPath(k));
    // A write killed before its rename leaves its temporary file ("PotNumber0_new.tmp<pid>_<n>").
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& e : std::filesystem::directory_iterator(FileHandler::GetDataFolder(), ec)) {
        const std::string name = e.path().filename().string();
        // Both tests are needed: "PotNumber0.kept-1" has the prefix but no ".tmp", so copies kept
        // aside survive.
        if (name.rfind(kPrefix, 0) == 0 && name.find(".tmp") != std::string::npos &&
            e.is_regular_file(ec))
            files::remove(e.path());
    }
}

}  // namespace

std::string fileName(int shelf) {
    return keyWithNumber(kPrefix, shelf);
}

void recover(int shelfCount) {
    const std::string note = notePath();
    if (auto text = files::read(note)) {
        Note n;
        if (readNote(*text, n)) {
            apply(n);
            dropPending(shelfCount, &n);
        } else {
            // The note is written whole or not at all; one that does not parse is not ours.
            log::error(log::line("grow room: ignoring unreadable commit note ", note));
            dropPending(shelfCount, nullptr);
        }
        // Goes last. A kill before this point leaves the note, and the next start repeats the
        // whole step.
        files::remove(note);
    } else {
        // Pending texts without a note never reached their commit, so they are dropped and the old
        // files stand.
        dropPending(shelfCount, nullptr);
    }
    FileHandler::RestoreCommittedFiles();
}

void stage(int shelf, const std::string* text) {
    const std::string path = finalPath(shelf);
    if (text) {
        // The existence test keeps an empty text from being taken as equal to a file that is not
        // there.
        if (FileHandler::FileExists(path) && FileHandler::ReadFile(path) == *text) return;
        log::info(log::line("saving ", path));
        FileHandler::WriteFile(path, *text);
    } else {
        FileHandler::RemoveFile(path);
    }
}

int countExisting(int shelfCount) {
    recover(shelfCount);
    int n = 0;
    for (int k = 0; k < shelfCount; ++k) n += FileHandler::FileExists(finalPath(k)) ? 1 : 0;
    return n;
}

int keepAside(int shelfCount) {
    if (countExisting(shelfCount) == 0) return 0;
    auto asidePath = [](int shelf, int n) {
        return finalPath(shelf) + ".kept-" + std::to_string(n);
    };
    // A number is free only when no shelf uses it: with "PotNumber0.kept-1" and
    // "PotNumber1.kept-2" on disk, the set gets 3.
    auto used = [&](int n) {
        for (int k = 0; k < shelfCount; ++k)
            if (files::exists(asidePath(k, n))) return true;
        return false;
    };
    int n = 1;
    while (used(n)) ++n;
    bool moved = true;
    for (int k = 0; k < shelfCount; ++k) {
        if (!files::exists(finalPath(k))) continue;
        std::error_code ec;
        std::filesystem::rename(finalPath(k), asidePath(k, n), ec);
        if (ec) {
            log::error(
                log::line("grow room: could not move ", finalPath(k), " aside: ", ec.message()));
            // The other shelves are still moved, and those already moved stay aside, although the
            // result is then 0.
            moved = false;
        } else {
            keptaside::noteCopy(asidePath(k, n));
        }
    }
    return moved ? n : 0;
}

void removeAll(int shelfCount) {
    // The note goes first, or a kill during the removal would let the next start apply it and
    // bring shelf files back.
    files::remove(notePath());
    dropPending(shelfCount, nullptr);
    // Groups the removals below into one commit, which ends with the function.
    FileHandler::Commit commit;
    for (int k = 0; k < shelfCount; ++k) FileHandler::RemoveFile(finalPath(k));
}

}  // namespace canopy::shelffiles
