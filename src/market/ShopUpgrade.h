#pragma once
// A shop upgrade card of the upgrade shop (decoration of the shop floor).
#include "market/UpgradeCard.h"

namespace canopy {

class ShopUpgrade : public UpgradeCard {
  public:
    Ref<GameObject> ShopItem;

    static void describe(Fields<ShopUpgrade>& f) {
        f.field("ShopItem", &ShopUpgrade::ShopItem);
        describeCard(f);
    }

  protected:
    void onEnable() override;
    GameObject* item() const override { return ShopItem.get(); }
    std::string storedKey() const override;
    int tablePrice() const override;
    bool isGrowItem() const override { return false; }
};

}  // namespace canopy
