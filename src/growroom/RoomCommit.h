#pragma once
// A change that moves an item between stock and the room (a pot placed, a seed sown, a nutrient
// given, a plant harvested) commits the stock and the shelf files it changes as one. Made before
// the change, it writes the text of each shelf it was told about into the same transaction of
// the store when the outermost one ends, so a kill leaves the room and the stock both before the
// change or both after it. Commits nest: a harvest that puts a fresh pot joins the harvest's.
#include "core/FileHandler.h"

namespace canopy::grow {

class RoomCommit {
  public:
    static constexpr int kAllShelves = -1;
    // The shelf (its places' `myID`) the change is on, or every shelf.
    explicit RoomCommit(int shelf);
    ~RoomCommit();
    RoomCommit(const RoomCommit&) = delete;
    RoomCommit& operator=(const RoomCommit&) = delete;

  private:
    FileHandler::Commit commit_;  // ends after the shelves are written into it
};

}  // namespace canopy::grow
