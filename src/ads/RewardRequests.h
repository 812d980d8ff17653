#pragma once
// Rewarded requests: a flow handed over with its grant, and the game controller's offers
// (core/RewardRequest.h), which the handler installed here turns into flows.
#include "ads/AdsManager.h"

namespace canopy {

class Engine;

// The scheduler's requestReward; without a scheduler in the scene, the not-available panel with
// the flow's retry.
void requestReward(AdsManager::RewardFlow flow);

// The game controller's offers go to the scheduler, each paying the grant installed for its kind.
void installRewardRequests(Engine& engine);

}  // namespace canopy
