/*
 * Routes calls from the game core to functions that other parts of the game install at run time.
 * Each install function stores a struct of callbacks in the slot of the engine it is given, and
 * the free functions look up the current engine's slot and call one callback from it. Calls
 * without a result go through tell, most questions through ask, and three functions test their
 * hook themselves because their fallback needs more than a ready value. Nothing here remembers an
 * answer, so each call reflects what is installed at that moment.
 */
#include "core/GameHooks.h"

#include <utility>

#include "core/Tutorial.h"
#include "platform/engine.h"
#include "platform/engine_local.h"
#include "platform/task.h"

namespace canopy {

namespace {

// Each engine's installed parts, kept with its services so they last as long as the game's
// state does; every part starts empty.
EngineLocal<HudHooks> hudHooks;
EngineLocal<PlayerHooks> playerHooks;
EngineLocal<GrowRoomHooks> growRoomHooks;
EngineLocal<ShopHooks> shopHooks;
EngineLocal<MarketHooks> marketHooks;
EngineLocal<ProgressHooks> progressHooks;
EngineLocal<AdHooks> adHooks;
EngineLocal<ServiceHooks> serviceHooks;

// Calls an installed hook, or answers `fallback` without one.
template <class R, class F, class... Args>
R ask(const F& f, R fallback, Args&&... args) {
    // The test comes first because calling an empty std::function throws std::bad_function_call.
    // The fallback covers only a missing hook; a null, 0 or false from an installed hook is passed
    // on as it is.
    return f ? f(std::forward<Args>(args)...) : fallback;
}
template <class F, class... Args>
void tell(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}

// The co_return makes this a coroutine, so callers get a real Task that ends without doing any
// work.
Task nothingToSchedule() {
    co_return;
}

}  // namespace

// Assigning the struct replaces the whole set, here and in the other install functions. Installing
// HudHooks with only rpChanged filled in empties the other callbacks, and hudBalanceText answers
// null again. The slot belongs to the engine passed in, which need not be the current one.
void installHudHooks(Engine& engine, HudHooks hooks) {
    hudHooks.in(engine.services()) = std::move(hooks);
}
void installPlayerHooks(Engine& engine, PlayerHooks hooks) {
    playerHooks.in(engine.services()) = std::move(hooks);
}
void installGrowRoomHooks(Engine& engine, GrowRoomHooks hooks) {
    growRoomHooks.in(engine.services()) = std::move(hooks);
}
void installShopHooks(Engine& engine, ShopHooks hooks) {
    shopHooks.in(engine.services()) = std::move(hooks);
}
void installMarketHooks(Engine& engine, MarketHooks hooks) {
    marketHooks.in(engine.services()) = std::move(hooks);
}
void installProgressHooks(Engine& engine, ProgressHooks hooks) {
    progressHooks.in(engine.services()) = std::move(hooks);
}
void installAdHooks(Engine& engine, AdHooks hooks) {
    adHooks.in(engine.services()) = std::move(hooks);
}
void installServiceHooks(Engine& engine, ServiceHooks hooks) {
    serviceHooks.in(engine.services()) = std::move(hooks);
}

// --- The HUD ------------------------------------------------------------------------------------

Text* hudBalanceText(HudBalance balance) {
    // Text* is spelled out because R deduced from nullptr would be std::nullptr_t, which cannot
    // hold the hook's pointer.
    return ask<Text*>(hudHooks->balanceText, nullptr, balance);
}
void hudShowOutOfEnergy() {
    tell(hudHooks->showOutOfEnergy);
}
void hudShowOutOfGold() {
    tell(hudHooks->showOutOfGold);
}
void hudRenderRP() {
    tell(hudHooks->renderRP);
}
void hudRPChanged(int rp) {
    tell(hudHooks->rpChanged, rp);
}
void hudSetLevelDetailButtonEnabled(bool enabled) {
    tell(hudHooks->setLevelDetailButtonEnabled, enabled);
}
void hudToggleLevelDetail(int level) {
    tell(hudHooks->toggleLevelDetail, level);
}
GameObject* hudPickUpButton() {
    return ask<GameObject*>(hudHooks->pickUpButton, nullptr);
}
void hudFlyIn(AnimationSound kind, int amount, bool addition, std::optional<Vec3> from) {
    tell(hudHooks->flyIn, kind, amount, addition, from);
}
AudioSource* crowdSound() {
    return ask<AudioSource*>(hudHooks->crowdSound, nullptr);
}

// --- The player and the rooms -------------------------------------------------------------------

GameObject* lookRayBody() {
    return ask<GameObject*>(playerHooks->lookRayBody, nullptr);
}
void setLookRayOn(bool on) {
    tell(playerHooks->setLookRayOn, on);
}
GameObject* lookRayHit() {
    return ask<GameObject*>(playerHooks->lookedAt, nullptr);
}

void saveGrowRoom() {
    tell(growRoomHooks->save);
}
bool potPickerPresent() {
    return ask(growRoomHooks->potPickerPresent, false);
}

Task customerSchedule(GameController& gm) {
    // One lookup serves both the test and the call. Going through ask would build the empty task
    // on every call, as its fallback is an argument; the conditional builds it only when no hook
    // is installed.
    const ShopHooks& shop = shopHooks;
    return shop.customerSchedule ? shop.customerSchedule(gm) : nothingToSchedule();
}
void acceptOrder(GameController& gm) {
    tell(shopHooks->acceptOrder, gm);
}
void buyAccessory(GameController& gm) {
    tell(shopHooks->buyAccessory, gm);
}
void customerAsksAgain() {
    tell(shopHooks->customerAsksAgain);
}

void openMarket(int panelId) {
    tell(marketHooks->open, panelId);
}
void pointMarketAtAccessory(int accessoryIndex) {
    tell(marketHooks->pointAtAccessory, accessoryIndex);
}
void openUpgradeShop() {
    tell(marketHooks->openUpgradeShop);
}
// Callers cannot tell a missing market from a hook that answers 0.
int marketPrice(MarketItem item, int id) {
    return ask(marketHooks->price, 0, item, id);
}
void highlightMarketCard(MarketItem item, int id, bool on) {
    tell(marketHooks->highlightCard, item, id, on);
}
void scrollMarketTo(float position) {
    tell(marketHooks->scrollTo, position);
}
void showMarketLastPanel() {
    tell(marketHooks->showLastPanel);
}

// --- Levels, the tutorial and its hints ---------------------------------------------------------

void setLastLevelPosition(Vec3 position) {
    tell(progressHooks->setLastLevelPosition, position);
}
void startLevels() {
    tell(progressHooks->startLevels);
}
bool levelQuotas(int level, int& grams, int& customers) {
    const ProgressHooks& p = progressHooks;
    // Without a hook the && stops early and grams and customers keep the caller's values, so read
    // them only after a true result.
    return p.levelQuotas && p.levelQuotas(level, grams, customers);
}
int currentLevel() {
    const ProgressHooks& p = progressHooks;
    // Two cases end in nullopt: no hook, or a hook that has no level to give. The test below is
    // for presence, not value, so a level of 0 from the hook is returned as 0 and storedLevel is
    // not asked.
    const std::optional<int> level = p.currentLevel ? p.currentLevel() : std::nullopt;
    return level ? *level : storedLevel();
}
int seedsUnlocked() {
    const ProgressHooks& p = progressHooks;
    // Works as in currentLevel, with 1 as the answer when no count is given; a count of 0 from the
    // hook stays 0.
    const std::optional<int> n = p.seedsUnlocked ? p.seedsUnlocked() : std::nullopt;
    return n ? *n : 1;
}
void levelBarChanged() {
    tell(progressHooks->levelBarChanged);
}
void levelPlantHarvested() {
    tell(progressHooks->plantHarvested);
}
void levelCustomerServed() {
    tell(progressHooks->customerServed);
}
void showInstruction(int index) {
    tell(progressHooks->showInstruction, index);
}
void showInstructionText(const std::string& text) {
    tell(progressHooks->showInstructionText, text);
}
void hideInstructions() {
    tell(progressHooks->hideInstructions);
}
void setCustomerServing(bool on) {
    tell(progressHooks->setCustomerServing, on);
}
bool tutorialWatered() {
    return ask(progressHooks->tutorialWatered, false);
}
// The flag lives with the hook's owner. With no hooks installed this call leaves no trace and
// tutorialWatered goes on answering false.
void setTutorialWatered() {
    tell(progressHooks->setTutorialWatered);
}
void showHarvestSwipe(GameObject* guide) {
    tell(progressHooks->showHarvestSwipe, guide);
}
void tutorialSaleConfirmed() {
    tell(progressHooks->tutorialSaleConfirmed);
}

// --- Advertising and services -------------------------------------------------------------------

void showInterstitial() {
    tell(adHooks->showInterstitial);
}
// The view does not own its characters, so a hook that keeps the name after returning has to copy
// it.
void logAnalyticsEvent(std::string_view name) {
    tell(serviceHooks->logEvent, name);
}
void requestReview() {
    tell(serviceHooks->requestReview);
}

}  // namespace canopy
