#pragma once
// A sale-result popup: raises its events when shown and hidden, and its OK button pays the sale
// (completed popups "Accepted" and "AcceptedJoint") or takes the rejection's reputation.
#include <deque>

#include "core/ShopRecords.h"
#include "platform/component.h"
#include "platform/game_event.h"
#include "platform/reflect.h"

namespace canopy {

class OnEnableDisableEvent : public Component {
  public:
    GameEvent OnEnableEvent;
    GameEvent OnDisableEvent;
    // True on the popups whose OK pays or penalises.
    bool AcceptedorRejected = false;

    void okClicked();
    void OnCollect2X();
    // A sale this popup is shown for; OK pays the oldest one not yet paid.
    void addSale(const SalePayment& sale) { pendingSales_.push_back(sale); }
    // The oldest sale was paid another way (the doubled payment of an ad).
    void dropPaidSale() {
        if (!pendingSales_.empty()) pendingSales_.pop_front();
    }
    std::size_t pendingSales() const { return pendingSales_.size(); }
    bool isCompletedPopup() const;

    static void describe(Fields<OnEnableDisableEvent>& f) {
        f.field("OnEnableEvent", &OnEnableDisableEvent::OnEnableEvent)
            .field("OnDisableEvent", &OnEnableDisableEvent::OnDisableEvent)
            .field("AcceptedorRejected", &OnEnableDisableEvent::AcceptedorRejected)
            .op("okClicked", &OnEnableDisableEvent::okClicked)
            .op("OnCollect2X", &OnEnableDisableEvent::OnCollect2X);
    }

  protected:
    void onEnable() override { OnEnableEvent.invoke(); }
    void onDisable() override { OnDisableEvent.invoke(); }

  private:
    SalePayment takeSale();
    std::deque<SalePayment> pendingSales_;
};

}  // namespace canopy
