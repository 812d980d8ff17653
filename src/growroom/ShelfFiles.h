#pragma once
// The grow room's shelf files ("PotNumber" + shelf) replaced as one: new texts are written beside
// the old files, a commit note names what changes, and only then are files renamed into place and
// emptied shelves removed. A kill at any moment leaves the old room or, once the note exists, a
// room that the next read completes to the new one.
#include <map>
#include <string>
#include <string_view>

#include "core/StoredKeys.h"

namespace canopy::shelffiles {

inline constexpr std::string_view kPrefix = storedFiles::PotNumberPrefix;

// "PotNumber" + shelf, the name in the file store.
std::string fileName(int shelf);

// Shelves in `contents` get their text; every other shelf below `shelfCount` loses its file.
// False (logged) when the new texts could not be written; the old files are then untouched.
bool commit(const std::map<int, std::string>& contents, int shelfCount);
// Completes a commit that was interrupted after its note was written, or drops the half-written
// texts of one that was interrupted before. Run before reading the files.
void recover(int shelfCount);
// Removes every shelf file below `shelfCount`, with any interrupted commit.
void removeAll(int shelfCount);

// The shelf files below `shelfCount` that exist (after completing an interrupted commit).
int countExisting(int shelfCount);
// Moves every shelf file below `shelfCount` to "PotNumber<k>.kept-<n>", one n for the set, so a
// fresh start cannot delete them. The n used, or 0 when nothing was moved (or a move failed,
// logged).
int keepAside(int shelfCount);

}  // namespace canopy::shelffiles
