// The HUD's side of advertising: its panels, and the currency grants with their fly-in counters.
#include "ui/AdsHud.h"

#include <utility>

#include "ads/AdsHost.h"
#include "ads/AdsManager.h"
#include "core/GameController.h"
#include "core/Tutorial.h"
#include "ui/FlyIn.h"
#include "ui/UIManager.h"

namespace canopy::ui {

namespace {

void openNotAvailable() {
    if (UIManager* ui = UIManager::Instance()) ui->RvNotAvailableYet();
}

void hideNotAvailable() {
    if (UIManager* ui = UIManager::Instance()) setActive(ui->Rv_NotAvailablePanel, false);
}

// Keeps at most one retry flow: the listeners of an earlier offer are dropped first, so a retry
// can't run a stale flow as well. An empty function only clears.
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

// Does nothing without a HUD. A kind that is neither cash nor Gold takes the energy group.
void flyIn(AnimationSound kind, int amount) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const Ref<GameObject>& group = kind == AnimationSound::cash   ? ui->cashAnimParent
                                   : kind == AnimationSound::Gold ? ui->GoldAnimParent
                                                                  : ui->energyAnimParent;
    if (GameObject* g = group.get()) {
        // The amount goes in before the group is shown, because enabling a counter starts its
        // count towards the value it holds by then.
        startFlyIn(*g, amount, true);
        g->setActive(true);
    }
}

// Both arguments are ignored: the amount comes from the ads manager for the stored level. Without
// a manager it is 0, and the fly-in still runs and the shortage panels still close.
void grantCash(int, int) {
    const AdsManager* ads = AdsManager::Instance();
    const int cash = ads ? ads->cashForLevel(storedLevel()) : 0;
    if (GameController* gm = GameController::Instance()) gm->UpdateCurrency(cash);
    flyIn(AnimationSound::cash, cash);
    // The shortage the panel was about is over.
    closeShortagePanels();
}

// The grant is a fixed 2 whatever the arguments say; the balance and the fly-in take the same
// number separately, so change both together.
void grantGold(int, int) {
    if (GameController* gm = GameController::Instance()) gm->UpdateGold(2);
    flyIn(AnimationSound::Gold, 2);
    closeShortagePanels();
}

// Like the gold grant, with a fixed 30 that must match in both calls.
void grantEnergy(int, int) {
    if (GameController* gm = GameController::Instance()) gm->UpdateEnergy(30);
    flyIn(AnimationSound::energy, 30);
    closeShortagePanels();
}

}  // namespace

// Hands plain functions to the engine's advertising answers. Each one looks up its manager when
// called, so nothing here holds on to a HUD that may be replaced later.
void installAdsHud(Engine& engine) {
    adshost::Answers& a = adshost::answersOf(engine);
    a.openNotAvailable = openNotAvailable;
    a.hideNotAvailable = hideNotAvailable;
    a.setRetry = setRetry;
    a.closeStoreAndShop = closeStoreAndShop;
    a.closeShortagePanels = closeShortagePanels;
    a.showConnectionError = showConnectionError;
    a.grant(RewardGrant::Cash) = grantCash;
    a.grant(RewardGrant::Gold) = grantGold;
    a.grant(RewardGrant::Energy) = grantEnergy;
}

}  // namespace canopy::ui
