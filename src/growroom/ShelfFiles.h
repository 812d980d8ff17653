#pragma once
// The grow room's shelf files ("PotNumber" + shelf). Their texts are committed to the store with
// the stock they go with (core/FileHandler.h, growroom/RoomCommit.h), and the files follow; the
// next start puts back a file a kill cut off. Earlier versions replaced the files through a
// commit note ("PotNumberCommit") and texts written beside them ("PotNumber<k>_new"); a start
// still completes or drops such a commit.
#include <map>
#include <string>
#include <string_view>

#include "core/StoredKeys.h"

namespace canopy::shelffiles {

inline constexpr std::string_view kPrefix = storedFiles::PotNumberPrefix;

// "PotNumber" + shelf, the name in the file store.
std::string fileName(int shelf);

// The shelf gets `text`, or loses its file when there is none; nothing is written when the store
// holds that already. Joins the commit under way.
void stage(int shelf, const std::string* text);
// Puts the files back as committed (and completes or drops an earlier version's interrupted
// commit). Run before reading the files.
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
