#pragma once
// The levels' and the tutorial's operations on the HUD: the level-up popup and the end of the
// tutorial. The panels are the HUD's (UIManager); the sequences under way are kept beside it.
#include "platform/task.h"

namespace canopy {
class UIManager;
}  // namespace canopy

namespace canopy::progression {

// The level-up popup's close and the tutorial's completion sequence, each run once at a time.
struct HudSequences {
    TaskHandle levelUpClose, tutorialCompletion;

    static HudSequences& of(const UIManager& hud);
};

// The level-up popup's button: pays the level-up gold, then closes the popup after 3.5 s.
void ShowShelfPanel(UIManager& hud);
void CalculateAndDeliverLevelUpGoldReward(UIManager& hud);
Task CloseLevelUpPopup(UIManager& hud);
// The first order of the tutorial is done: stores the flag and runs the completion sequence.
void TutorialCompleted(UIManager& hud);
Task CompleteTutorial(UIManager& hud);

}  // namespace canopy::progression
