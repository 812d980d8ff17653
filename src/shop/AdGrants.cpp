// The shop floor's side of advertising: grams that arrive for an order and the doubled payment.
#include "shop/AdGrants.h"

#include "ads/AdsHost.h"
#include "ads/RewardRequests.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "shop/Customer.h"
#include "shop/CustomerFlow.h"
#include "shop/OfferPanel.h"
#include "shop/OnEnableDisableEvent.h"
#include "ui/FlyIn.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace canopy::shop {

namespace {

// The details are set before the panel is switched on, so it opens already filled for the customer
// now being served.
void reopenOfferPanel() {
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    Customer* c = CustomerFlow::served(gm);
    if (!c || !ui) return;  // nobody is being served: nothing to reopen
    SetOfferPanelDetails(*ui, *c);
    ToggleOfferPanel(*ui, true);
}

// The store and shop panels close, then `amount` grams of strain `index` arrive (marker, stock,
// level bar, sound) and a served customer's offer panel opens again.
void budsArrived(int index, int amount) {
    UIManager* ui = UIManager::Instance();
    if (ui) {
        setActive(ui->StorePanel, false);
        setActive(ui->ShopPanel, false);
    }
    GameController* gm = GameController::Instance();
    // The index was captured when the request was made, so it is checked against the list as it
    // stands now. A missing UIManager costs only the panels and the marker; the grams are still
    // added.
    if (!gm || index < 0 || index >= static_cast<int>(gm->BMItems1.size())) return;
    // The strain's plus-marker just below the pick-up button.
    if (ui && index < static_cast<int>(ui->WeedsPlusAnim.size()))
        if (GameObject* plus = ui->WeedsPlusAnim[static_cast<std::size_t>(index)].get()) {
            if (GameObject* button = ui->GamePlayCanvaseItems.PickUpButton.get())
                plus->transform().setPosition(button->transform().position() - Vec3(0, 0.1f, 0));
            plus->setActive(true);
        }
    LoadedItems& strain = gm->BMItems1[static_cast<std::size_t>(index)];
    strain.UpdateMyPrefData(amount, false);
    strain.UpdateMyPrefData(0, true);
    levelBarChanged();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->BudsAdd.get());
    reopenOfferPanel();
}

// Either completed popup counts, but only while it is really on view: one that is active under a
// hidden parent does not.
bool saleToDouble() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    for (GameObject* popup : {ui->offerPanel.OfferCompletedPopup.get(),
                              ui->cigaretteOfferPanel.OfferCompletedPopup.get()})
        if (popup && popup->activeInHierarchy()) return true;
    return false;
}

// Works from the stored order rather than the panel, and does not ask saleToDouble() itself, so
// the caller has to. Without a UIManager the animations are left out and the payment still goes
// through.
void paySaleDoubled() {
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    Button* accept = ui ? ui->offerPanel.OfferAcceptButton.get() : nullptr;
    const int orderID = kvStore().getInt(keys::CustomerID, 0);
    // Only a stored type of 1 gets the minus marker. The stored order id is then the marker's
    // index, hence the range check.
    if (ui && kvStore().getInt(keys::TypeWeed, 0) == 1 && orderID >= 0 &&
        orderID < static_cast<int>(ui->WeedsMinusAnim.size()))
        if (GameObject* minus = ui->WeedsMinusAnim[static_cast<std::size_t>(orderID)].get()) {
            if (accept) minus->transform().setPosition(accept->transform().position());
            minus->setActive(true);
        }
    // The stored amount is paid as it stands, with no multiplying here: a stored 120 pays 120.
    const int doubled = kvStore().getInt(keys::CustomerofferDouble, 0);
    if (GameObject* cash = ui ? ui->cashAnimParent.get() : nullptr) {
        if (accept) cash->transform().setPosition(accept->transform().position());
        ui::startFlyIn(*cash, doubled, true);
        cash->setActive(true);
    }
    if (gm) {
        gm->UpdateCurrency(doubled);
        gm->SetRP(10);
    }
    levelCustomerServed();
    // The popup closes with its sale paid: OK will not pay it again.
    if (ui)
        for (GameObject* popup : {ui->offerPanel.OfferCompletedPopup.get(),
                                  ui->cigaretteOfferPanel.OfferCompletedPopup.get()})
            if (popup && popup->activeSelf()) {
                // The sale is dropped while the popup is still active, so anything that hiding it
                // sets off finds the sale settled.
                if (auto* sale = popup->getComponent<OnEnableDisableEvent>()) sale->dropPaidSale();
                popup->setActive(false);
            }
}

}  // namespace

// Packs the outcomes of a reward request into one flow. The lambdas hold index and amount by value
// because they can run after this function has returned.
void requestBudsForOrder(int index, int amount) {
    AdsManager::RewardFlow flow;
    flow.grant = [index, amount] { budsArrived(index, amount); };
    flow.skip = [] {};  // the request starts a new, empty skip event
    // Repeats the request with the same strain and amount, unless the game controller is gone by
    // then.
    flow.again = [index, amount] {
        if (GameController::Instance()) requestBudsForOrder(index, amount);
    };
    flow.closeStorePanels = true;
    requestReward(std::move(flow));
}

// Differs from requestBudsForOrder in its skip: a player who gets no grams is still brought back
// to the offer panel.
void requestBudsForJoint(int index, int amount) {
    AdsManager::RewardFlow flow;
    flow.grant = [index, amount] {
        budsArrived(index, amount);
        // budsArrived returns early on an index outside the list, before its own reopening; this
        // call brings the panel back in that case too.
        reopenOfferPanel();
    };
    flow.skip = [] { reopenOfferPanel(); };
    flow.again = [index, amount] {
        if (GameController::Instance()) requestBudsForJoint(index, amount);
    };
    flow.closeStorePanels = true;
    requestReward(std::move(flow));
}

// Gives this engine's ads host a matching pair: the question whether a completed sale is on view,
// and the action that pays it.
void installAdGrants(Engine& engine) {
    adshost::Answers& a = adshost::answersOf(engine);
    a.saleToDouble = saleToDouble;
    a.paySaleDoubled = paySaleDoubled;
}

}  // namespace canopy::shop
