#pragma once
// The room upgrades bought once for cash: their objects, their prices, and at scene start the
// stored ones shown again (and the grow-room ones switched on for the plants).
#include <vector>

#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class UpgradesManager : public Singleton<UpgradesManager> {
  public:
    Ref<GameObject> ShopPannel;
    Ref<GameObject> SofaSet, VendingMachine, showCaseShelf;
    std::vector<Ref<GameObject>> Posters, stickers;
    // Shop upgrades by shop item id.
    std::vector<Ref<GameObject>> ShopItems;
    std::vector<int> ShopItemsPrices;
    Ref<GameObject> AC, CO2_Cylinder;
    std::vector<Ref<GameObject>> Fans, LEDs;
    // Grow-room upgrades by grow item id: 0 CO2, 1 air conditioner, 2-5 fans, 6-9 LEDs.
    std::vector<Ref<GameObject>> GrowItems;
    std::vector<int> GrowItemsPrices;

    // Grow item `itemID` works for the plants from now on.
    void checkOn(int itemID);

    static void describe(Fields<UpgradesManager>& f);

  protected:
    void onEnable() override;
};

}  // namespace canopy
