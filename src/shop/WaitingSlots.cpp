// The waiting slots: pairs of a front slot at the counter (even index) and a back slot behind it.
#include <vector>

#include "core/GameController.h"
#include "platform/random.h"
#include "shop/ShopFloor.h"
#include "shop/ShopRules.h"
#include "shop/ShopState.h"

namespace canopy {

void shop::FillWaitingList(GameController& gm) {
    GameObject* parent = gm.waitingSlotParent.get();
    if (!parent) return;
    const auto& children = parent->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        WaitingSlotData slot;
        slot.customerId = -1;
        slot.Slot = Ref<GameObject>(children[i].get());
        slot.slotNumber = static_cast<int>(i) + 1;
        slot.occupied = false;
        gm.emptySlots.push_back(slot);
    }
}

void shop::UpgradeWaitingSlots(GameController& gm) {
    const auto& table = gm.maxAllowedCustomersInSingleTimeLevelwise;
    if (table.empty()) return;
    // A table shorter than the levels it is asked for uses its last entry.
    gm.maxAllowedCustomersInSingleTime = table[static_cast<std::size_t>(
        shop::capacityIndex(storedLevel(), static_cast<int>(table.size())))];
}

int shop::checkForWaitingSlot(GameController& gm) {
    std::vector<int> front, back;
    for (std::size_t i = 0; i < gm.emptySlots.size(); ++i) {
        if (gm.emptySlots[i].occupied) continue;
        (i % 2 == 0 ? front : back).push_back(static_cast<int>(i));
    }
    if (!front.empty()) {
        // The tutorial's customer takes the second free front slot, or the only one left.
        if (!tutorialComplete()) return front.size() >= 2 ? front[1] : front[0];
        return front[static_cast<std::size_t>(
            gameRandom().range(0, static_cast<int>(front.size())))];
    }
    if (!back.empty())
        return back[static_cast<std::size_t>(gameRandom().range(0, static_cast<int>(back.size())))];
    return -1;
}

}  // namespace canopy
