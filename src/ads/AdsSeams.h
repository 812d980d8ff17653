#pragma once
// What advertising asks of the subsystems above it. Each is defined in the folder that owns what
// it touches: the HUD's panels in ui/AdsSeams.cpp, the instruction bar in progression/, the
// served order and the sale popup in shop/, shelves and plants in growroom/, the market cards in
// market/.
#include <functional>

#include "core/SharedTypes.h"

namespace canopy::adseams {

// --- HUD (ui) ----------------------------------------------------------------------------------
// The not-available panel with its loading countdown (UIManager::RvNotAvailableYet).
void openNotAvailable();
void hideNotAvailable();
// The not-available panel's retry runs `flow` (and nothing else).
void setRetry(std::function<void()> flow);
void closeStoreAndShop();
// The out-of-cash, out-of-energy and out-of-gold panels.
void closeShortagePanels();
void showConnectionError();
// The HUD's fly-in counter of a granted amount.
void flyIn(AnimationSound kind, int amount);

// --- Instruction bar and tutorial (progression) ------------------------------------------------
// The bar turns into the coming-ad hint with `secondsLeft` on its counter; false without a bar.
bool showAdCountdown(int secondsLeft);
// The counter, while it shows.
void updateAdCountdown(int secondsLeft);
// The counter hides and the bar shows its instruction again.
void endAdCountdown();
void restoreInstruction();
// The level the level manager runs (its currentLevel), or the stored one without it.
int currentLevel();
// The first sale of the tutorial was paid by collect-double: the tutorial's end runs.
void tutorialCompleted();

// --- Shop floor (shop) --------------------------------------------------------------------------
// `amount` grams of strain `index` arrive (marker, stock, level bar, sound) and a served
// customer's offer panel opens again.
void budsArrived(int index, int amount);
void reopenOfferPanel();
// The accepted sale is paid twice over from its stored keys and its popup closes unpaid.
void paySaleDoubled();
// A sale-result popup is up with its sale not yet paid.
bool saleToDouble();

// --- Grow room (growroom) -----------------------------------------------------------------------
// Back to walking from the pickers, then a pot of `type` from stock on the shelf place the
// player works at.
void placePotOnCurrentShelf(int type);
// Back to walking from the pickers, then one nutrient of `kind` from stock for the plant at
// hand; a plant that cannot take it leaves the bottle in stock.
void feedCurrentPlant(int kind);
// The seed picker and the HUD's back button close.
void closeSeedPicker();

// --- Market (market) ----------------------------------------------------------------------------
void showOwnedPots(int type, int owned);
void showOwnedNutrients(int kind, int owned);

}  // namespace canopy::adseams
