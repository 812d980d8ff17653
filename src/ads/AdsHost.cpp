/*
 * Forwards advertising's requests to callbacks that other folders store on the engine. Each call
 * looks up the current engine's Answers and runs the matching function if one is set, so
 * advertising needs no link to the panels or rooms that respond.
 */
#include "ads/AdsHost.h"

#include <utility>

#include "core/GameHooks.h"
#include "platform/engine.h"
#include "platform/engine_local.h"

namespace canopy::adshost {

namespace {
// The static is only the key; the Answers themselves are kept per engine, so two engines do not
// share callbacks.
const EngineLocal<Answers>& answers() {
    static EngineLocal<Answers> installed;
    return installed;
}
const Answers& current() {
    return answers().value();
}
}  // namespace

Answers& answersOf(Engine& engine) {
    return answers().in(engine.services());
}

void openNotAvailable() {
    if (auto& f = current().openNotAvailable) f();
}

void hideNotAvailable() {
    if (auto& f = current().hideNotAvailable) f();
}

void setRetry(std::function<void()> flow) {
    if (auto& f = current().setRetry) f(std::move(flow));
}

void closeStoreAndShop() {
    if (auto& f = current().closeStoreAndShop) f();
}

void closeShortagePanels() {
    if (auto& f = current().closeShortagePanels) f();
}

void showConnectionError() {
    if (auto& f = current().showConnectionError) f();
}

// An unset callback gives false, the same result as having no bar to show the countdown on.
bool showAdCountdown(int secondsLeft) {
    auto& f = current().showAdCountdown;
    return f && f(secondsLeft);
}

void updateAdCountdown(int secondsLeft) {
    if (auto& f = current().updateAdCountdown) f(secondsLeft);
}

void endAdCountdown() {
    if (auto& f = current().endAdCountdown) f();
}

void restoreInstruction() {
    if (auto& f = current().restoreInstruction) f();
}

int currentLevel() {
    // The canopy:: prefix matters: unqualified, this would call itself without end.
    return canopy::currentLevel();
}

void tutorialCompleted() {
    if (auto& f = current().tutorialCompleted) f();
}

// The kind indexes an array unchecked, so it must be below kRewardGrantKinds; a kind with no
// callback pays nothing.
void payGrant(RewardGrant grant, int index, int amount) {
    if (auto& f = current().grant(grant)) f(index, amount);
}

bool saleToDouble() {
    auto& f = current().saleToDouble;
    return f && f();
}

void paySaleDoubled() {
    if (auto& f = current().paySaleDoubled) f();
}

}  // namespace canopy::adshost
