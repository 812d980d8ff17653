// The rewarded offers of the pot and item panels, while the ad network is not built: there is
// never an ad ready, so the request opens the not-available panel and grants nothing.
#include "core/GameManager1.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
void noAdReady() {
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* panel = ui->Rv_NotAvailablePanel.get()) panel->setActive(true);
}
}  // namespace

void GameManager1::GivePot4HUDReward(int) {
    noAdReady();
}
void GameManager1::GiveNiutrientRewardHUD(int) {
    noAdReady();
}

}  // namespace canopy
