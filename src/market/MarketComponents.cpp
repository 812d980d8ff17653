/*
 * Ties the component names used in scene files to the market's classes, so that loading a scene
 * can create them.
 */
#include "market/MarketComponents.h"

#include "market/Accessory.h"
#include "market/GrowRoomUpgrades.h"
#include "market/NutrientCard.h"
#include "market/OpenMarket.h"
#include "market/OutOfCashCheck.h"
#include "market/PotCard.h"
#include "market/SeedCard.h"
#include "market/ShopHeadButtons.h"
#include "market/ShopPanelSelection.h"
#include "market/ShopUpgrade.h"
#include "market/StoreManager.h"
#include "market/StorePanelSelection.h"
#include "market/StorePriceCopy.h"
#include "market/UpgradesManager.h"
#include "market/WaterCard.h"
#include "platform/scene_file.h"

namespace canopy {
void registerMarketComponents(ComponentRegistry& registry) {
    // The string is what a scene refers to, and several differ from their class: "SeadsID" creates
    // a SeedCard and "StoreManager1" a StorePriceCopy. A class can be renamed freely, but changing
    // a string, even to mend its spelling, breaks the scenes that hold it.
    registry.add<StoreManager>("StoreManager");
    registry.add<StorePriceCopy>("StoreManager1");
    registry.add<StorePanelSelection>("StorePanelSelection");
    registry.add<OpenMarket>("OpenMarket");
    registry.add<OutOfCashCheck>("outcashCheck");
    registry.add<SeedCard>("SeadsID");
    registry.add<PotCard>("PotScript");
    registry.add<NutrientCard>("Niutrients");
    registry.add<WaterCard>("waterPack");
    registry.add<Accessory>("Accessory");
    registry.add<UpgradesManager>("UpgradesManager");
    registry.add<GrowRoomUpgrades>("GrowRoomUpgrades");
    registry.add<ShopUpgrade>("ShopUpgrade");
    registry.add<ShopPanelSelection>("ShopPanelSelection");
    registry.add<ShopHeadButtons>("ShopHeadButtons");
}
}  // namespace canopy
