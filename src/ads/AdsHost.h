#pragma once
// What advertising asks of the game above it: the HUD's panels, the instruction bar's countdown
// before a timed ad, the level the reward labels read, what each grant of the scheduler's own
// operations pays, and the collect-double sale. The folders that own them install their answers
// on the engine at boot (ui/AdsHud.h, progression/AdCountdown.h, and the rooms' AdGrants.h); with
// none installed each call does nothing, answers false, or reads the stored level.
#include <array>
#include <functional>

#include "core/RewardRequest.h"

namespace canopy::adshost {

struct Answers {
    // --- The HUD -------------------------------------------------------------------------------
    // The not-available panel with its loading countdown.
    std::function<void()> openNotAvailable;
    std::function<void()> hideNotAvailable;
    // The not-available panel's retry runs `flow` (and nothing else).
    std::function<void(std::function<void()> flow)> setRetry;
    std::function<void()> closeStoreAndShop;
    // The out-of-cash, out-of-energy and out-of-gold panels.
    std::function<void()> closeShortagePanels;
    std::function<void()> showConnectionError;

    // --- The instruction bar and the levels ----------------------------------------------------
    // The bar turns into the coming-ad hint with `secondsLeft` on its counter; false without a bar.
    std::function<bool(int secondsLeft)> showAdCountdown;
    // The counter, while it shows.
    std::function<void(int secondsLeft)> updateAdCountdown;
    // The counter hides and the bar shows its instruction again.
    std::function<void()> endAdCountdown;
    std::function<void()> restoreInstruction;
    // The first sale of the tutorial was paid by collect-double: the tutorial's end runs.
    std::function<void()> tutorialCompleted;

    // --- The grants and the sale ---------------------------------------------------------------
    // What a grant pays, by kind (index and amount as the request gave them).
    using Grant = std::function<void(int index, int amount)>;
    std::array<Grant, kRewardGrantKinds> grants;
    Grant& grant(RewardGrant kind) { return grants[static_cast<std::size_t>(kind)]; }
    const Grant& grant(RewardGrant kind) const { return grants[static_cast<std::size_t>(kind)]; }
    // A sale-result popup is up with its sale not yet paid.
    std::function<bool()> saleToDouble;
    // The accepted sale is paid twice over and its popup closes unpaid.
    std::function<void()> paySaleDoubled;
};

// The engine's answers, for the folders above to fill in.
Answers& answersOf(Engine& engine);

// The calls, answered for the current engine.
void openNotAvailable();
void hideNotAvailable();
void setRetry(std::function<void()> flow);
void closeStoreAndShop();
void closeShortagePanels();
void showConnectionError();
bool showAdCountdown(int secondsLeft);
void updateAdCountdown(int secondsLeft);
void endAdCountdown();
void restoreInstruction();
// The level the level manager runs (core's answer: the stored level without one).
int currentLevel();
void tutorialCompleted();
void payGrant(RewardGrant grant, int index, int amount);
bool saleToDouble();
void paySaleDoubled();

}  // namespace canopy::adshost
