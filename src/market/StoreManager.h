#pragma once
// The market's price tables, its panel and the card lists by kind. The grow room reads the
// prices (a plant's cost) and, when an item is missing, lights that item's card.
#include <vector>

#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

struct CardsCollection {
    std::vector<Ref<GameObject>> itemCards;
    static void describe(Fields<CardsCollection>& f) {
        f.field("itemCards", &CardsCollection::itemCards);
    }
};

class StoreManager : public Singleton<StoreManager> {
  public:
    Ref<GameObject> LastPanel;
    bool isActive = false;
    std::vector<int> SeedsPrice;
    std::vector<int> waterPrice;
    std::vector<int> NutrientsPrice;
    std::vector<int> PotPrice;
    std::vector<CardsCollection> panelCards;
    std::vector<Ref<GameObject>> potsCards, seadCards, waterBottleCards, nutrientsCards,
        AccessoryCards;

    // The price of entry i of a table, 0 beyond it.
    static int priceOf(const std::vector<int>& table, int i) {
        return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : 0;
    }

    // Card highlights.
    void SetGlow();
    void SetPotGlow(bool status);
    void SetSeedGlow(bool status);
    void SetWaterGlow(bool status);
    void SetNutrientGlow(bool status);
    // Every accessory highlight goes off, whatever `status` says.
    void SetAccessoryGlow(bool status);
    void SetAccessory(int index);
    // The market closes while the upgrade shop is open, and may come back as it was.
    void offpreviousPanel();
    void OnpreviousPanel();
    // Fresh picks of the pot and the nutrient offered for an ad, unless a pot choice is open.
    void SetRVs();

    // One card's highlight, for the grow room's missing-item paths.
    void highlightPotCard(int type, bool on);
    void highlightSeedCard(int strain, bool on);
    void highlightNutrientCard(int kind, bool on);
    // The market strip's scroll position (0 left end, 1 right end).
    void scrollContentTo(float position);

    static void describe(Fields<StoreManager>& f);
};

}  // namespace canopy
