// The HUD's side of advertising: its panels and fly-in counters.
#include "ads/AdsSeams.h"

#include "ui/FlyIn.h"
#include "ui/UIManager.h"

namespace canopy::adseams {

void openNotAvailable() {
    if (UIManager* ui = UIManager::Instance()) ui->RvNotAvailableYet();
}

void hideNotAvailable() {
    if (UIManager* ui = UIManager::Instance()) setActive(ui->Rv_NotAvailablePanel, false);
}

// Removing the old listeners first leaves the new flow as the only one, so repeated offers don't
// pile up. Passing an empty function leaves the event with no listener.
void setRetry(std::function<void()> flow) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->OnRetryRewardEvent.removeAllListeners();
    if (flow) ui->OnRetryRewardEvent.addListener(std::move(flow));
}

void closeStoreAndShop() {
    if (UIManager* ui = UIManager::Instance()) {
        setActive(ui->StorePanel, false);
        setActive(ui->ShopPanel, false);
    }
}

void closeShortagePanels() {
    if (UIManager* ui = UIManager::Instance()) ui->AllOutofEnergyCashandGoldPanelsOff();
}

void showConnectionError() {
    if (UIManager* ui = UIManager::Instance()) setActive(ui->ConnectionError, true);
}

// Picks the group by kind, with energy as the fallback for anything but cash and Gold. A missing
// HUD or group means no animation and no error.
void flyIn(AnimationSound kind, int amount) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const Ref<GameObject>& group = kind == AnimationSound::cash   ? ui->cashAnimParent
                                   : kind == AnimationSound::Gold ? ui->GoldAnimParent
                                                                  : ui->energyAnimParent;
    if (GameObject* g = group.get()) {
        // Must come before setActive: the counter begins when it is enabled and should already
        // hold the amount.
        ui::startFlyIn(*g, amount, true);
        g->setActive(true);
    }
}

}  // namespace canopy::adseams
