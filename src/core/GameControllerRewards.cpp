// The game controller's rewarded offers: each asks the ad scheduler for a rewarded ad with the
// grant it pays; the grants are the scheduler's.
#include "core/GameController.h"
#include "core/RewardRequest.h"

namespace canopy {

namespace {
// Builds a callback that repeats an offer with the same arguments. They are copied into it, so it
// can outlive the call that made it.
template <class... Args>
std::function<void()> again(void (GameController::*op)(Args...), Args... args) {
    return [op, args...] {
        // The controller is looked up when the callback runs, not captured: after a scene change
        // it reaches the current one, and with none it does nothing.
        if (GameController* gm = GameController::Instance()) (gm->*op)(args...);
    };
}
}  // namespace

void GameController::GiveCashReward() {
    // The two zeros fill the request's number slots, which this grant leaves unused.
    requestRewardedAd({RewardGrant::Cash, 0, 0, again(&GameController::GiveCashReward)});
}

void GameController::GiveGoldReward() {
    requestRewardedAd({RewardGrant::Gold, 0, 0, again(&GameController::GiveGoldReward)});
}

void GameController::GiveEnergyReward() {
    requestRewardedAd({RewardGrant::Energy, 0, 0, again(&GameController::GiveEnergyReward)});
}

// For id 2 and amount 5 the request carries Buds, 2, 5 and a callback that calls this method with
// 2 and 5 again.
void GameController::GiveBudReward(int id, int amount) {
    requestRewardedAd(
        {RewardGrant::Buds, id, amount, again(&GameController::GiveBudReward, id, amount)});
}

void GameController::GiveBudRewardJoint(int id, int amount) {
    requestRewardedAd({RewardGrant::BudsJoint, id, amount,
                       again(&GameController::GiveBudRewardJoint, id, amount)});
}

// Differs from the HUD variant below only in the grant, and each repeats itself, so a retry keeps
// the same kind of grant.
void GameController::GivePot4Reward(int type) {
    requestRewardedAd(
        {RewardGrant::PotStore, type, 0, again(&GameController::GivePot4Reward, type)});
}

void GameController::GivePot4HUDReward(int type) {
    requestRewardedAd(
        {RewardGrant::PotShelf, type, 0, again(&GameController::GivePot4HUDReward, type)});
}

void GameController::GiveNutrientReward(int index) {
    requestRewardedAd(
        {RewardGrant::Nutrient, index, 0, again(&GameController::GiveNutrientReward, index)});
}

void GameController::GiveNutrientRewardHUD(int index) {
    requestRewardedAd(
        {RewardGrant::NutrientHud, index, 0, again(&GameController::GiveNutrientRewardHUD, index)});
}

// The Niutrient spellings are the names scene files use and must stay as they are, though the
// methods are spelled differently. The two bud offers have no entry, so they are reached from C++
// only.
void GameController::describeRewards(Fields<GameController>& f) {
    f.op("GiveCashReward", &GameController::GiveCashReward)
        .op("GiveGoldReward", &GameController::GiveGoldReward)
        .op("GiveEnergyReward", &GameController::GiveEnergyReward)
        .op("GivePot4Reward", &GameController::GivePot4Reward)
        .op("GivePot4HUDReward", &GameController::GivePot4HUDReward)
        .op("GiveNiutrientReward", &GameController::GiveNutrientReward)
        .op("GiveNiutrientRewardHUD", &GameController::GiveNutrientRewardHUD)
        .op("GiveEnergyFromCoin", &GameController::GiveEnergyFromCoin);
}

}  // namespace canopy
