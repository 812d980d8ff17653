#pragma once
// What the game core asks of the subsystems above it. Core may not include their headers, so
// each call is declared here and defined in the folder that owns what it touches, in that
// folder's Seams.cpp (or the file named beside it). Each one does what the caller did with the
// subsystem's object and does nothing (or answers null) when the scene has none.
#include <string_view>

#include "platform/math.h"

namespace canopy {

class AudioSource;
class GameController;
class GameObject;
class Task;
class Text;

// --- HUD (ui/Seams.cpp) -------------------------------------------------------------------------
enum class HudBalance { Cash, Gold, Energy };
// The HUD's text of a balance.
Text* hudBalanceText(HudBalance balance);
// The out-of-energy panel, and the out-of-gold panel shown.
void hudShowOutOfEnergy();
void hudShowOutOfGold();
// The RP label from the store; after a change of `rp`, the count-up pop-up and the bar too.
void hudRenderRP();
void hudRPChanged(int rp);
// The level-detail button (the parent of the panel) takes taps or not.
void hudSetLevelDetailButtonEnabled(bool enabled);
// The level-detail panel closes when open, or opens on `level`.
void hudToggleLevelDetail(int level);
// The HUD's pick-up button.
GameObject* hudPickUpButton();
// The flying-currency groups of a gold and of a cash change.
GameObject* hudGoldFlyIn();
GameObject* hudCashFlyIn();
// The crowd murmur of a full shop.
AudioSource* crowdSound();

// --- Look-ray and grow-room store (growroom/Seams.cpp) ------------------------------------------
// The player's body the look-ray is on.
GameObject* lookRayBody();
// The look-ray casts (the interaction button follows what it meets) or not.
void setLookRayOn(bool on);
// The grow room written to its files.
void saveGrowRoom();

// --- Levels (progression/Seams.cpp) -------------------------------------------------------------
// The level manager's last position of the player.
void setLastLevelPosition(Vec3 position);

// --- Shop floor (shop/) -------------------------------------------------------------------------
// The customer schedule's batch-start task (shop/CustomerSchedule.cpp).
Task customerSchedule(GameController& gm);
// The scene's serving buttons on the game controller (shop/ShopServing.cpp).
void acceptOrder(GameController& gm);
void buyAccessory(GameController& gm);

// --- Market (market/Seams.cpp) ------------------------------------------------------------------
// Opens the market on tab `panelId`.
void openMarket(int panelId);
// The market brought up for a missing accessory: every card highlight off, the accessory card
// at `accessoryIndex` highlighted and the strip scrolled to the accessory section.
void pointMarketAtAccessory(int accessoryIndex);
// The upgrade shop in place of the market; the market comes back when the shop closes if it
// was open.
void openUpgradeShop();

// --- Advertising (ads/Seams.cpp) ----------------------------------------------------------------
// An interstitial, if one is ready.
void showInterstitial();

// --- Services (services/Seams.cpp) --------------------------------------------------------------
// One analytics event.
void logAnalyticsEvent(std::string_view name);
// The review flow, as the review prompt decides.
void requestReview();

}  // namespace canopy
