/*
 * Links an upgrade card to the shop-item tables: enabling the card takes its object from
 * UpgradesManager by itemID before refresh sets up the button, price and bought state. The key and
 * price use that same itemID.
 */
#include "market/ShopUpgrade.h"

#include "core/StoredKeys.h"
#include "market/StoreManager.h"
#include "market/UpgradesManager.h"

namespace canopy {

void ShopUpgrade::onEnable() {
    UpgradesManager* upgrades = UpgradesManager::Instance();
    // An id outside the list, or an absent manager, leaves ShopItem as the scene set it.
    if (upgrades && itemID >= 0 && itemID < static_cast<int>(upgrades->ShopItems.size()))
        ShopItem = upgrades->ShopItems[static_cast<size_t>(itemID)];
    refresh();
}

std::string ShopUpgrade::storedKey() const {
    return keyWithNumber(keys::ShopItemPrefix, itemID);
}

int ShopUpgrade::tablePrice() const {
    UpgradesManager* upgrades = UpgradesManager::Instance();
    return upgrades ? StoreManager::priceOf(upgrades->ShopItemsPrices, itemID) : 0;
}

}  // namespace canopy
