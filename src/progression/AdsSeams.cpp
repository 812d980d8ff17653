// The instruction bar's side of advertising: the countdown before a timed interstitial.
#include "ads/AdsSeams.h"

#include <string>

#include "core/Tutorial.h"
#include "platform/ui/text.h"
#include "progression/InstructionManager.h"
#include "progression/LevelManager.h"
#include "progression/UIManagerProgression.h"
#include "ui/UIManager.h"

namespace canopy::adseams {

namespace {
// Looks the bar up afresh on each call, so no pointer is kept between ticks; null if the bar or
// its text is missing.
Text* counter() {
    InstructionManager* bar = InstructionManager::Instance();
    return bar ? bar->CounterText.get() : nullptr;
}
}  // namespace

// The result says whether a bar was there to switch over, not whether the number could be written.
bool showAdCountdown(int secondsLeft) {
    InstructionManager* bar = InstructionManager::Instance();
    if (!bar) return false;
    bar->showInterruptiveAdInstruction();
    if (Text* t = counter()) {
        t->gameObject().setActive(true);
        t->text = std::to_string(secondsLeft);
    }
    return true;
}

// Needs showAdCountdown first, since a counter that is inactive in the hierarchy is skipped.
void updateAdCountdown(int secondsLeft) {
    if (Text* t = counter(); t && t->gameObject().activeInHierarchy())
        t->text = std::to_string(secondsLeft);
}

void endAdCountdown() {
    if (Text* t = counter()) t->gameObject().setActive(false);
    restoreInstruction();
}

void restoreInstruction() {
    if (InstructionManager* bar = InstructionManager::Instance()) bar->RestoreInstructionBeforeAd();
}

// The live LevelManager wins; the stored level answers when no manager exists.
int currentLevel() {
    if (const LevelManager* levels = LevelManager::Instance()) return levels->currentLevel;
    return storedLevel();
}

// Does nothing when there is no UIManager to pass on.
void tutorialCompleted() {
    if (UIManager* ui = UIManager::Instance()) progression::TutorialCompleted(*ui);
}

}  // namespace canopy::adseams
