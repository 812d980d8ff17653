#pragma once
// The item panel (`SeadUI`): seed cards for an empty pot, the single water entry for a planted
// one (which pours at once), and the four nutrient cards.
#include <string>
#include <vector>

#include "core/SpriteWithPrefId.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class SeedTypes : public Singleton<SeedTypes> {
  public:
    Color overlay{0, 0, 0, 0.6f};
    std::vector<SpriteWithPrefId> seedSprites;
    std::vector<SpriteWithPrefId> WaterBottle;
    std::vector<SpriteWithPrefId> Nutrient;
    Ref<GameObject> BGLayer;
    // Where the cards go (a layout area of the panel); the panel itself when unset.
    Ref<GameObject> cardParent;
    Ref<GameObject> onScreenPointer;
    // The kind of list the panel shows (the scene keeps its number).
    enum ItemPanel : int { Seeds = 0, Water = 1, Nutrients = 2 };
    // What a card's action passes on as extra water: nothing, in every panel of this game.
    static constexpr int kNoExtraWater = 0;
    // The panel that is open for a pot: Seeds or Nutrients.
    ItemPanel actionNumber = Seeds;
    Ref<GameObject> HudAgainstPot;

    // Fills the panel with the cards of kind `id` for the pot `hudFor`; the first `unlockitems`
    // are unlocked, and `water` goes to each card's action.
    void SeedAndWater(const std::vector<SpriteWithPrefId>& seedSprites1, ItemPanel id,
                      GameObject* hudFor, int unlockitems, int water = kNoExtraWater);
    bool OnRVButtonLevelBased(int index) const;
    void reassignText();

    static void describe(Fields<SeedTypes>& f);

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void clearCards();
    std::vector<Ref<GameObject>> cards_;
    std::vector<std::string> cardKeys_;
};

}  // namespace canopy
