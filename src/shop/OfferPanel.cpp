// The offer panel: the general layout for weed and accessory orders, the joint layout for rolled
// joints, and their two result popups.
#include "shop/OfferPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameHooks.h"
#include "platform/format.h"
#include "platform/state_beside.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/AdGrants.h"
#include "shop/Customer.h"
#include "shop/CustomerFlow.h"
#include "shop/CustomerInteraction.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {

constexpr std::string_view kJointPrefix = "ROLLED CIGARETTE & ";

// Like the helpers below, it skips a reference that is not set, so a layout without some widget
// can still be filled.
void setText(const Ref<Text>& t, const std::string& value) {
    if (Text* text = t.get()) text->text = value;
}
void setSprite(const Ref<Image>& i, const std::string& sprite, bool nativeSize) {
    Image* image = i.get();
    if (!image) return;
    image->sprite = sprite;
    if (nativeSize) image->setNativeSize();
}
void show(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->gameObject().setActive(on);
}
void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* object = o.get()) object->setActive(on);
}
void setUsable(const Ref<Button>& b, bool on) {
    if (Button* button = b.get()) button->interactable = on;
}
void clearListeners(const Ref<Button>& b) {
    if (Button* button = b.get()) button->onClick.removeAllListeners();
}
void onClick(const Ref<Button>& b, std::function<void()> fn) {
    if (Button* button = b.get()) button->onClick.addListener(std::move(fn));
}

// "[" + percentage + "% ]", shown only when not 0, red below 0 and green otherwise.
void setProfit(const Ref<Text>& t, float percentage) {
    Text* text = t.get();
    if (!text) return;
    // The cast cuts toward zero, so 12.9 shows as 12 and -0.7 becomes 0, which hides the text.
    const int p = static_cast<int>(percentage);
    text->text = "[" + std::to_string(p) + "% ]";
    text->setEnabled(p != 0);
    text->color = p < 0 ? Color::red() : Color::green();
}

// Only a prefix at the very start with the same capitals is cut: "ROLLED CIGARETTE & Haze" gives
// "Haze". A shorter or different name comes back unchanged.
std::string withoutJointPrefix(const std::string& orderName) {
    if (orderName.compare(0, kJointPrefix.size(), kJointPrefix) == 0)
        return orderName.substr(kJointPrefix.size());
    return orderName;
}

// Selects the layout for the three toggles below from whoever is served at the moment of the call;
// with nobody served they act on the general layout. They must therefore run while the customer is
// still the served one. RejectOrder notes the kind beforehand for its delayed popup for this
// reason.
bool jointServed() {
    GameController* gm = GameController::Instance();
    Customer* c = shop::CustomerFlow::served(gm);
    return c && c->currentPurchaseType == PurchaseType::Joint;
}

}  // namespace

shop::OfferPanelState& shop::OfferPanelState::of(const UIManager& hud) {
    return stateBeside<shop::OfferPanelState>(hud);
}

void shop::ToggleOfferPanel(UIManager& hud, bool toggle) {
    show(jointServed() ? hud.cigaretteOfferPanel.OfferPopUp : hud.offerPanel.OfferPopUp, toggle);
}

void shop::ToggleOfferAcceptedPanel(UIManager& hud, bool toggle) {
    show(jointServed() ? hud.cigaretteOfferPanel.OfferCompletedPopup
                       : hud.offerPanel.OfferCompletedPopup,
         toggle);
}

void shop::ToggleOfferRejectedPanel(UIManager& hud, bool toggle) {
    show(jointServed() ? hud.cigaretteOfferPanel.OfferRejectedPopup
                       : hud.offerPanel.OfferRejectedPopup,
         toggle);
}

// Covers the buttons of both layouts, since the next order may use the other one. Listeners add
// up, so without this a refilled panel would run its action once for each time it was filled, and
// still for earlier customers.
void shop::ClearOfferPanelListeners(UIManager& hud) {
    for (const Ref<Button>* b :
         {&hud.offerPanel.OfferAcceptButton, &hud.offerPanel.OfferRejectButtonButton,
          &hud.offerPanel.OfferNegotiateButton, &hud.offerPanel.budRVbutton,
          &hud.offerPanel.InAppButton, &hud.cigaretteOfferPanel.Accept,
          &hud.cigaretteOfferPanel.Reject, &hud.cigaretteOfferPanel.OfferNegotiateButton,
          &hud.cigaretteOfferPanel.BudVideobutton, &hud.cigaretteOfferPanel.Restock})
        clearListeners(*b);
}

// Hides both layouts rather than asking jointServed, so it also works when the served customer has
// already been cleared.
void shop::CloseOfferPanel(UIManager& hud) {
    ClearOfferPanelListeners(hud);
    // The retry of a missing-grams advertisement belonged to this order too.
    hud.OnRetryRewardEvent.removeAllListeners();
    show(hud.offerPanel.OfferPopUp, false);
    show(hud.cigaretteOfferPanel.OfferPopUp, false);
}

// Fills the layout that fits the order and binds its buttons, but does not open it;
// ToggleOfferPanel does that. NegotiateOrder calls it again to show the new price, which is why it
// starts by clearing listeners. Without a GameController the buttons are left with no action.
void shop::SetOfferPanelDetails(UIManager& hud, Customer& customer) {
    ClearOfferPanelListeners(hud);
    GameController* gm = GameController::Instance();
    if (!gm) return;
    const Customer::customerProp& d = customer.customerDetail;
    // For display only, with the fraction cut off: an offer of 24.9 reads "$ 24", while
    // customerDetail keeps the full value.
    const int offer = static_cast<int>(d.customerOfferPrice);
    Ref<CustomerInteraction> serving(customer.gameObject().getComponent<CustomerInteraction>());
    // NegotiateOrder sets the flag before it refills the panel; without this check the refill
    // would enable the haggle button again.
    const bool haggled = serving && serving->haggledThisOpening;
    // Turns a method without arguments into a listener. It holds a Ref and looks the customer up
    // at the tap, so a tap after the customer is gone does nothing. The reject listener is written
    // out because RejectOrder takes arguments.
    auto call = [serving](void (CustomerInteraction::*op)()) {
        return [serving, op] {
            if (CustomerInteraction* s = serving.get()) (s->*op)();
        };
    };
    auto reject = [serving] {
        if (CustomerInteraction* s = serving.get()) s->RejectOrder(true, true);
    };
    const int orderID = d.orderID;
    const int amount = d.orderAmount;
    Ref<GameController> gmRef(gm);
    OfferPanelState& stock = OfferPanelState::of(hud);

    if (customer.currentPurchaseType == PurchaseType::Weed ||
        customer.currentPurchaseType == PurchaseType::Accessory) {
        const bool weed = customer.currentPurchaseType == PurchaseType::Weed;
        OfferPanel& p = hud.offerPanel;
        setText(p.CustomerName, d.customerName);
        setSprite(p.OrderImage, d.OrderImage, true);
        setText(p.OrderName, d.orderName);
        setText(p.AcceptOrderName, d.orderName);
        setText(p.RejectOrderName, d.orderName);
        setSprite(p.AcceptOfferImage, d.OrderImage, false);
        setSprite(p.RejectOfferImage, d.OrderImage, false);
        setText(p.CustomerOffer, "$ " + std::to_string(offer));
        setText(p.budInRVText, std::to_string(d.orderAmount) + "g");
        setProfit(p.ProfitText, d.custPercentage);
        if (weed) {
            // orderID is an index into BMItems1 for weed and joint orders but into AccessoryItems
            // for accessory orders, so the purchase type has to be known before the lookup.
            const LoadedItems& strain = gm->BMItems1.at(static_cast<std::size_t>(d.orderID));
            setText(p.AcceptCustomerOffer, " " + std::to_string(offer));
            setText(p.AcceptOrderAmount, " " + std::to_string(d.orderAmount) + " Gram");
            setText(p.RejectOrderAmount, " " + std::to_string(d.orderAmount) + " Gram");
            setText(p.OrderAmount, " " + std::to_string(d.orderAmount) + "g");
            // Despite its name, pricePerGram holds the value of the whole order here: 30 for 3
            // grams shows 10 per gram. haggledOffer measures its percentage from the same
            // undivided value.
            setText(p.PricePerGram,
                    "$ " + fmt::realText(d.pricePerGram / static_cast<float>(d.orderAmount)) +
                        "  per gram");
            setSprite(p.BudIcon, strain.BudIconSmall, false);
            // Having exactly the ordered amount is enough. In stock, the accept and haggle buttons
            // show; short of stock, the button that requests buds and the out-of-stock sign take
            // their place.
            stock.hasQuantity = strain.GetMyPrefData() >= d.orderAmount;
            show(p.OfferAcceptButton, stock.hasQuantity);
            setUsable(p.OfferAcceptButton, stock.hasQuantity);
            show(p.OfferNegotiateButton, stock.hasQuantity);
            setUsable(p.OfferNegotiateButton, !haggled);
            show(p.budRVbutton, !stock.hasQuantity);
            show(p.outOFsTOCK, !stock.hasQuantity);
            show(p.InAppButton, false);
            onClick(p.OfferAcceptButton, call(&CustomerInteraction::AcceptOrder));
            // The id and amount are captured as copies because d refers into the customer, which
            // may be gone when the button is tapped.
            auto grant = [gmRef, orderID, amount] {
                if (gmRef.get()) shop::requestBudsForOrder(orderID, amount);
            };
            // The not-available panel's retry is bound by the request itself.
            onClick(p.budRVbutton, grant);
        } else {
            const AccessoryItem& item = gm->AccessoryItems.at(static_cast<std::size_t>(d.orderID));
            setText(p.AcceptCustomerOffer, std::to_string(offer));
            setText(p.AcceptOrderAmount, std::to_string(d.orderAmount) + " Item");
            setText(p.RejectOrderAmount, " " + std::to_string(d.orderAmount) + " Item");
            setText(p.OrderAmount, " " + std::to_string(d.orderAmount) + " Item");
            setText(p.PricePerGram, "$ " + std::to_string(item.Price));
            stock.hasQuantity = item.Quantity() >= d.orderAmount;
            show(p.OfferAcceptButton, true);
            // Unlike for weed, the accept button stays visible when stock is short and is only
            // disabled, next to the button that opens the store.
            setUsable(p.OfferAcceptButton, stock.hasQuantity);
            show(p.OfferNegotiateButton, false);
            show(p.budRVbutton, false);
            show(p.InAppButton, !stock.hasQuantity);
            show(p.outOFsTOCK, !stock.hasQuantity);
            onClick(p.OfferAcceptButton, call(&CustomerInteraction::AcceptSpecialOrder));
            onClick(p.InAppButton, [&hud, id = d.orderID] {
                show(hud.StorePanel, true);
                pointMarketAtAccessory(id);
            });
        }
        onClick(p.OfferRejectButtonButton, reject);
        // Bound for accessory orders too, but there the button is hidden above, so only weed
        // orders can be haggled over.
        onClick(p.OfferNegotiateButton, call(&CustomerInteraction::NegotiateOrder));
        return;
    }

    // Any other purchase type falls through: the panel keeps its old texts and its buttons have no
    // action.
    if (customer.currentPurchaseType == PurchaseType::Joint) {
        CigaretteOfferPanel& p = hud.cigaretteOfferPanel;
        const LoadedItems& strain = gm->BMItems1.at(static_cast<std::size_t>(d.orderID));
        setText(p.CustomerName, d.customerName);
        setSprite(p.BudIcon, strain.BudIconSmall, true);
        setText(p.AcceptOrderName, "Rolled Cigarette");
        setText(p.RejectOrderName, "Rolled Cigarette");
        setText(p.AcceptOrderAmount, "1 Item");
        setText(p.RejectOrderAmount, "1 Item");
        setSprite(p.AcceptOfferImage1, d.OrderImage, false);
        setSprite(p.RejectOfferImage1, d.OrderImage, false);
        setText(p.AcceptOrderName1, withoutJointPrefix(d.orderName));
        setText(p.RejectOrderName1, withoutJointPrefix(d.orderName));
        setText(p.AcceptOrderAmount1, " " + std::to_string(d.orderAmount) + " Gram");
        setText(p.RejectOrderAmount1, " " + std::to_string(d.orderAmount) + " Gram");
        setText(p.AcceptCustomerOffer, " " + std::to_string(offer));
        setText(p.OrderName, d.orderName);
        setText(p.CustomerOffer, "$ " + std::to_string(offer));
        // The 2 grams of a joint are written out separately here, in BudOrderAmount, in the tests
        // on q and in the request for buds; a change to one needs the others changed too.
        setText(p.budInRVText, "2g");
        setSprite(p.BudVideoIcon, strain.BudIcon, false);
        setProfit(p.ProfitText, d.custPercentage);
        setText(p.BudOrderAmount, "2 g");
        setText(p.BudMarketRate,
                "Market Rate : $" +
                    fmt::realText(d.pricePerGram / static_cast<float>(d.orderAmount)) +
                    " per gram");
        // A joint takes 2 g of the strain and one rolling paper.
        const int q = strain.myQuantity;
        // Entry 0 of AccessoryItems is the rolling papers, as in the Restock listener below. The
        // empty test comes first so that the index is not read from an empty list.
        const bool papers = !gm->AccessoryItems.empty() && gm->AccessoryItems[0].Quantity() > 0;
        // Missing strain is dealt with before missing papers. With q at 1, only the video button
        // is offered, even if papers are lacking too. With q at 5 and no papers, Accept shows
        // disabled beside Restock. With q at 5 and papers, Accept can be used.
        stock.hasQuantity = q > 1 && papers;
        show(p.Accept, q > 1);
        setUsable(p.Accept, stock.hasQuantity);
        show(p.OfferNegotiateButton, false);
        show(p.BudVideobutton, q < 2);
        show(p.Restock, q > 1 && !stock.hasQuantity);
        show(p.OutOfStock, !stock.hasQuantity);
        onClick(p.Accept, [serving] {
            if (CustomerInteraction* s = serving.get()) {
                s->AcceptJointBudOrder();
                s->AcceptJointOrder();
            }
        });
        onClick(p.Reject, reject);
        onClick(p.OfferNegotiateButton, call(&CustomerInteraction::NegotiateOrder));
        auto grant = [gmRef, orderID] {
            if (gmRef.get()) shop::requestBudsForJoint(orderID, 2);
        };
        onClick(p.BudVideobutton, grant);
        // Opens the store without refilling this panel, so Accept stays disabled until
        // SetOfferPanelDetails runs again or other code enables it.
        onClick(p.Restock, [&hud] {
            show(hud.StorePanel, true);
            pointMarketAtAccessory(0);  // the rolling papers
        });
    }
}

}  // namespace canopy
