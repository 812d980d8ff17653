#pragma once
// The market's price tables and its panel, as far as the grow room needs them while the market
// itself is not built: pots, seeds and nutrients add their price to a plant's cost, and a missing
// item opens the market on its tab with its card highlighted (highlights are no-ops until then).
#include <vector>

#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class StoreManager : public Singleton<StoreManager> {
  public:
    std::vector<int> PotPrice;
    std::vector<int> SeedsPrice;
    std::vector<int> NutrientsPrice;
    std::vector<int> waterPrice;
    Ref<GameObject> LastPanel;

    // The price of entry i of a table, 0 beyond it.
    static int priceOf(const std::vector<int>& table, int i) {
        return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : 0;
    }

    // Card highlights of the market's pages.
    void highlightPotCard(int /*type*/, bool /*on*/) {}
    void highlightSeedCard(int /*strain*/, bool /*on*/) {}
    void highlightNutrientCard(int /*kind*/, bool /*on*/) {}
    void scrollContentTo(float /*position*/) {}

    static void describe(Fields<StoreManager>& f) {
        f.field("PotPrice", &StoreManager::PotPrice)
            .field("SeedsPrice", &StoreManager::SeedsPrice)
            .field("NutrientsPrice", &StoreManager::NutrientsPrice)
            .field("waterPrice", &StoreManager::waterPrice)
            .field("LastPanel", &StoreManager::LastPanel);
    }
};

}  // namespace canopy
