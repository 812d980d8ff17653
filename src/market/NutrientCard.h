#pragma once
// A nutrient card of the market: one pack of kind `NiutrientsID` per purchase, or the pack for a
// rewarded ad when it is the card picked for that.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Button;
class Text;

class NutrientCard : public Component {
  public:
    int NiutrientsID = 0;
    int itemPrice = 0;
    int NutrientsAmount = 1;
    Ref<Text> AmountOwnText;
    Ref<GameObject> Overlay;  // child 0: the tutorial's pointing hand
    Ref<Text> nutrientPrice;
    Ref<Button> buyButton;
    Ref<GameObject> lockOverlay;
    Ref<GameObject> RVButton;  // carries a button

    void PurchaseItem(NutrientCard* item);
    void Purchase() { PurchaseItem(this); }
    void GetMyPrice();

    static void describe(Fields<NutrientCard>& f);

  protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace canopy
