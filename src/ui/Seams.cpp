// The HUD's side of the seams core/Seams.h and core/FlyIn.h declare.
#include "core/Seams.h"

#include "core/FlyIn.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/world/audio_source.h"
#include "ui/AssetsAnimProperties.h"
#include "ui/GoldAnimation.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace canopy {

namespace ui {

// Activation comes last because the icons of a group start moving once it appears; direction and
// amount must be set by then.
void startFlyIn(GameObject& group, int amount, bool addition) {
    if (auto* gold = group.getComponent<GoldAnimation>()) gold->addOrsub = addition;
    countUpOn(group, amount);
    group.setActive(true);
}

// Starts the count towards `amount` on the first AssetsAnimProperties found in the popup. It does
// not show the popup: that is left to the caller, after this call.
void countUpOn(GameObject& popup, int amount) {
    if (auto* props = popup.getComponentInChildren<AssetsAnimProperties>(true))
        props->LerpIntToText(amount);
}

}  // namespace ui

// Null means either that there is no HUD at the moment or that its text is not set, so callers
// must check the result.
Text* hudBalanceText(HudBalance balance) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    switch (balance) {
        case HudBalance::Cash:
            return ui->CashText.get();
        case HudBalance::Gold:
            return ui->GoldText.get();
        case HudBalance::Energy:
            return ui->EnergyText.get();
    }
    return nullptr;
}

void hudShowOutOfEnergy() {
    if (UIManager* ui = UIManager::Instance()) ui->ActiveOutofEnergy();
}

void hudShowOutOfGold() {
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* panel = ui->OutofGold.get()) panel->setActive(true);
}

void hudRenderRP() {
    if (UIManager* ui = UIManager::Instance()) ui->renderRP();
}

void hudRPChanged(int rp) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The popup shows the same `rp` that renderRP_2 receives, and the display is refreshed even
    // when there is no popup.
    if (GameObject* pop = ui->RPAddAnimParent.get()) {
        ui::countUpOn(*pop, rp);
        pop->setActive(true);
    }
    ui->renderRP_2(rp);
}

// Enables or disables the button on the detail panel's parent; the panel itself is neither shown
// nor hidden.
void hudSetLevelDetailButtonEnabled(bool enabled) {
    UIManager* ui = UIManager::Instance();
    GameObject* panel = ui ? ui->LevelDetail.levelDetail.get() : nullptr;
    Transform* parent = panel ? panel->transform().parent() : nullptr;
    if (!parent) return;
    if (Button* b = parent->gameObject().getComponent<Button>()) b->setEnabled(enabled);
}

void hudToggleLevelDetail(int level) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    GameObject* panel = ui->LevelDetail.levelDetail.get();
    // An open panel is closed and `level` goes unused; otherwise the panel is opened for that
    // level.
    if (panel && panel->activeSelf()) {
        panel->setActive(false);
    } else {
        ui->LevelDetail.ActiveLevelDetailPanel(level, true);
    }
}

GameObject* hudPickUpButton() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GamePlayCanvaseItems.PickUpButton.get() : nullptr;
}

// Hands out the group as it stands, without amount, direction or activation; startFlyIn does that
// part.
GameObject* hudGoldFlyIn() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GoldAnimParent.get() : nullptr;
}

GameObject* hudCashFlyIn() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->cashAnimParent.get() : nullptr;
}

// Comes from the SoundManager, so it does not depend on a UIManager being there.
AudioSource* crowdSound() {
    SoundManager* sound = SoundManager::Instance();
    return sound ? sound->GrosspingSound.get() : nullptr;
}

}  // namespace canopy
