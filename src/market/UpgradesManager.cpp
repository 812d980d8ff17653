/*
 * Restores bought upgrades from the key-value store when enabled, and records a new grow-room
 * purchase while the game runs. A position in GrowItems or ShopItems is also the number in the
 * stored key, so reordering either list would attach saved purchases to other objects. Grow items
 * are mirrored in the game controller's UpgradesCheck, which checkOn updates after a purchase.
 */
#include "market/UpgradesManager.h"

#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/log.h"

namespace canopy {

namespace {
bool bought(std::string_view prefix, size_t i) {
    // Only a stored 1 counts as bought; a key that was never written reads as 0.
    return kvStore().getInt(keyWithNumber(prefix, static_cast<int>(i)), 0) == 1;
}
}  // namespace

void UpgradesManager::onEnable() {
    GameController* gm = GameController::Instance();
    for (size_t i = 0; i < GrowItems.size(); ++i) {
        const bool on = bought(keys::GrowItemPrefix, i);
        if (GameObject* o = GrowItems[i].get()) o->setActive(on);
        // Flags are cleared as well as set here. A grow item beyond the end of UpgradesCheck still
        // has its object switched.
        if (gm && i < gm->UpgradesCheck.size()) gm->UpgradesCheck[i] = on;
    }
    for (size_t i = 0; i < ShopItems.size(); ++i)
        if (GameObject* o = ShopItems[i].get()) o->setActive(bought(keys::ShopItemPrefix, i));
}

void UpgradesManager::checkOn(int itemID) {
    // Ids 0 to 9 pass: 10 is logged as an error, and -1 is logged as information and then dropped
    // before the cast.
    if (itemID > 9) {
        log::error("ItemID is not available: " + std::to_string(itemID));
        return;
    }
    log::info("ItemID: " + std::to_string(itemID));
    if (itemID < 0) return;
    if (GameController* gm = GameController::Instance())
        gm->UpgradesCheck[static_cast<size_t>(itemID)] = true;
}

void UpgradesManager::describe(Fields<UpgradesManager>& f) {
    f.field("ShopPannel", &UpgradesManager::ShopPannel)
        .field("SofaSet", &UpgradesManager::SofaSet)
        .field("VendingMachine", &UpgradesManager::VendingMachine)
        .field("showCaseShelf", &UpgradesManager::showCaseShelf)
        .field("Posters", &UpgradesManager::Posters)
        .field("stickers", &UpgradesManager::stickers)
        .field("ShopItems", &UpgradesManager::ShopItems)
        .field("ShopItemsPrices", &UpgradesManager::ShopItemsPrices)
        .field("AC", &UpgradesManager::AC)
        .field("CO2_Cylinder", &UpgradesManager::CO2_Cylinder)
        .field("Fans", &UpgradesManager::Fans)
        .field("LEDs", &UpgradesManager::LEDs)
        .field("GrowItems", &UpgradesManager::GrowItems)
        .field("GrowItemsPrices", &UpgradesManager::GrowItemsPrices)
        .op("checkOn", &UpgradesManager::checkOn);
}

}  // namespace canopy
