// The levels', the tutorial's and the hints' answers to what the folders below ask of them
// (core/GameHooks.h).
#include <utility>

#include "core/GameHooks.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "progression/InstructionManager.h"
#include "progression/LevelManager.h"
#include "progression/ProgressionComponents.h"
#include "progression/TutorialSteps.h"
#include "progression/UIManagerProgression.h"
#include "ui/UIManager.h"

namespace canopy::progression {

namespace {
// Without an instruction manager or its text field the text is dropped.
void showText(const std::string& text) {
    if (InstructionManager* im = InstructionManager::Instance())
        if (Text* t = im->instructionTextField.get()) t->text = text;
}
}  // namespace

// Each callback looks its manager up when called and captures nothing, so the table holds no
// pointer to a component that a scene reload may destroy. A missing manager turns a call into a
// no-op or an empty answer.
void installHooks(Engine& engine) {
    ProgressHooks hooks;
    hooks.setLastLevelPosition = [](Vec3 position) {
        if (LevelManager* lm = LevelManager::Instance()) lm->lastlevelPosition = position;
    };
    hooks.startLevels = [] {
        if (LevelManager* levels = LevelManager::Instance()) {
            // The past totals come first, because the bar texts add them.
            levels->SetinitialValues();
            levels->UpdateLevelBar();
        }
    };
    hooks.levelQuotas = [](int level, int& grams, int& customers) {
        const LevelManager* lm = LevelManager::Instance();
        // Both outputs stay untouched on false, so the caller must test the result before reading
        // them.
        if (!lm) return false;
        grams = LevelManager::quotaAt(lm->SeadToCompleteEachLevel, level);
        customers = LevelManager::quotaAt(lm->CustomerCompleteEachLevel, level);
        return true;
    };
    hooks.currentLevel = []() -> std::optional<int> {
        // This is the level read at scene start: LevelUp stores the next one without touching this
        // field, so the old level is reported until the reload. No value means no manager, which
        // differs from level 0.
        if (const LevelManager* lm = LevelManager::Instance()) return lm->currentLevel;
        return std::nullopt;
    };
    hooks.seedsUnlocked = []() -> std::optional<int> {
        if (const LevelManager* lm = LevelManager::Instance()) return lm->NumberOfSeedsUnlock;
        return std::nullopt;
    };
    hooks.levelBarChanged = [] {
        if (LevelManager* lm = LevelManager::Instance()) lm->UpdateLevelBar();
    };
    hooks.plantHarvested = [] {
        if (LevelManager* lm = LevelManager::Instance()) {
            // The bar is refreshed before the check, because a level-up takes the quota off the
            // counters and the bar would then show only the remainder.
            lm->UpdateLevelBar();
            lm->LevelUpPlant();
        }
    };
    hooks.customerServed = [] {
        if (LevelManager* lm = LevelManager::Instance()) {
            lm->UpdateLevelBar();
            lm->LevelUpCustomer();
        }
    };
    hooks.showInstruction = [](int index) {
        const InstructionManager* im = InstructionManager::Instance();
        // An index outside the list leaves the present text standing: with three lines, only 0 to
        // 2 are accepted.
        if (!im || index < 0 || index >= static_cast<int>(im->tutorial_Instruction.size())) return;
        showText(im->tutorial_Instruction[static_cast<size_t>(index)]);
    };
    hooks.showInstructionText = [](const std::string& text) { showText(text); };
    hooks.hideInstructions = [] {
        if (InstructionManager* im = InstructionManager::Instance()) im->HideInstructions();
    };
    hooks.setCustomerServing = [](bool on) {
        if (InstructionManager* im = InstructionManager::Instance()) im->isCustomerserving = on;
    };
    hooks.tutorialWatered = [] {
        const TutorialSteps* tutorial = TutorialSteps::Instance();
        // A scene without the tutorial reads as not watered.
        return tutorial && tutorial->watered;
    };
    hooks.setTutorialWatered = [] {
        if (TutorialSteps* tutorial = TutorialSteps::Instance()) tutorial->watered = true;
    };
    hooks.showHarvestSwipe = [](GameObject* guide) {
        // Uses the steps on the guide passed in, not the registered instance, so that guide's own
        // arrows are switched.
        if (guide)
            if (auto* steps = guide->getComponent<TutorialSteps>()) steps->rightHandSwipe();
    };
    hooks.tutorialSaleConfirmed = [] {
        if (UIManager* ui = UIManager::Instance()) TutorialCompleted(*ui);
    };
    // The table is moved away here, so every hook must be set before this call.
    installProgressHooks(engine, std::move(hooks));
}

}  // namespace canopy::progression
