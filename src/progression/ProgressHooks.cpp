// The levels', the tutorial's and the hints' answers to what the folders below ask of them
// (core/GameHooks.h).
#include <utility>

#include "core/GameHooks.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "progression/InstructionManeger.h"
#include "progression/ProgressionComponents.h"
#include "progression/TutorialSteps.h"
#include "progression/UIManagerProgression.h"
#include "progression/levelManeger.h"
#include "ui/UIManager.h"

namespace canopy::progression {

namespace {
void showText(const std::string& text) {
    if (InstructionManeger* im = InstructionManeger::Instance())
        if (Text* t = im->instructionTextField.get()) t->text = text;
}
}  // namespace

void installHooks(Engine& engine) {
    ProgressHooks hooks;
    hooks.setLastLevelPosition = [](Vec3 position) {
        if (levelManeger* lm = levelManeger::Instance()) lm->lastlevelPosition = position;
    };
    hooks.startLevels = [] {
        if (levelManeger* levels = levelManeger::Instance()) {
            levels->SetinitialValues();
            levels->UpdateLevelBar();
        }
    };
    hooks.levelQuotas = [](int level, int& grams, int& customers) {
        const levelManeger* lm = levelManeger::Instance();
        if (!lm) return false;
        grams = levelManeger::quotaAt(lm->SeadToCompleteEachLevel, level);
        customers = levelManeger::quotaAt(lm->CustomerCompleteEachLevel, level);
        return true;
    };
    hooks.currentLevel = []() -> std::optional<int> {
        if (const levelManeger* lm = levelManeger::Instance()) return lm->currentLevel;
        return std::nullopt;
    };
    hooks.seedsUnlocked = []() -> std::optional<int> {
        if (const levelManeger* lm = levelManeger::Instance()) return lm->NUmberofSeadsUnlock;
        return std::nullopt;
    };
    hooks.levelBarChanged = [] {
        if (levelManeger* lm = levelManeger::Instance()) lm->UpdateLevelBar();
    };
    hooks.plantHarvested = [] {
        if (levelManeger* lm = levelManeger::Instance()) {
            lm->UpdateLevelBar();
            lm->LevelUpPlant();
        }
    };
    hooks.customerServed = [] {
        if (levelManeger* lm = levelManeger::Instance()) {
            lm->UpdateLevelBar();
            lm->LevelUpCustomer();
        }
    };
    hooks.showInstruction = [](int index) {
        const InstructionManeger* im = InstructionManeger::Instance();
        if (!im || index < 0 || index >= static_cast<int>(im->tutorial_Instruction.size())) return;
        showText(im->tutorial_Instruction[static_cast<size_t>(index)]);
    };
    hooks.showInstructionText = [](const std::string& text) { showText(text); };
    hooks.hideInstructions = [] {
        if (InstructionManeger* im = InstructionManeger::Instance()) im->HideInstructions();
    };
    hooks.setCustomerServing = [](bool on) {
        if (InstructionManeger* im = InstructionManeger::Instance()) im->isCustomerserving = on;
    };
    hooks.tutorialWatered = [] {
        const TutorialSteps* tutorial = TutorialSteps::Instance();
        return tutorial && tutorial->watered;
    };
    hooks.setTutorialWatered = [] {
        if (TutorialSteps* tutorial = TutorialSteps::Instance()) tutorial->watered = true;
    };
    hooks.showHarvestSwipe = [](GameObject* guide) {
        if (guide)
            if (auto* steps = guide->getComponent<TutorialSteps>()) steps->rightHandSwipe();
    };
    hooks.tutorialSaleConfirmed = [] {
        if (UIManager* ui = UIManager::Instance()) TutorialCompleted(*ui);
    };
    installProgressHooks(engine, std::move(hooks));
}

}  // namespace canopy::progression
