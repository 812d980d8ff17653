// The game controller's rewarded offers: each asks for a rewarded ad with the grant it pays
// (core/RewardRequest.h); what a grant pays is the folder's that owns it.
#include "core/GameManager1.h"
#include "core/RewardRequest.h"

namespace canopy {

namespace {
// Args is deduced from the method and from the values together, so both must agree exactly: a
// method taking int needs an int argument.
template <class... Args>
std::function<void()> again(void (GameManager1::*op)(Args...), Args... args) {
    // The method and its arguments are captured by value because the closure can run after the
    // offer has returned. The controller is looked up only then, so no pointer to an old one is
    // kept, and without a controller nothing happens.
    return [op, args...] {
        if (GameManager1* gm = GameManager1::Instance()) (gm->*op)(args...);
    };
}
}  // namespace

void GameManager1::GiveCashReward() {
    requestRewardedAd({RewardGrant::Cash, 0, 0, again(&GameManager1::GiveCashReward)});
}

void GameManager1::GiveGoldReward() {
    requestRewardedAd({RewardGrant::Gold, 0, 0, again(&GameManager1::GiveGoldReward)});
}

void GameManager1::GiveEnergyReward() {
    requestRewardedAd({RewardGrant::Energy, 0, 0, again(&GameManager1::GiveEnergyReward)});
}

// The choice travels twice: GivePot4Reward(2) sends 2 in the request and also binds it into the
// closure, so running that closure makes the same request for 2 again.
void GameManager1::GivePot4Reward(int type) {
    requestRewardedAd({RewardGrant::PotStore, type, 0, again(&GameManager1::GivePot4Reward, type)});
}

void GameManager1::GivePot4HUDReward(int type) {
    requestRewardedAd(
        {RewardGrant::PotShelf, type, 0, again(&GameManager1::GivePot4HUDReward, type)});
}

void GameManager1::GiveNiutrientReward(int index) {
    requestRewardedAd(
        {RewardGrant::Nutrient, index, 0, again(&GameManager1::GiveNiutrientReward, index)});
}

void GameManager1::GiveNiutrientRewardHUD(int index) {
    requestRewardedAd(
        {RewardGrant::NutrientHud, index, 0, again(&GameManager1::GiveNiutrientRewardHUD, index)});
}

// Called at the end of describe with the same f.
void GameManager1::describeRewards(Fields<GameManager1>& f) {
    f.op("GiveCashReward", &GameManager1::GiveCashReward)
        .op("GiveGoldReward", &GameManager1::GiveGoldReward)
        .op("GiveEnergyReward", &GameManager1::GiveEnergyReward)
        .op("GivePot4Reward", &GameManager1::GivePot4Reward)
        .op("GivePot4HUDReward", &GameManager1::GivePot4HUDReward)
        .op("GiveNiutrientReward", &GameManager1::GiveNiutrientReward)
        .op("GiveNiutrientRewardHUD", &GameManager1::GiveNiutrientRewardHUD)
        .op("GiveEnergyFromCoin", &GameManager1::GiveEnergyFromCoin);
}

}  // namespace canopy
