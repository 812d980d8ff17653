#pragma once
// Serving a customer at a front slot: the tap that opens the offer panel, the offer timer,
// accepting (stock out, thanks, walk out, the queue moves up), and the haggling and rejection
// paths. One on each customer template; enabled when the customer stands at the counter.
#include "core/ShopRecords.h"
#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/game_event.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/task.h"
#include "ui/Interactable.h"

namespace canopy {

class Customer;

class CustomerInteraction : public Component, public Interactable {
  public:
    static constexpr int kOfferTime = 20;

    GameEvent CustomerEvent;
    bool IsEventOnCustomer = false;
    Ref<GameObject> temp;
    Ref<GameObject> packet;
    Vec3 OriginalPosition{0, 0, 0};
    int offertime = 0;
    bool StopOffertime = false;
    TaskHandle offerPanelWait;
    Ref<Customer> customer;
    // A greeting was already played for the current serving.
    static inline EngineLocal<bool> SaidHello{false};
    // The one haggle of this panel opening was used.
    bool haggledThisOpening = false;

    // The look-ray on the customer: while it waits to be asked, the button runs its event.
    LookAnswer lookedAt() override;

    // Serving.
    void OnClickAskOrder();
    void AcceptOrder();
    void AcceptSpecialOrder();
    void AcceptJointBudOrder();
    void AcceptJointOrder();
    void PlayHelloLater();
    void LookAtPlayer();
    void PlayHello();
    void DelayedActive();
    void DeActive();
    void AfterThanksAnimation();
    void MoveNextSlot(int ReleaseSlot);
    void STARTStopOffertime() { StopOffertime = false; }
    Task OfferPanelTimer();
    void StopOfferTimer();

    // Haggling and rejection.
    void NegotiateOrder();
    void RejectOrder(bool DefaultSound, bool ofofferPopUP);
    void Reject() { RejectOrder(true, true); }
    // A scene-bound interstitial (shows only when one is loaded and the gate is open).
    void ShowAd();
    void WaitRejection();
    void AfterRejectAnimation();

    // Listens to taps again and restarts the patience (the customer waits to be served later).
    void BackToWaiting();
    // This customer is the one the player serves now.
    bool isBeingServed() const;

    static void describe(Fields<CustomerInteraction>& f);

  protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    // The customer leaves the shop: its slot is released, and if the player was serving it the
    // panel closes and the player gets control back.
    void leaveShop();
    void endServing();
    SalePayment storePaymentKeys() const;
    void showNotEnoughItems();

    SalePayment sale_;
    bool saleAccepted_ = false;
};

}  // namespace canopy
