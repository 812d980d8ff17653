#pragma once
// A grow-room upgrade card of the upgrade shop (CO2, air conditioner, a shelf's fan or LED).
#include "market/UpgradeCard.h"

namespace canopy {

class GrowRoomUpgrades : public UpgradeCard {
  public:
    Ref<GameObject> GrowItem;

    static void describe(Fields<GrowRoomUpgrades>& f) {
        f.field("GrowItem", &GrowRoomUpgrades::GrowItem);
        describeCard(f);
    }

  protected:
    void onEnable() override { refresh(); }
    void start() override;
    GameObject* item() const override { return GrowItem.get(); }
    std::string storedKey() const override;
    int tablePrice() const override;
    bool isGrowItem() const override { return true; }
};

}  // namespace canopy
