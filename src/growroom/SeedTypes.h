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
    // 0 seeds, 2 nutrients.
    int actionNumber = 0;
    Ref<GameObject> HudAgaintsPot;

    // Fills the panel: `id` 0 seeds, 1 water, 2 nutrients; the first `unlockitems` are unlocked.
    void SeedAndWater(const std::vector<SpriteWithPrefId>& seedSprites1, int id, GameObject* hudFor,
                      int unlockitems, int water);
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
