/*
 * Settles an order when the player presses OK on a result popup: a completed popup pays out one
 * sale and raises reputation by 10, while a rejection lowers it by 5. Queued sales are paid oldest
 * first, and the popup stays up until its queue is empty, so each sale gets its own OK. An OK that
 * passes the flag check also requests an interstitial ad before the popup closes.
 */
#include "shop/OnEnableDisableEvent.h"

#include "ads/AdsManager.h"
#include "ads/VeltrixAdManager.h"
#include "core/GameController.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "shop/ShopState.h"
#include "ui/FlyIn.h"
#include "ui/UIManager.h"

namespace canopy {

bool OnEnableDisableEvent::isCompletedPopup() const {
    return name() == "Accepted" || name() == "AcceptedJoint";
}

// Removes the sale from the queue as it returns it, so okClicked can afterwards test the queue for
// sales still waiting.
SalePayment OnEnableDisableEvent::takeSale() {
    if (!pendingSales_.empty()) {
        SalePayment sale = pendingSales_.front();
        pendingSales_.pop_front();
        return sale;
    }
    // Shown without a sale handed to it: the stored keys of the last acceptance.
    SalePayment sale;
    sale.single = kvStore().getInt(keys::CustomerofferSingle, 0);
    sale.doubled = kvStore().getInt(keys::CustomerofferDouble, 0);
    sale.weed = kvStore().getInt(keys::TypeWeed, 0) == 1;
    sale.orderID = kvStore().getInt(keys::CustomerID, 0);
    return sale;
}

void OnEnableDisableEvent::okClicked() {
    if (!AcceptedorRejected) return;
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    // 1
    if (isCompletedPopup()) {
        const SalePayment sale = takeSale();
        Button* accept = ui ? ui->offerPanel.OfferAcceptButton.get() : nullptr;
        // The order ID serves as an index here, so both ends are checked; an ID past the list just
        // plays no animation.
        if (ui && sale.weed && sale.orderID >= 0 &&
            sale.orderID < static_cast<int>(ui->WeedsMinusAnim.size()))
            if (GameObject* minus =
                    ui->WeedsMinusAnim[static_cast<std::size_t>(sale.orderID)].get()) {
                if (accept) minus->transform().setPosition(accept->transform().position());
                minus->setActive(true);
            }
        if (GameObject* cash = ui ? ui->cashAnimParent.get() : nullptr) {
            if (accept) cash->transform().setPosition(accept->transform().position());
            canopy::ui::startFlyIn(*cash, sale.single, true);
            cash->setActive(true);
        }
        if (gm) {
            gm->UpdateCurrency(sale.single);
            gm->SetRP(10);
        }
        levelCustomerServed();
    } else if (gm) {
        gm->SetRP(-5);
    }
    // 2
    VeltrixAdManager* ads = VeltrixAdManager::Instance();
    // The flag is raised before the request, and the stored key then sends later presses to the
    // other branch.
    if (kvStore().getInt(keys::AdsinTutorial, 0) == 0) {
        StaticVariables::canSHowInterstitial = true;
        if (ads) ads->ShowInterstitialAd();
        kvStore().setInt(keys::AdsinTutorial, 1);
    } else if (ads) {
        ads->ShowInterstitialAd();
    }
    // 3: the tutorial hears of its first sale through the tutorial flow, which plugs in here.
    if (inTutorial()) shop::tutorialSaleConfirmed();
    // 4: a second sale waiting on the same popup keeps it up for its own OK.
    if (isCompletedPopup() && !pendingSales_.empty()) return;
    // With two sales queued, the first OK leaves one and returns above; the second empties the
    // queue and gets here.
    gameObject().setActive(false);
}

void OnEnableDisableEvent::OnCollect2X() {
    if (AdsManager* ads = AdsManager::Instance()) ads->GiveDoubleReward();
}

}  // namespace canopy
