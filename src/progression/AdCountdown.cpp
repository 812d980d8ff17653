// The instruction bar's side of advertising: the countdown before a timed interstitial.
#include "progression/AdCountdown.h"

#include <string>

#include "ads/AdsHost.h"
#include "core/Tutorial.h"
#include "platform/ui/text.h"
#include "progression/InstructionManager.h"
#include "progression/UIManagerProgression.h"
#include "ui/UIManager.h"

namespace canopy::progression {

namespace {

// Null when there is no instruction bar or its counter text is unset, so callers test the result.
Text* counter() {
    InstructionManager* bar = InstructionManager::Instance();
    return bar ? bar->CounterText.get() : nullptr;
}

void restoreInstruction() {
    if (InstructionManager* bar = InstructionManager::Instance()) bar->RestoreInstructionBeforeAd();
}

// False tells the caller that no bar exists and nothing was shown; a bar without a counter text
// still returns true.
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

// A hidden counter is left alone, so a tick that arrives after endAdCountdown writes nothing.
void updateAdCountdown(int secondsLeft) {
    if (Text* t = counter(); t && t->gameObject().activeInHierarchy())
        t->text = std::to_string(secondsLeft);
}

// Restoring the instruction does not depend on the counter: it runs even when the text is missing.
void endAdCountdown() {
    if (Text* t = counter()) t->gameObject().setActive(false);
    restoreInstruction();
}

void tutorialCompleted() {
    if (UIManager* ui = UIManager::Instance()) TutorialCompleted(*ui);
}

}  // namespace

// The answers are bound by reference, so the assignments land in the object answersOf hands out
// and not in a local copy.
void installAdCountdown(Engine& engine) {
    adshost::Answers& a = adshost::answersOf(engine);
    a.showAdCountdown = showAdCountdown;
    a.updateAdCountdown = updateAdCountdown;
    a.endAdCountdown = endAdCountdown;
    a.restoreInstruction = restoreInstruction;
    a.tutorialCompleted = tutorialCompleted;
}

}  // namespace canopy::progression
