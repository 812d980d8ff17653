// Serving: the tap that opens the offer panel, the offer timer, the accept paths and the walk out
// after a sale, and the queue moving up behind a leaving customer.
#include "shop/CustomerInteraction.h"

#include "ads/VeltrixAdManager.h"
#include "core/FloorFlags.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/LevelProgress.h"
#include "core/ReferenceManager.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/animator.h"
#include "platform/world/nav_mesh_agent.h"
#include "shop/Customer.h"
#include "shop/CustomerFlow.h"
#include "shop/OfferPanel.h"
#include "shop/OnEnableDisableEvent.h"
#include "shop/ShopPlayer.h"
#include "shop/ShopRules.h"
#include "shop/ShopState.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {

// Shared by the tap and both joint accept paths, so the player is kept at the same height
// throughout such an order.
constexpr float kHoldingHeight = 0.784f;

void setServingFlag(bool on) {
    setCustomerServing(on);
}

}  // namespace

void CustomerInteraction::ShowAd() {
    if (VeltrixAdManager* ads = VeltrixAdManager::Instance()) ads->ShowInterstitialAd();
}

// Two op names, AccepJointBudOrder and AccepJointOrder, are spelled differently from the methods
// they stand for. The string is the registered name, so renaming a method does not change it.
void CustomerInteraction::describe(Fields<CustomerInteraction>& f) {
    f.field("CustomerEvent", &CustomerInteraction::CustomerEvent)
        .field("IsEventOnCustomer", &CustomerInteraction::IsEventOnCustomer)
        .field("packet", &CustomerInteraction::packet)
        .field("offertime", &CustomerInteraction::offertime)
        .op("OnClickAskOrder", &CustomerInteraction::OnClickAskOrder)
        .op("AcceptOrder", &CustomerInteraction::AcceptOrder)
        .op("AcceptSpecialOrder", &CustomerInteraction::AcceptSpecialOrder)
        .op("AccepJointBudOrder", &CustomerInteraction::AcceptJointBudOrder)
        .op("AccepJointOrder", &CustomerInteraction::AcceptJointOrder)
        .op("NegotiateOrder", &CustomerInteraction::NegotiateOrder)
        .op("Reject", &CustomerInteraction::Reject)
        .op("ShowAd", &CustomerInteraction::ShowAd)
        .op("STARTStopOffertime", &CustomerInteraction::STARTStopOffertime)
        .op("DeActive", &CustomerInteraction::DeActive);
}

// Also a customer queued behind the counter (whose serving is not enabled yet) may leave.
void CustomerInteraction::awake() {
    customer = Ref<Customer>(gameObject().getComponent<Customer>());
}

// Arms the tap. The listeners are cleared first, so enabling the component again does not leave
// two handlers that would both open the panel.
void CustomerInteraction::onEnable() {
    customer = Ref<Customer>(gameObject().getComponent<Customer>());
    IsEventOnCustomer = true;
    CustomerEvent.removeAllListeners();
    CustomerEvent.addListener([this] { OnClickAskOrder(); });
    if (GameObject* p = packet.get()) p->setActive(false);
}

void CustomerInteraction::onDestroy() {
    // A customer removed while the player still serves it takes its panel with it.
    GameController* gm = GameController::Instance();
    // The last test matters: with nobody served and an empty customer handle, both sides would be
    // null and compare equal.
    if (gm && shop::CustomerFlow::of(*gm).currentCustomer.get() == customer.get() && customer)
        endServing();
}

bool CustomerInteraction::isBeingServed() const {
    GameController* gm = GameController::Instance();
    return gm && customer && shop::CustomerFlow::of(*gm).currentCustomer.get() == customer.get();
}

// With IsEventOnCustomer off the default answer goes back, without a tap. The tap holds a Ref
// instead of this, because the customer may be destroyed between the look and the tap.
LookAnswer CustomerInteraction::lookedAt() {
    LookAnswer answer;
    if (!IsEventOnCustomer) return answer;
    answer.button = LookAnswer::Button::Shown;
    answer.tap = [self = Ref<CustomerInteraction>(this)] {
        if (CustomerInteraction* c = self.get()) c->CustomerEvent.invoke();
    };
    return answer;
}

// Takes the player into serving: it records the served customer, swaps the patience clock for the
// offer clock, fixes the view and then fills and opens the panel. endServing releases what is
// taken here. Without a UIManager the serving state is still entered, but no panel opens.
void CustomerInteraction::OnClickAskOrder() {
    GameController* gm = GameController::Instance();
    Customer* c = customer.get();
    UIManager* ui = UIManager::Instance();
    if (!gm || !c) return;
    // 1
    if (c->currentPurchaseType == PurchaseType::Joint ||
        c->currentPurchaseType == PurchaseType::Accessory) {
        shop::setControllerEnabled(*gm, false);
        shop::setPlayerHeight(*gm, kHoldingHeight);
    }
    // 2
    shop::CustomerFlow::of(*gm).currentCustomer = Ref<Customer>(c);
    const bool tutorial = inTutorial();
    // 3
    if (tutorial) showInstruction(10);
    // 4: the timer always starts full, whether or not the patience had begun.
    offertime = kOfferTime;
    // A timer run in the tutorial leaves this true, and the new one would then idle from its first
    // pass.
    StopOffertime = false;
    // Patience is halted while the panel is open, so the customer cannot be rejected by that clock
    // in the middle of an offer.
    if (c->patienceStarted()) {
        c->StopPatience();
        c->ShowPatienceBar(false);
    }
    // 5
    c->customerCurrentState = customerState::orderServing;
    setServingFlag(true);
    // 6
    stopTask(offerPanelWait);
    // The previous timer is stopped first; two running over the same offertime could both reject.
    // offertime and StopOffertime are set earlier because the task reads both.
    offerPanelWait = startTask(OfferPanelTimer());
    // 7
    c->ShowBubble(false);
    shop::lockPlayer(*gm);
    if (GameObject* body = shop::playerBody(*gm))
        if (Transform* cam = body->transform().child(0)) {
            // Replaces whatever tilt the camera had with a fixed one, so an offer opens with the
            // same framing wherever the player was looking.
            cam->setLocalPosition({0, 0.7f, 0});
            cam->setLocalEulerAngles({8, 0, 0});
        }
    // 8
    shop::moveToServingSpot(*gm, c->customerDetail.waitingSlotNum);
    // Narrows the view onto the customer; AcceptJointOrder sets it back to 60.
    shop::tweenFieldOfView(27);
    // 9
    haggledThisOpening = false;
    // Filled before the panel is switched on, so it does not appear with the previous customer's
    // details.
    if (ui) shop::SetOfferPanelDetails(*ui, *c);
    // 10
    if (tutorial && ui) {
        shop::logEvent("Tutorial_Customer_Offer_Panel_Opened");
        if (GameObject* hand = ui->offerPanel.tutorialhand.get()) hand->setActive(true);
        // Leaves accepting as the one answer the tutorial allows: reject and negotiate are made
        // unresponsive just below.
        if (Button* b = ui->offerPanel.OfferAcceptButton.get()) b->gameObject().setActive(true);
        if (Button* b = ui->offerPanel.OfferRejectButtonButton.get()) b->interactable = false;
        if (Button* b = ui->offerPanel.OfferNegotiateButton.get()) b->interactable = false;
    }
    // 11
    if (ui) shop::ToggleOfferPanel(*ui, true);
    // 12
    IsEventOnCustomer = false;
    // Disarms the tap while the customer is served. BackToWaiting arms it again if the order falls
    // through.
    CustomerEvent.removeAllListeners();
    // 13
    GameObject* panel = nullptr;
    if (ui)
        panel = (c->currentPurchaseType == PurchaseType::Joint ? ui->cigaretteOfferPanel.OfferPopUp
                                                               : ui->offerPanel.OfferPopUp)
                    .get();
    // Greets when the panel is really visible, and once per order: SaidHello survives a reopening
    // and is cleared on the accept paths.
    if (panel && panel->activeInHierarchy() && !SaidHello) {
        PlayHelloLater();
        SaidHello = true;
    }
    // 14
    const int review = kvStore().getInt(keys::reviewRequest, 0);
    // The count is stored and shared by all customers. Starting from 0, six openings raise it to 6
    // and the seventh shows the dialogue and resets it, so the request returns every seventh
    // opening.
    if (review == 6) {
        gm->showReviewDialogue();
        kvStore().setInt(keys::reviewRequest, 0);
    } else {
        kvStore().setInt(keys::reviewRequest, review + 1);
    }
}

// The bow starts at once and the voice follows 0.6 seconds later. The state is checked again then,
// so a customer that has stopped being served meanwhile stays silent. AcceptOrder cancels the call
// by the name given here.
void CustomerInteraction::PlayHelloLater() {
    if (Animator* a = customer ? customer->anim.get() : nullptr) a->SetTrigger("bow");
    invoke("PlayHello", 0.6f, [this] {
        if (!customer || customer->customerCurrentState != customerState::orderServing) return;
        LookAtPlayer();
        PlayHello();
    });
}

void CustomerInteraction::LookAtPlayer() {
    GameController* gm = GameController::Instance();
    GameObject* point = gm ? gm->playerLookPointForCustomer.get() : nullptr;
    if (!point || !customer) return;
    Vec3 target = point->transform().position();
    // The target is brought to the customer's own height, so it turns about the vertical axis and
    // does not lean towards the point.
    target.y = customer->transform().position().y;
    customer->transform().lookAt(target);
}

void CustomerInteraction::PlayHello() {
    if (customer) shop::play(shop::voiceOf(shop::Voice::Hey, customer->gender));
}

// Runs 0.7 seconds after a sale, when this customer is normally still the served one, as leaveShop
// follows at 2 seconds. If nobody is served, the player is released as well.
void CustomerInteraction::DelayedActive() {
    GameController* gm = GameController::Instance();
    if (!gm) return;
    // Another customer may be served by now; the player stays with that one.
    if (shop::CustomerFlow::of(*gm).currentCustomer && !isBeingServed()) return;
    gm->ActivePlayer1();
}

void CustomerInteraction::DeActive() {
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* notice = ui->NotEnoughitems.get()) notice->setActive(false);
}

Task CustomerInteraction::OfferPanelTimer() {
    if (UIManager* ui = UIManager::Instance()) {
        if (Image* bar = ui->offerPanel.ClockBar.get()) bar->setFillAmount(1);
        // In the tutorial the clock never counts (it holds at 100): no clock is shown rather
        // than one that reads ":100" and stands still.
        const bool counts = tutorialComplete();
        if (Image* bar = ui->offerPanel.ClockBar.get()) bar->gameObject().setActive(counts);
        if (Text* t = ui->offerPanel.WaitTime.get()) t->gameObject().setActive(counts);
    }
    for (;;) {
        // Tested before the pause, so an offertime of 0 rejects even while StopOffertime is set.
        if (offertime <= 0) {
            WaitRejection();
            if (GameController* gm = GameController::Instance()) gm->ActivePlayer1();
            co_return;
        }
        if (StopOffertime) {
            co_await NextFrame{};
            continue;
        }
        if (!tutorialComplete()) {
            offertime = 100;
            StopOffertime = true;
        }
        if (UIManager* ui = UIManager::Instance())
            if (Text* t = ui->offerPanel.WaitTime.get()) t->text = " :" + std::to_string(offertime);
        co_await StaticVariables::waitOneSec;
        co_await NextFrame{};
    }
}

void CustomerInteraction::StopOfferTimer() {
    if (offerPanelWait.running()) stopTask(offerPanelWait);
}

// Gives the sale back as a value besides storing it. The keys hold one sale and the next accept
// overwrites them, while a popup opening later still pays from its own copy. A single payment of
// 120 is stored with a double of 240. Without a customer the keys stay untouched and a default
// sale is returned.
SalePayment CustomerInteraction::storePaymentKeys() const {
    SalePayment sale;
    if (!customer) return sale;
    const Customer::customerProp& d = customer->customerDetail;
    sale.weed = customer->currentPurchaseType == PurchaseType::Weed;
    sale.orderID = d.orderID;
    sale.single = shop::salePayment(d.customerOfferPrice);
    sale.doubled = sale.single * 2;
    kvStore().setInt(keys::TypeWeed, sale.weed ? 1 : 0);
    kvStore().setInt(keys::CustomerID, sale.orderID);
    kvStore().setInt(keys::CustomerofferSingle, sale.single);
    kvStore().setInt(keys::CustomerofferDouble, sale.doubled);
    return sale;
}

void CustomerInteraction::AcceptSpecialOrder() {
    if (GameController* gm = GameController::Instance()) gm->BuyAccessory();
}

void CustomerInteraction::AcceptJointBudOrder() {
    GameController* gm = GameController::Instance();
    if (!gm) return;
    gm->ActivePlayer1();
    // Comes after ActivePlayer1, so that the controller state and height set here are the ones
    // that last.
    shop::setControllerEnabled(*gm, false);
    shop::setPlayerHeight(*gm, kHoldingHeight);
    SaidHello = false;
}

// Stores the payment even when the stock falls short, but closes the panel and schedules the
// paying popup just when hasQuantity is set. The popup comes 14 seconds later, by which time
// another sale may have changed the stored keys, so the lambda carries this sale itself.
void CustomerInteraction::AcceptJointOrder() {
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    if (!gm || !ui) return;
    const SalePayment sale = storePaymentKeys();
    if (shop::OfferPanelState::of(*ui).hasQuantity) {
        if (!gm->AccessoryItems.empty())
            if (GameObject* papers = gm->AccessoryItems[0].Model.get()) papers->setActive(true);
        shop::ToggleOfferPanel(*ui, false);
        // The popup waits on the HUD, not on the customer: the customer may be gone by then and
        // the sale must still be paid.
        Ref<UIManager> uiRef(ui);
        // Order and customer ids are part of the name, which keeps the pending popups of different
        // sales apart.
        ui->invoke(log::line("JointCompletedPopup", sale.orderID, "_",
                             customer ? customer->customerDetail.customerId : 0),
                   14.0f, [uiRef, sale] {
                       UIManager* u = uiRef.get();
                       GameObject* popup =
                           u ? u->cigaretteOfferPanel.OfferCompletedPopup.get() : nullptr;
                       if (!popup) return;
                       // The sale is handed over before the popup is switched on, so it is already
                       // there when the popup opens.
                       if (auto* result = popup->getComponent<OnEnableDisableEvent>())
                           result->addSale(sale);
                       popup->setActive(true);
                   });
        shop::setFieldOfView(60);
        setServingFlag(false);
        gm->ActivePlayer1();
        // Repeats the switch-off after ActivePlayer1, as in AcceptJointBudOrder; the order of
        // these calls matters.
        shop::setControllerEnabled(*gm, false);
        shop::setPlayerHeight(*gm, kHoldingHeight);
    }
    SaidHello = false;
}

// With enough stock, the sale is taken at once and the rest runs on two delays: DelayedActive
// frees the player at 0.7 seconds, and AfterThanksAnimation opens the payment popup and sends the
// customer out at 2 seconds. Without enough stock, a notice appears and the customer goes back to
// waiting in its slot.
void CustomerInteraction::AcceptOrder() {
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    Customer* c = customer.get();
    if (!gm || !ui || !c) return;
    // 1-2: the energy point and the payment keys, whether or not the stock covers the order.
    gm->UpdateEnergy(-1);
    const SalePayment sale = storePaymentKeys();
    if (shop::OfferPanelState::of(*ui).hasQuantity) {
        // Kept for AfterThanksAnimation, which pays from this copy and not from the stored keys.
        sale_ = sale;
        saleAccepted_ = true;
        // A failed haggle restarted the patience behind the open panel; a served customer
        // must not run out of it on the way out.
        c->StopPatience();
        c->ShowPatienceBar(false);
        setAnimBool(c, "Pick", true);
        // Dropped as soon as the sale is taken, so a second press cannot take the stock twice
        // while the panel closes.
        shop::ClearOfferPanelListeners(*ui);
        // Otherwise the offer clock could still reject a customer that has already bought.
        StopOfferTimer();
        shop::ToggleOfferPanel(*ui, false);
        if (inTutorial()) {
            shop::logEvent("Tutorial_Accepted_Order");
            // "Accept the order" is done: it must not stay up through the popups that follow.
            hideInstructions();
        }
        invoke("DelayedActive", 0.7f, [this] { DelayedActive(); });
        LevelProgress::of(*gm).totalCustomerServedInThisLevel += 1;
        kvStore().setInt(keys::totalCustomerServed,
                         LevelProgress::of(*gm).totalCustomerServedInThisLevel);
        gm->SetAccessoriesOff();
        invoke("AfterThanksAnimation", 2.0f, [this] { AfterThanksAnimation(); });
        // The state check inside the greeting is not enough here: the customer stays in
        // orderServing until leaveShop, so a quick accept would let the hello play over the
        // thanks.
        cancelInvoke("PlayHello");
        shop::stopGreetings();
        shop::play(shop::voiceOf(shop::Voice::ThankYou, c->gender));
        if (GameObject* p = packet.get()) p->setActive(true);
        const Customer::customerProp& d = c->customerDetail;
        switch (c->currentPurchaseType) {
            case PurchaseType::Weed:
                // orderID serves as an index, into BMItems1 for weed and joints and into
                // AccessoryItems for accessories. One out of range leaves that stock alone while
                // the sale goes on.
                if (d.orderID >= 0 && d.orderID < static_cast<int>(gm->BMItems1.size())) {
                    LoadedItems& strain = gm->BMItems1[static_cast<std::size_t>(d.orderID)];
                    strain.UpdateMyPrefData(-d.orderAmount, false);
                    strain.UpdateMyPrefData(0, true);
                }
                break;
            case PurchaseType::Joint:
                if (d.orderID >= 0 && d.orderID < static_cast<int>(gm->BMItems1.size())) {
                    LoadedItems& strain = gm->BMItems1[static_cast<std::size_t>(d.orderID)];
                    // A joint uses a fixed 2 of the strain, whatever orderAmount says, plus one of
                    // the first accessory item below.
                    strain.UpdateMyPrefData(-2, false);
                    strain.UpdateMyPrefData(0, true);
                }
                if (!gm->AccessoryItems.empty())
                    gm->AccessoryItems[0].setQuantity(gm->AccessoryItems[0].Quantity() - 1);
                break;
            case PurchaseType::Accessory:
                if (d.orderID >= 0 && d.orderID < static_cast<int>(gm->AccessoryItems.size())) {
                    AccessoryItem& item = gm->AccessoryItems[static_cast<std::size_t>(d.orderID)];
                    // With 5 in stock and an order of 2, 3 are left.
                    item.setQuantity(item.Quantity() - d.orderAmount);
                }
                break;
        }
    } else {
        gm->ActivePlayer1();
        showNotEnoughItems();
        shop::ToggleOfferPanel(*ui, false);
        // The customer keeps its slot and can be tapped again, so the order may still be served
        // later.
        BackToWaiting();
        StopOfferTimer();
    }
    setServingFlag(false);
    SaidHello = false;
}

void CustomerInteraction::showNotEnoughItems() {
    UIManager* ui = UIManager::Instance();
    GameObject* notice = ui ? ui->NotEnoughitems.get() : nullptr;
    if (!notice) return;
    // The resting place is read once, before this component's own tween moves the notice; a zero
    // vector means it has not been read yet.
    if (OriginalPosition == Vec3(0, 0, 0)) OriginalPosition = notice->transform().localPosition();
    // An earlier rise is cancelled and the notice put back first, so repeated failures start from
    // the same spot and do not climb further. From a rest height of 100 it rises to 180 in 1.3
    // seconds.
    tween::cancel(*notice);
    notice->transform().setLocalPosition(OriginalPosition);
    notice->setActive(true);
    Ref<CustomerInteraction> self(this);
    // The tween may outlast the notice, so the callback holds a handle and checks it.
    Ref<GameObject> noticeRef(notice);
    tween::moveLocal(*notice, OriginalPosition + Vec3(0, 80, 0), 1.3f).setOnComplete([noticeRef] {
        if (GameObject* n = noticeRef.get()) n->setActive(false);
    });
}

// Undoes the customer's side of OnClickAskOrder. Patience continues from what was left in
// _waitTime and is not refilled, so a failed order costs the customer no extra time but gives none
// back either.
void CustomerInteraction::BackToWaiting() {
    if (Customer* c = customer.get()) {
        c->customerCurrentState = customerState::orderWait;
        c->RestartPatience();
    }
    IsEventOnCustomer = true;
    CustomerEvent.removeAllListeners();
    CustomerEvent.addListener([this] { OnClickAskOrder(); });
}

void CustomerInteraction::AfterThanksAnimation() {
    GameController* gm = GameController::Instance();
    Customer* c = customer.get();
    if (!gm || !c) return;
    // 1: weed and accessory sales show the general panel's popup, paid with this sale.
    if (c->currentPurchaseType != PurchaseType::Joint && saleAccepted_) {
        const SalePayment sale = sale_;
        Ref<UIManager> uiRef(UIManager::Instance());
        // The lambda captures nothing on purpose: a coroutine keeps copies of its parameters, but
        // captures would die with the temporary lambda at the end of this statement.
        Task open = [](Ref<UIManager> u, SalePayment s) -> Task {
            co_await WaitForRealSeconds{0};
            UIManager* ui = u.get();
            GameObject* popup = ui ? ui->offerPanel.OfferCompletedPopup.get() : nullptr;
            if (!popup) co_return;
            if (auto* result = popup->getComponent<OnEnableDisableEvent>()) result->addSale(s);
            popup->setActive(true);
        }(uiRef, sale);
        // Started on the UIManager, so the popup does not depend on this customer, which is about
        // to leave and be destroyed.
        if (UIManager* ui = uiRef.get()) ui->startTask(std::move(open));
    }
    // Cleared for joints too, so an accepted sale is paid once and does not carry over to a later
    // call.
    saleAccepted_ = false;
    // 2-6
    setAnimBool(c, "Pick", false);
    setAnimBool(c, "IdleState", false);
    leaveShop();
    if (!tutorialComplete()) {
        FloorFlags::of(*gm).IsShopDoorOpen = false;
        if (ReferenceManager* refs = ReferenceManager::Instance())
            if (GameObject* trail = refs->fOOTstepCounterToShelf.get()) trail->setActive(true);
    }
}

// Gives the player back and clears the scene's served customer. It works on shared state without
// asking whose it is, so both callers first make sure that this customer is the one being served.
// Without a UIManager the panel step is skipped and the rest still happens.
void CustomerInteraction::endServing() {
    GameController* gm = GameController::Instance();
    if (!gm) return;
    shop::CustomerFlow::of(*gm).currentCustomer = nullptr;
    StopOfferTimer();
    if (UIManager* ui = UIManager::Instance()) shop::CloseOfferPanel(*ui);
    setServingFlag(false);
    gm->ActivePlayer1();
    gm->SetAccessoriesOff();
}

void CustomerInteraction::leaveShop() {
    GameController* gm = GameController::Instance();
    Customer* c = customer.get();
    if (!gm || !c) return;
    // Only the customer being served hands the player back; another customer leaving meanwhile
    // leaves the player, the panel and the served customer alone.
    if (isBeingServed()) endServing();
    c->StopPatience();
    IsEventOnCustomer = false;
    CustomerEvent.removeAllListeners();
    if (NavMeshAgent* a = c->agent.get()) {
        // The agent was switched off when the customer reached its slot, so it has to be enabled
        // before it can be sent to the exit.
        a->setEnabled(true);
        if (GameObject* exit = gm->custEndPos.get())
            a->SetDestination(exit->transform().position());
    }
    // Must run before the slot number is reset below, since it needs that number to find who moves
    // up.
    MoveNextSlot(c->customerDetail.waitingSlotNum);
    // A leaving customer holds no slot, so the queue never mistakes it for a waiting one.
    c->customerDetail.waitingSlotNum = -1;
    c->waitingSlotNumber = -1;
    // From here update() waits for arrival at the exit, then takes the customer off the shop list
    // and destroys it.
    c->customerCurrentState = customerState::walkOut;
}

// Slots work in pairs, an even one at the counter and the odd one behind it: 0 and 1, 2 and 3.
// Releasing 2 brings up the customer in 3; releasing 3 just frees it, since 4 is a front slot.
// With -1, for a customer that holds no slot, the bubble is hidden and nothing else happens.
void CustomerInteraction::MoveNextSlot(int ReleaseSlot) {
    if (Customer* c = customer.get()) c->ShowBubble(false);
    GameController* gm = GameController::Instance();
    if (!gm) return;
    std::vector<WaitingSlotData>& slots = shop::CustomerFlow::of(*gm).emptySlots;
    if (ReleaseSlot < 0 || ReleaseSlot >= static_cast<int>(slots.size())) return;
    Customer* behind = nullptr;
    for (const Ref<GameObject>& obj : gm->activeCustomersInGame) {
        Customer* other = obj ? obj->getComponent<Customer>() : nullptr;
        if (!other || other == customer.get() ||
            other->customerCurrentState == customerState::walkOut)
            continue;
        const int slot = other->customerDetail.waitingSlotNum;
        // The odd test keeps a customer at the next counter place from being pulled over when a
        // back slot is released.
        if (slot % 2 == 1 && slot == ReleaseSlot + 1) {
            behind = other;
            break;
        }
    }
    WaitingSlotData& released = slots[static_cast<std::size_t>(ReleaseSlot)];
    if (!behind) {
        released.occupied = false;
        released.customerId = -1;
        temp = nullptr;
        return;
    }
    temp = Ref<GameObject>(&behind->gameObject());
    // Looked up before waitingSlotNum is overwritten below, as that is the record of which slot to
    // free.
    WaitingSlotData& back = slots[static_cast<std::size_t>(behind->customerDetail.waitingSlotNum)];
    back.occupied = false;
    back.customerId = -1;
    setAnimBool(behind, "IdleState", false);
    // The customer's two slot fields and the slot's own record are changed together, as in
    // MakeDecision. The released slot stays occupied throughout and passes straight to its new
    // holder.
    behind->customerDetail.waitingSlotNum = ReleaseSlot;
    behind->waitingSlotNumber = ReleaseSlot;
    released.occupied = true;
    released.customerId = behind->customerDetail.customerId;
    // Back in walkIn, so update() calls onArrivalAtSlot again at the counter, where the customer
    // orders and shows its bubble.
    behind->customerCurrentState = customerState::walkIn;
    behind->setCounterDestination(ReleaseSlot);
    if (auto* ci = behind->gameObject().getComponent<CustomerInteraction>()) ci->setEnabled(true);
    behind->lookTowardsShelf();
}

}  // namespace canopy
