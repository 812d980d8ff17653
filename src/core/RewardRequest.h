#pragma once
// A rewarded offer of the game controller: which grant it pays, for what, and how the
// not-available panel's retry runs it again. Advertising takes it through the handler it installs
// on the engine (ads/RewardRequests.h); the rooms install what each grant pays
// (ads/AdsHost.h).
#include <cstddef>
#include <functional>

namespace canopy {

class Engine;

enum class RewardGrant {
    Cash,
    Gold,
    Energy,
    PotStore,  // a pot from a market card
    PotShelf,  // a pot placed on the shelf at once
    Nutrient,
    NutrientHud  // a nutrient given to the plant at once
};
inline constexpr std::size_t kRewardGrantKinds = 7;
static_assert(static_cast<std::size_t>(RewardGrant::NutrientHud) + 1 == kRewardGrantKinds);

struct RewardRequest {
    RewardGrant grant = RewardGrant::Cash;
    int index = 0;
    int amount = 0;
    // The flow again, for the not-available panel's retry; empty: no retry.
    std::function<void()> again;
};

// Shows a rewarded ad that pays `request`, or opens the not-available panel: whatever the
// engine's handler does. With no handler installed, nothing happens.
void requestRewardedAd(const RewardRequest& request);
void setRewardRequestHandler(Engine& engine, std::function<void(const RewardRequest&)> handler);

}  // namespace canopy
