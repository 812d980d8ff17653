/*
 * Collects the shelves named by nested commits and stages them once, when the outermost commit
 * ends.
 */
#include "growroom/RoomCommit.h"

#include <set>

#include "growroom/GrowRoomStore.h"
#include "platform/engine_local.h"

namespace canopy::grow {

namespace {

struct Open {
    int depth = 0;
    bool all = false;
    std::set<int> shelves;
};

Open& open() {
    static EngineLocal<Open> state;
    return *state;
}

}  // namespace

RoomCommit::RoomCommit(int shelf) {
    Open& o = open();
    ++o.depth;
    if (shelf == kAllShelves)
        o.all = true;
    else
        o.shelves.insert(shelf);
}

RoomCommit::~RoomCommit() {
    Open& o = open();
    if (--o.depth > 0) return;
    const bool all = o.all;
    // Taken out and reset before staging, so a later commit starts empty. One kAllShelves among
    // the nested commits outweighs the listed shelves: null stands for every shelf.
    const std::set<int> shelves = std::move(o.shelves);
    o = Open{};
    GrowRoomStore::stageShelves(all ? nullptr : &shelves);
}

}  // namespace canopy::grow
