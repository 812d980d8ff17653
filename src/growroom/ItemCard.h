#pragma once
// One card of the pot panel ("PotUI") or the item panel ("SeedUI"). Child 0 is the card's button
// with its picture; its child 0 / 0 is the count label. `glow` is the lock, hint or tutorial
// overlay laid over the card; `RVButton` offers the item for a rewarded ad.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Button;
class Image;
class Text;

class ItemCard : public Component {
  public:
    Ref<GameObject> glow;
    Ref<Button> RVButton;
    Ref<GameObject> counter;
    int ItemID = 0;

    // The card's own button (child 0), its picture and its count label (child 0 / 0 / 0).
    Button* button() const;
    Image* picture() const;
    Text* countLabel() const;
    // The glow's animator on or off (cards in the tutorial and locked cards).
    void setGlowAnimated(bool on) const;

    static void describe(Fields<ItemCard>& f);
};

}  // namespace canopy
