#pragma once
// A seed card of the market: one seed of strain `SeadID` per purchase.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Button;
class Text;

class SeedCard : public Component {
  public:
    int SeadID = 0;
    int itemPrice = 0;
    int SeedAmount = 1;
    Ref<Text> AmountOwnText;
    int myUnlockLevel = 0;
    Ref<GameObject> lockICON;
    Ref<GameObject> Overlay;  // child 0: the tutorial's pointing hand
    Ref<Button> buyButton;
    Ref<Text> itemPriceText;
    Ref<GameObject> seedTypesObject;

    void PurchaseItem(SeedCard* item);
    void Purchase() { PurchaseItem(this); }
    void GetMyPrice();

    static void describe(Fields<SeedCard>& f);

  protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace canopy
