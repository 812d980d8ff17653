// The HUD's operations of the level-up sequence and the end of the tutorial.
#include "progression/UIManagerProgression.h"

#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/pauses.h"
#include "platform/state_beside.h"
#include "platform/ui/button.h"
#include "progression/LevelManager.h"
#include "ui/FlyIn.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
constexpr int kLastShelfLevel = 3;

}  // namespace

progression::HudSequences& progression::HudSequences::of(const UIManager& hud) {
    return stateBeside<progression::HudSequences>(hud);
}

void progression::ShowShelfPanel(UIManager& hud) {
    // The gold is paid once: the button takes no further tap while the popup closes.
    TaskHandle& closing = HudSequences::of(hud).levelUpClose;
    if (closing.running()) return;
    if (GameObject* b = hud.levelupPopup.LevelUpButton.get())
        if (Button* button = b->getComponent<Button>()) button->interactable = false;
    CalculateAndDeliverLevelUpGoldReward(hud);
    closing = hud.startTask(CloseLevelUpPopup(hud));
}

void progression::CalculateAndDeliverLevelUpGoldReward(UIManager& hud) {
    const LevelManager* lm = LevelManager::Instance();
    const int kLevelUpGold = lm ? lm->levelUpGold : 0;
    if (GameObject* gold = hud.GoldAnimParent.get()) {
        gold->transform().setPosition({0, 0, 0});
        canopy::ui::startFlyIn(*gold, kLevelUpGold, true);
    }
    if (GameController* gm = GameController::Instance()) gm->UpdateGold(kLevelUpGold);
}

Task progression::CloseLevelUpPopup(UIManager& hud) {
    co_await WaitForSeconds{3.5f};
    setActive(hud.levelupPopup.levelUpPop, false);
    setActive(hud.LevelUpPanel, false);
    if (storedLevel() > kLastShelfLevel) {
        if (LevelManager* lm = LevelManager::Instance()) lm->loadNextScene();
    } else {
        setActive(hud.NewShelfPanel, true);
    }
}

void progression::TutorialCompleted(UIManager& hud) {
    // Several ends of the first order report it; the sequence runs once.
    TaskHandle& completion = HudSequences::of(hud).tutorialCompletion;
    if (completion.running()) return;
    completion = hud.startTask(CompleteTutorial(hud));
}

Task progression::CompleteTutorial(UIManager& hud) {
    kvStore().setInt(keys::tuotorialComplete, 1);
    log::info("tutorial complete");
    co_await WaitForSeconds{3.0f};
    setActive(hud.TutorialComplete, true);
    co_await WaitForSeconds{5.0f};
    // Paused until the complete panel's button reloads the scene.
    holdPause(PauseReason::TutorialEnd, {});
}

}  // namespace canopy
