#pragma once
// What the game core, the HUD kit and the rooms ask of the parts of the game above or beside them,
// without knowing their classes. Core owns the questions; the folder that owns each answer
// installs it on an engine (`installHudHooks(engine, {...})`, ...), and the game's composition
// installs every part at boot, as platform/front_end.h's hooks are. A part not installed, or whose
// object the scene lacks, does nothing and answers null, false or nothing: a test of balances
// needs no HUD.
//
// The free functions below are what callers use; each asks the current engine's installed part.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/SharedTypes.h"
#include "platform/math.h"

namespace canopy {

class AudioSource;
class Engine;
class GameController;
class GameObject;
class Task;
class Text;

// --- The HUD (installed by ui) ------------------------------------------------------------------
enum class HudBalance { Cash, Gold, Energy };

struct HudHooks {
    std::function<Text*(HudBalance)> balanceText;
    std::function<void()> showOutOfEnergy;
    std::function<void()> showOutOfGold;
    std::function<void()> renderRP;
    std::function<void(int rp)> rpChanged;
    std::function<void(bool)> setLevelDetailButtonEnabled;
    std::function<void(int level)> toggleLevelDetail;
    std::function<GameObject*()> pickUpButton;
    std::function<void(AnimationSound kind, int amount, bool addition, std::optional<Vec3> from)>
        flyIn;
    std::function<AudioSource*()> crowdSound;
};
void installHudHooks(Engine& engine, HudHooks hooks);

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
// The flying-currency group of `kind` counts `amount` (a gain when `addition`), placed at `from`
// first when given.
void hudFlyIn(AnimationSound kind, int amount, bool addition,
              std::optional<Vec3> from = std::nullopt);
// The crowd murmur of a full shop.
AudioSource* crowdSound();

// --- The player (installed by player) -----------------------------------------------------------
struct PlayerHooks {
    std::function<GameObject*()> lookRayBody;
    std::function<void(bool)> setLookRayOn;
    std::function<GameObject*()> lookedAt;
};
void installPlayerHooks(Engine& engine, PlayerHooks hooks);

// The player's body the look-ray is on.
GameObject* lookRayBody();
// The look-ray casts (the interaction button follows what it meets) or not.
void setLookRayOn(bool on);
// What the look-ray last met.
GameObject* lookRayHit();

// --- The grow room (installed by growroom) ------------------------------------------------------
struct GrowRoomHooks {
    std::function<void()> save;
    std::function<bool()> potPickerPresent;
};
void installGrowRoomHooks(Engine& engine, GrowRoomHooks hooks);

// The grow room written to its files.
void saveGrowRoom();
// The scene has the pot picker.
bool potPickerPresent();

// --- The shop floor (installed by shop) ---------------------------------------------------------
struct ShopHooks {
    std::function<Task(GameController&)> customerSchedule;
    std::function<void(GameController&)> acceptOrder;
    std::function<void(GameController&)> buyAccessory;
    std::function<void()> customerAsksAgain;
};
void installShopHooks(Engine& engine, ShopHooks hooks);

// The customer schedule's batch-start task (nothing to run without a shop floor).
Task customerSchedule(GameController& gm);
// The scene's serving buttons on the game controller.
void acceptOrder(GameController& gm);
void buyAccessory(GameController& gm);
// The customer at the counter asks again for an order of a joint or an accessory, now that the
// stock may cover it.
void customerAsksAgain();

// --- The market (installed by market) -----------------------------------------------------------
enum class MarketItem { Pot, Seed, Nutrient };

struct MarketHooks {
    std::function<void(int panelId)> open;
    std::function<void(int accessoryIndex)> pointAtAccessory;
    std::function<void()> openUpgradeShop;
    std::function<int(MarketItem, int id)> price;
    std::function<void(MarketItem, int id, bool on)> highlightCard;
    std::function<void(float position)> scrollTo;
    std::function<void()> showLastPanel;
};
void installMarketHooks(Engine& engine, MarketHooks hooks);

// Opens the market on tab `panelId`.
void openMarket(int panelId);
// The market brought up for a missing accessory: every card highlight off, the accessory card
// at `accessoryIndex` highlighted and the strip scrolled to the accessory section.
void pointMarketAtAccessory(int accessoryIndex);
// The upgrade shop in place of the market; the market comes back when the shop closes if it
// was open.
void openUpgradeShop();
// The market's price of an item (0 without a market or beyond its list).
int marketPrice(MarketItem item, int id);
// The market card of an item lit or not; the market's strip scrolled to `position`; the market's
// last panel shown.
void highlightMarketCard(MarketItem item, int id, bool on);
void scrollMarketTo(float position);
void showMarketLastPanel();

// --- Levels, the tutorial and its hints (installed by progression) ------------------------------
struct ProgressHooks {
    std::function<void(Vec3)> setLastLevelPosition;
    std::function<void()> startLevels;
    std::function<bool(int level, int& grams, int& customers)> levelQuotas;
    std::function<std::optional<int>()> currentLevel;
    std::function<std::optional<int>()> seedsUnlocked;
    std::function<void()> levelBarChanged;
    std::function<void()> plantHarvested;
    std::function<void()> customerServed;
    std::function<void(int index)> showInstruction;
    std::function<void(const std::string&)> showInstructionText;
    std::function<void()> hideInstructions;
    std::function<void(bool)> setCustomerServing;
    std::function<bool()> tutorialWatered;
    std::function<void()> setTutorialWatered;
    std::function<void(GameObject* guide)> showHarvestSwipe;
    std::function<void()> tutorialSaleConfirmed;
};
void installProgressHooks(Engine& engine, ProgressHooks hooks);

// The level manager's last position of the player.
void setLastLevelPosition(Vec3 position);
// The level manager's start values, then its level bar.
void startLevels();
// The quotas of `level`: grams to harvest and customers to serve; false without levels.
bool levelQuotas(int level, int& grams, int& customers);
// The level as the level manager holds it (the stored level when there is no manager).
int currentLevel();
// The number of strains unlocked (1 when there is no level manager).
int seedsUnlocked();
// The level bar shows the progress of the level again; after a harvest or a served customer,
// the level also rises when its quotas are met.
void levelBarChanged();
void levelPlantHarvested();
void levelCustomerServed();
// The tutorial's hint line: the text of step `index` (when there is one), a text of its own, or
// hidden.
void showInstruction(int index);
void showInstructionText(const std::string& text);
void hideInstructions();
// The hints know whether a customer is being served.
void setCustomerServing(bool on);
// The tutorial's plant was watered.
bool tutorialWatered();
void setTutorialWatered();
// The tutorial guide on `guide` shows the swipe of a harvested plant.
void showHarvestSwipe(GameObject* guide);
// The first confirmed sale of the tutorial; the tutorial completes.
void tutorialSaleConfirmed();

// --- Advertising and services (installed by ads and services) -----------------------------------
struct AdHooks {
    std::function<void()> showInterstitial;
};
void installAdHooks(Engine& engine, AdHooks hooks);
struct ServiceHooks {
    std::function<void(std::string_view)> logEvent;
    std::function<void()> requestReview;
};
void installServiceHooks(Engine& engine, ServiceHooks hooks);

// An interstitial, if one is ready.
void showInterstitial();
// One analytics event.
void logAnalyticsEvent(std::string_view name);
// The review flow, as the review prompt decides.
void requestReview();

}  // namespace canopy
