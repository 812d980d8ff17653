// The instruction bar's side of advertising: the countdown before a timed interstitial.
#include "ads/AdsSeams.h"

#include <string>

#include "core/Tutorial.h"
#include "platform/ui/text.h"
#include "progression/InstructionManeger.h"
#include "progression/UIManagerProgression.h"
#include "progression/levelManeger.h"
#include "ui/UIManager.h"

namespace canopy::adseams {

namespace {
Text* counter() {
    InstructionManeger* bar = InstructionManeger::Instance();
    return bar ? bar->CounterText.get() : nullptr;
}
}  // namespace

// False means there is no instruction bar to count down on. True promises the bar only: the
// counter text may still be missing, and then no number appears.
bool showAdCountdown(int secondsLeft) {
    InstructionManeger* bar = InstructionManeger::Instance();
    if (!bar) return false;
    bar->showIntruptiveadInstruction();
    if (Text* t = counter()) {
        // endAdCountdown switches this object off, so every new countdown has to switch it on
        // again.
        t->gameObject().setActive(true);
        t->text = std::to_string(secondsLeft);
    }
    return true;
}

void updateAdCountdown(int secondsLeft) {
    // A tick that arrives after endAdCountdown finds the text inactive and changes nothing.
    if (Text* t = counter(); t && t->gameObject().activeInHierarchy())
        t->text = std::to_string(secondsLeft);
}

void endAdCountdown() {
    if (Text* t = counter()) t->gameObject().setActive(false);
    restoreInstruction();
}

void restoreInstruction() {
    if (InstructionManeger* bar = InstructionManeger::Instance()) bar->RestoreInstructionBeforeAd();
}

int currentLevel() {
    // The live level manager wins; the stored level answers in scenes without one.
    if (const levelManeger* levels = levelManeger::Instance()) return levels->currentLevel;
    return storedLevel();
}

void tutorialCompleted() {
    if (UIManager* ui = UIManager::Instance()) progression::TutorialCompleted(*ui);
}

}  // namespace canopy::adseams
