// The game controller's rewarded offers, routed to the scheduler with the grants installed for
// them.
#include "ads/RewardRequests.h"

#include "ads/AdsHost.h"
#include "core/RewardRequest.h"

namespace canopy {

void requestReward(AdsManager::RewardFlow flow) {
    if (AdsManager* manager = AdsManager::Instance()) {
        manager->requestReward(std::move(flow));
    } else {
        adshost::openNotAvailable();
        if (flow.again) adshost::setRetry(flow.again);
    }
}

void installRewardRequests(Engine& engine) {
    setRewardRequestHandler(engine, [](const RewardRequest& request) {
        AdsManager::RewardFlow flow;
        flow.again = request.again;
        flow.grant = [kind = request.grant, i = request.index, n = request.amount] {
            adshost::payGrant(kind, i, n);
        };
        flow.closeStorePanels =
            request.grant == RewardGrant::Nutrient || request.grant == RewardGrant::NutrientHud;
        requestReward(std::move(flow));
    });
}

}  // namespace canopy
