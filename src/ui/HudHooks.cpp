// The HUD's answers to what the game core asks of it (core/GameHooks.h), and its fly-in groups
// and count-up pop-ups (ui/FlyIn.h).
#include <utility>

#include "core/GameHooks.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/world/audio_source.h"
#include "ui/AssetsAnimProperties.h"
#include "ui/FlyIn.h"
#include "ui/GoldAnimation.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UiComponents.h"

namespace canopy::ui {

// The direction flag and the amount are set first and the group is activated last, so whatever
// runs on activation finds both in place. A group without a GoldAnimation just skips the flag.
void startFlyIn(GameObject& group, int amount, bool addition) {
    if (auto* gold = group.getComponent<GoldAnimation>()) gold->addOrsub = addition;
    countUpOn(group, amount);
    group.setActive(true);
}

// Both callers run this before they activate the popup, so the child lookup has to work on an
// object that is still hidden. Without an AssetsAnimProperties below it nothing is counted.
void countUpOn(GameObject& popup, int amount) {
    if (auto* props = popup.getComponentInChildren<AssetsAnimProperties>(true))
        props->LerpIntToText(amount);
}

// Each hook looks up its manager when it is called, not here, so the hooks can be installed before
// the HUD exists. With no instance, a hook returns null or does nothing.
void installHooks(Engine& engine) {
    HudHooks hooks;
    hooks.balanceText = [](HudBalance balance) -> Text* {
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
    };
    hooks.showOutOfEnergy = [] {
        if (UIManager* ui = UIManager::Instance()) ui->ActiveOutofEnergy();
    };
    hooks.showOutOfGold = [] {
        if (UIManager* ui = UIManager::Instance())
            if (GameObject* panel = ui->OutofGold.get()) panel->setActive(true);
    };
    hooks.renderRP = [] {
        if (UIManager* ui = UIManager::Instance()) ui->renderRP();
    };
    hooks.rpChanged = [](int rp) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        // The popup gets its number before it is shown. A missing popup does not stop renderRP_2
        // below from running.
        if (GameObject* pop = ui->RPAddAnimParent.get()) {
            countUpOn(*pop, rp);
            pop->setActive(true);
        }
        ui->renderRP_2(rp);
    };
    hooks.setLevelDetailButtonEnabled = [](bool enabled) {
        UIManager* ui = UIManager::Instance();
        // The button sits on the parent of the detail panel, not on the panel, so it is reached
        // through the panel's transform. A gap anywhere in that chain ends the call quietly.
        GameObject* panel = ui ? ui->LevelDetail.levelDetail.get() : nullptr;
        Transform* parent = panel ? panel->transform().parent() : nullptr;
        if (!parent) return;
        if (Button* b = parent->gameObject().getComponent<Button>()) b->setEnabled(enabled);
    };
    hooks.toggleLevelDetail = [](int level) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        GameObject* panel = ui->LevelDetail.levelDetail.get();
        // Tests the panel's own flag, not whether its parents are active. A missing panel takes
        // the else branch too.
        if (panel && panel->activeSelf()) {
            panel->setActive(false);
        } else {
            ui->LevelDetail.ActiveLevelDetailPanel(level, true);
        }
    };
    hooks.pickUpButton = []() -> GameObject* {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->GamePlayCanvaseItems.PickUpButton.get() : nullptr;
    };
    hooks.flyIn = [](AnimationSound kind, int amount, bool addition, std::optional<Vec3> from) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        // A kind that is neither cash nor Gold uses the energy group.
        const Ref<GameObject>& group = kind == AnimationSound::cash   ? ui->cashAnimParent
                                       : kind == AnimationSound::Gold ? ui->GoldAnimParent
                                                                      : ui->energyAnimParent;
        GameObject* g = group.get();
        if (!g) return;
        // Moved before startFlyIn activates the group, because its icons start from the group's
        // position. Without `from` the group stays where it is.
        if (from) g->transform().setPosition(*from);
        startFlyIn(*g, amount, addition);
    };
    hooks.crowdSound = []() -> AudioSource* {
        SoundManager* sound = SoundManager::Instance();
        return sound ? sound->GrosspingSound.get() : nullptr;
    };
    installHudHooks(engine, std::move(hooks));
}

}  // namespace canopy::ui
