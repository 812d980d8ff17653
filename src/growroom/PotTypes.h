#pragma once
// The pot-type panel opened from an empty pot place: one card per unlocked pot type with its
// stock; a card places a pot of its type on the current place.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class PotTypes : public Singleton<PotTypes> {
  public:
    int NumberOfUnlockPots = 4;
    Color overlay{0, 0, 0, 0.6f};
    std::vector<std::string> PotSprites;
    Ref<GameObject> BGLayer;
    // Where the cards go (a layout area of the panel); the panel itself when unset.
    Ref<GameObject> cardParent;
    Ref<GameObject> onScreenPointer, specificSeed;

    void EnableFunction();
    void reassignText();

    static void describe(Fields<PotTypes>& f);

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    std::vector<Ref<GameObject>> cards_;
};

}  // namespace canopy
