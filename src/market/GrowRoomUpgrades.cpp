/*
 * Resolves which grow-room object and which price belong to an upgrade card, working from its
 * itemID through UpgradesManager's tables, while the stored key is built from the same number.
 */
#include "market/GrowRoomUpgrades.h"

#include "core/StoredKeys.h"
#include "market/StoreManager.h"
#include "market/UpgradesManager.h"

namespace canopy {

void GrowRoomUpgrades::start() {
    UpgradesManager* upgrades = UpgradesManager::Instance();
    if (upgrades && itemID >= 0 && itemID < static_cast<int>(upgrades->GrowItems.size()))
        GrowItem = upgrades->GrowItems[static_cast<size_t>(itemID)];
}

std::string GrowRoomUpgrades::storedKey() const {
    return keyWithNumber(keys::GrowItemPrefix, itemID);
}

// itemID 4 reads entry 2 and itemID 7 reads entry 3, while 0 and 1 read their own.
int GrowRoomUpgrades::tablePrice() const {
    UpgradesManager* upgrades = UpgradesManager::Instance();
    if (!upgrades) return 0;
    // The four fans share one price, and so do the four LEDs.
    int entry = itemID;
    if (itemID >= 2 && itemID <= 5) entry = 2;
    if (itemID >= 6 && itemID <= 9) entry = 3;
    return StoreManager::priceOf(upgrades->GrowItemsPrices, entry);
}

}  // namespace canopy
