// Haggling (two gold for a 30 to 69 % better offer, once per panel opening) and the three ways a
// customer leaves unserved: rejected, out of patience, or out of offer time.
#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/random.h"
#include "platform/ui/button.h"
#include "platform/world/animator.h"
#include "shop/Customer.h"
#include "shop/CustomerInteraction.h"
#include "shop/OfferPanel.h"
#include "shop/ShopPlayer.h"
#include "shop/ShopRules.h"
#include "shop/ShopState.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {

Button* negotiateButtonOf(UIManager& ui, const Customer& c) {
    return (c.currentPurchaseType == PurchaseType::Joint
                ? ui.cigaretteOfferPanel.OfferNegotiateButton
                : ui.offerPanel.OfferNegotiateButton)
        .get();
}

void setAnimBool(Customer* c, const char* name, bool value) {
    if (Animator* a = c ? c->anim.get() : nullptr) a->SetBool(name, value);
}

AudioSource* leaveAfterWait() {
    SoundManager* s = SoundManager::Instance();
    return s ? s->LeaveAfterWait.get() : nullptr;
}

}  // namespace

void CustomerInteraction::NegotiateOrder() {
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    Customer* c = customer.get();
    if (!gm || !ui || !c) return;
    const int gold = kvStore().getInt(keys::TotalGold, 0);
    if (gold >= 2) {
        Button* negotiate = negotiateButtonOf(*ui, *c);
        if (GameObject* minus = ui->GoldMinusAnimParent.get()) {
            if (negotiate) minus->transform().setPosition(negotiate->transform().position());
            minus->setActive(true);
        }
        if (SoundManager* s = SoundManager::Instance()) shop::play(s->CoinAdding.get());
        StopOffertime = true;
        gm->UpdateGold(-2);
        if (negotiate) negotiate->interactable = false;
        haggledThisOpening = true;
        c->ShowBubble(false);
        shop::lockPlayer(*gm);
        Customer::customerProp& d = c->customerDetail;
        const int p = gameRandom().range(30, 70);
        // Measured from the order's own fair value, so accessory and joint orders (whose id is
        // no strain, or whose price is not the strain's) get a meaningful distance too.
        const shop::Offer offer = shop::haggledOffer(d.customerOfferPrice, p, d.pricePerGram);
        d.customerOfferPrice = offer.price;
        d.custPercentage = offer.percentage;
        shop::SetOfferPanelDetails(*ui, *c);
        shop::moveToServingSpot(*gm, d.waitingSlotNum);
        shop::tweenFieldOfView(27);
        return;
    }
    gm->ActivePlayer1();
    if (GameObject* panel = ui->OutofGold.get()) panel->setActive(true);
    shop::logLevelEvent("OutOffGold_Level_{0}_After_Negotiate");
    BackToWaiting();
    StopOfferTimer();
}

void CustomerInteraction::RejectOrder(bool DefaultSound, bool ofofferPopUP) {
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    Customer* c = customer.get();
    if (!gm || !c) return;
    // 1
    gm->UpdateEnergy(-1);
    // 2
    if (ofofferPopUP && ui) shop::ToggleOfferPanel(*ui, false);
    // 3: the popup of this customer's panel, whoever is served a second later.
    const bool joint = c->currentPurchaseType == PurchaseType::Joint;
    Ref<UIManager> uiRef(ui);
    Task popup = [](Ref<UIManager> u, bool isJoint) -> Task {
        co_await WaitForRealSeconds{1.0f};
        if (UIManager* m = u.get()) {
            GameObject* p = (isJoint ? m->cigaretteOfferPanel.OfferRejectedPopup
                                     : m->offerPanel.OfferRejectedPopup)
                                .get();
            if (p) p->setActive(true);
        }
    }(uiRef, joint);
    if (ui) ui->startTask(std::move(popup));
    // 4
    if (c->customerCurrentState == customerState::orderServing) {
        if (ui) shop::ClearOfferPanelListeners(*ui);
        StopOfferTimer();
    }
    // 5
    invoke("DelayedActive", 0.7f, [this] { DelayedActive(); });
    setAnimBool(c, "Reject", true);
    gm->SetAccessoriesOff();
    invoke("AfterRejectAnimation", 2.0f, [this] { AfterRejectAnimation(); });
    // 6
    if (DefaultSound) {
        cancelInvoke("PlayHello");
        shop::stopGreetings();
        shop::play(shop::voiceOf(shop::Voice::Reject, c->gender));
    } else {
        shop::play(leaveAfterWait());
    }
    // 7
    SaidHello = false;
}

void CustomerInteraction::WaitRejection() {
    GameController* gm = GameController::Instance();
    Customer* c = customer.get();
    if (!gm || !c) return;
    // A customer that leaves while its panel is still open (after a failed haggle) takes the
    // panel with it: no button may act on it any more.
    if (isBeingServed()) {
        StopOfferTimer();
        if (UIManager* ui = UIManager::Instance()) shop::CloseOfferPanel(*ui);
    }
    IsEventOnCustomer = false;
    gm->UpdateEnergy(-1);
    setAnimBool(c, "Reject", true);
    gm->SetRP(-5);
    invoke("AfterRejectAnimation", 2.0f, [this] { AfterRejectAnimation(); });
    shop::play(leaveAfterWait());
}

void CustomerInteraction::AfterRejectAnimation() {
    GameController* gm = GameController::Instance();
    Customer* c = customer.get();
    if (!gm || !c) return;
    setAnimBool(c, "IdleState", false);
    setAnimBool(c, "Reject", false);
    const bool wasServed = isBeingServed();
    leaveShop();
    if (!wasServed && !gm->currentCustomer) gm->SetAccessoriesOff();
}

}  // namespace canopy
