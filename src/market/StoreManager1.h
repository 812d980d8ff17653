#pragma once
// A second copy of the price tables on the market's store object; only the number of water
// bottle kinds is read from it (the total water in stock).
#include <vector>

#include "core/StaticVariables.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class StoreManager1 : public Singleton<StoreManager1> {
  public:
    Ref<GameObject> Store;
    std::vector<int> SeedsPrice, waterPrice, NutrientsPrice, PotPrice;

    static void describe(Fields<StoreManager1>& f) {
        f.field("Store", &StoreManager1::Store)
            .field("SeedsPrice", &StoreManager1::SeedsPrice)
            .field("waterPrice", &StoreManager1::waterPrice)
            .field("NutrientsPrice", &StoreManager1::NutrientsPrice)
            .field("PotPrice", &StoreManager1::PotPrice);
    }

  protected:
    void awake() override {
        if (!waterPrice.empty()) StaticVariables::waterKinds = static_cast<int>(waterPrice.size());
    }
    void start() override {
        if (GameObject* s = Store.get()) s->setActive(true);
    }
};

}  // namespace canopy
