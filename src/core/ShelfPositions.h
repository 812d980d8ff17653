#pragma once
// A shelf: its pot places, in order. The shelf number is the record's index in
// GameController::shelfs.
#include <vector>

#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class ShelfEvent;

struct ShelfPositions {
    std::vector<Ref<ShelfEvent>> shelfPositions;
    static void describe(
        Fields<ShelfPositions>& f);  // in ShelfEvent.cpp, where ShelfEvent is complete
};

}  // namespace canopy
