#pragma once
// A pot card of the market: one pot of type `PotID` per purchase, or the pot for a rewarded ad
// when it is the card picked for that.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Button;
class Image;
class Text;

class PotCard : public Component {
  public:
    int PotID = 0;
    int itemPrice = 0;
    Ref<Text> AmountOwnText;
    Ref<Image> Overlay;  // its object is the highlight; child 0 the tutorial's pointing hand
    Ref<Text> potPrice;
    Ref<Button> buyButton;
    Ref<GameObject> basicContent;  // holds the pot section's scroll view
    Ref<GameObject> Lock;
    Ref<Button> RVBtn;

    void PurchaseItem(PotCard* item);
    void Purchase() { PurchaseItem(this); }
    void GetMyPrice();
    void delayGlow();

    static void describe(Fields<PotCard>& f);

  protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace canopy
