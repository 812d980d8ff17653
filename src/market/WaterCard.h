#pragma once
// A water card of the market: `waterPackAmount` bottles of `PerBottleLitre` litres of bottle
// kind `WaterPackID` per purchase, kept as litres.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Button;
class Text;

class WaterCard : public Component {
  public:
    int WaterPackID = 0;
    int itemPrice = 0;
    int waterPackAmount = 1;
    float PerBottleLitre = 1;
    Ref<Text> pricetext;
    Ref<Text> totalOwnedText;
    Ref<GameObject> Overlay;  // child 0: the tutorial's pointing hand
    Ref<Button> buyButton;
    Ref<GameObject> lockOverlay;

    void PurchaseItem(WaterCard* item);
    void Purchase() { PurchaseItem(this); }
    void GetMyPrice();

    static void describe(Fields<WaterCard>& f);

  protected:
    void onEnable() override;

  private:
    void showOwned();
};

}  // namespace canopy
