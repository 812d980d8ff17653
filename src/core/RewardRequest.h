#pragma once
// A rewarded offer of the game controller: which grant it pays, for what, and how the
// not-available panel's retry runs it again. The ad scheduler (src/ads) takes it.
#include <functional>

namespace canopy {

enum class RewardGrant {
    Cash,
    Gold,
    Energy,
    Buds,       // the missing grams of an order
    BudsJoint,  // the 2 grams of a joint order; the offer panel reopens either way
    PotStore,   // a pot from a market card
    PotShelf,   // a pot placed on the shelf at once
    Nutrient,
    NutrientHud  // a nutrient given to the plant at once
};

struct RewardRequest {
    RewardGrant grant = RewardGrant::Cash;
    int index = 0;
    int amount = 0;
    // The flow again, for the not-available panel's retry; empty: no retry.
    std::function<void()> again;
};

// Shows a rewarded ad that pays `request`, or opens the not-available panel (defined in ads/).
void requestRewardedAd(const RewardRequest& request);

}  // namespace canopy
