#pragma once
// A shelf: its pot places, in order. The shelf number is the record's index in
// GameController::shelfs.
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

// A pot place of a shelf, as the shelf record names it: the grow room's ShelfEvent.
class ShelfPlace : public Component {};

struct ShelfPositions {
    std::vector<Ref<ShelfPlace>> shelfPositions;
    static void describe(Fields<ShelfPositions>& f) {
        f.field("shelfPositions", &ShelfPositions::shelfPositions);
    }
};

}  // namespace canopy
