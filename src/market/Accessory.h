#pragma once
// An accessory card of the market: `PurchaseQuanity` units of accessory `Index` of the
// catalogue per purchase.
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Button;
class Text;

class Accessory : public Component {
  public:
    int Index = 0;
    std::string Name;
    int PurchasePrice = 1;
    int PurchaseQuanity = 1;
    Ref<Text> AmountOwnText;
    Ref<GameObject> Overlay;
    Ref<Text> AccessoryPrice;
    Ref<Button> buyButton;
    Ref<GameObject> lockOverlay;
    Ref<GameObject> RVButton;  // carries a button

    void PurchaseItem(Accessory* item);
    void Purchase() { PurchaseItem(this); }
    void GetMyPrice();
    // The level's free accessory for an ad (a scene binding; no ad network, so it never pays).
    void OnRVButtonLevelBased();

    static void describe(Fields<Accessory>& f);

  protected:
    void onEnable() override;

  private:
    void showOwned();
};

}  // namespace canopy
