#include "market/MarketComponents.h"

#include "market/Accessory.h"
#include "market/GrowRoomUpgrades.h"
#include "market/Niutrients.h"
#include "market/OpenMarket.h"
#include "market/PotScript.h"
#include "market/SeadsID.h"
#include "market/ShopHeadButtons.h"
#include "market/ShopPanelSelection.h"
#include "market/ShopUpgrade.h"
#include "market/StoreManager.h"
#include "market/StoreManager1.h"
#include "market/StorePanelSelection.h"
#include "market/UpgradesManager.h"
#include "market/outcashCheck.h"
#include "market/waterPack.h"
#include "platform/scene_file.h"

namespace canopy {
void registerMarketComponents(ComponentRegistry& registry) {
    registry.add<StoreManager>("StoreManager");
    registry.add<StoreManager1>("StoreManager1");
    registry.add<StorePanelSelection>("StorePanelSelection");
    registry.add<OpenMarket>("OpenMarket");
    registry.add<outcashCheck>("outcashCheck");
    registry.add<SeadsID>("SeadsID");
    registry.add<PotScript>("PotScript");
    registry.add<Niutrients>("Niutrients");
    registry.add<waterPack>("waterPack");
    registry.add<Accessory>("Accessory");
    registry.add<UpgradesManager>("UpgradesManager");
    registry.add<GrowRoomUpgrades>("GrowRoomUpgrades");
    registry.add<ShopUpgrade>("ShopUpgrade");
    registry.add<ShopPanelSelection>("ShopPanelSelection");
    registry.add<ShopHeadButtons>("ShopHeadButtons");
}
}  // namespace canopy
