#pragma once
// A second copy of the price tables on the market's store object; only the number of water
// bottle kinds is read from it (the total water in stock).
#include <vector>

#include "core/StaticVariables.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class StorePriceCopy : public Singleton<StorePriceCopy> {
  public:
    Ref<GameObject> Store;
    std::vector<int> SeedsPrice, waterPrice, NutrientsPrice, PotPrice;

    static void describe(Fields<StorePriceCopy>& f) {
        f.field("Store", &StorePriceCopy::Store)
            .field("SeedsPrice", &StorePriceCopy::SeedsPrice)
            .field("waterPrice", &StorePriceCopy::waterPrice)
            .field("NutrientsPrice", &StorePriceCopy::NutrientsPrice)
            .field("PotPrice", &StorePriceCopy::PotPrice);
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
