#pragma once
// What a grow-room upgrade card and a shop upgrade card share: the buy button (child 0 a holder
// whose child 0 is the price icon, child 1 the price text, child 2 the bought mark), the price and
// the bought state.
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/ui/button.h"

namespace canopy {

class UpgradeCard : public Component {
  public:
    Ref<GameObject> Overlay;
    int itemID = 0;
    int itemAmount = 1;
    bool activeInShop = true;
    Ref<Button> buyButton;
    int itemPrice = 0;

    bool PurchaseItem();
    bool GetMyPrice();
    bool camViewItem();

  protected:
    // The card's upgrade object, its stored key ("GrowItem3"), its price from the tables.
    virtual GameObject* item() const = 0;
    virtual std::string storedKey() const = 0;
    virtual int tablePrice() const = 0;
    virtual bool isGrowItem() const = 0;

    // Binds the button, shows the price and, after the tutorial, the bought state.
    void refresh();
    void showPrice();
    void Purchase() { PurchaseItem(); }
    void CamView() { camViewItem(); }

    template <class T>
    static void describeCard(Fields<T>& f) {
        f.field("Overlay", &UpgradeCard::Overlay)
            .field("itemID", &UpgradeCard::itemID)
            .field("itemAmount", &UpgradeCard::itemAmount)
            .field("activeInShop", &UpgradeCard::activeInShop)
            .field("buyButton", &UpgradeCard::buyButton)
            .field("itemPrice", &UpgradeCard::itemPrice)
            .op("PurchaseItem", &UpgradeCard::Purchase)
            .op("camViewItem", &UpgradeCard::CamView);
    }
};

}  // namespace canopy
