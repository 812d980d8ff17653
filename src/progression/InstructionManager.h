#pragma once
// The hint manager: the HUD's instruction line. In the tutorial it carries the tutorial's texts;
// afterwards it re-evaluates the game every 5 s and shows the most useful hint, and it turns
// into the countdown bar that announces an interstitial.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"
#include "platform/task.h"

namespace canopy {

class Text;

class InstructionManager : public Singleton<InstructionManager> {
  public:
    // Hint texts by number: 0 low stock, 1 none left (rebuilt), 2 waiting customer, 3 ripe
    // plant, 4 dry plant.
    std::vector<std::string> Instructions;
    std::vector<std::string> tutorial_Instruction;
    Ref<GameObject> InstructionBar;
    Ref<GameObject> IntruptiveInstructionBar;
    Ref<GameObject> CounterBar;
    Ref<Text> instructionTextField;
    Ref<Text> CounterText;
    Ref<Text> Adtimer;
    bool isgoingto_tutorial = false;
    // True while the player is serving a customer.
    bool isCustomerserving = false;

    std::vector<int> availableInstruction;
    bool isHiding = false;
    // Strain names for hint 1, in strain order.
    std::vector<std::string> strainNames{"Sour Diesel", "Durban Poison", "Purple Khush",
                                         "Blue Dream",  "Pink Rozay",    "White Rhino"};

    void HideInstructions();
    Task HideInstructionsTask();
    void showInterruptiveAdInstruction();
    void RestoreInstructionBeforeAd();
    void WhenInterruptiveAdInstruction(bool active);
    bool isCustomersWaiting() const;
    bool anyPlantNeedsWater() const;
    bool isPlantGrow() const;
    std::string isPlayerHaveShortageWeed() const;
    bool isPlayerHaveEnoughWeed() const;
    // One evaluation of the hints (the loop's body).
    void Evaluate();
    Task HintLoop();
    // Writes the instruction line.
    void SetLine(const std::string& text);
    // Entry `index` of the tutorial texts into the line (nothing for an unknown entry).
    void ShowTutorialInstruction(int index);

    static void describe(Fields<InstructionManager>& f);

  protected:
    void start() override;

  private:
    void showBar();
    void hideBar();
};

}  // namespace canopy
