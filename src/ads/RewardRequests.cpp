// The game controller's rewarded offers, routed to the scheduler's grants.
#include "ads/AdsManager.h"
#include "ads/AdsSeams.h"
#include "core/RewardRequest.h"

namespace canopy {

namespace {
// A grant of the scheduler, looked up when it runs.
template <class Fn>
std::function<void()> grant(Fn fn) {
    // The manager is fetched when the grant fires, so a grant that outlives its scheduler does
    // nothing instead of calling a destroyed object.
    return [fn] {
        if (AdsManager* manager = AdsManager::Instance()) fn(*manager);
    };
}
}  // namespace

void requestRewardedAd(const RewardRequest& request) {
    // Copied out of the request because the grants run after this call has returned, when the
    // caller's request may be gone.
    const int i = request.index, n = request.amount;
    AdsManager::RewardFlow flow;
    flow.again = request.again;
    // A case sets only what differs for its kind: skip and closeStorePanels keep the flow's own
    // defaults wherever a case does not name them.
    switch (request.grant) {
        case RewardGrant::Cash:
            flow.grant = grant([](AdsManager& m) { m.CalculateAndDeliverCashReward(); });
            break;
        case RewardGrant::Gold:
            flow.grant = grant([](AdsManager& m) { m.CalculateAndDeliverGoldReward(); });
            break;
        case RewardGrant::Energy:
            flow.grant = grant([](AdsManager& m) { m.CalculateAndDeliverEnergyReward(); });
            break;
        case RewardGrant::Buds:
            flow.grant = grant([i, n](AdsManager& m) { m.GiveBudsOnAd(i, n); });
            flow.skip = [] {};  // the request starts a new, empty skip event
            flow.closeStorePanels = true;
            break;
        case RewardGrant::BudsJoint:
            // Both outcomes lead back to the offer panel: a watched ad pays the buds first and
            // then reopens it, a skipped one only reopens it.
            flow.grant = grant([i, n](AdsManager& m) {
                m.GiveBudsOnAd(i, n);
                adseams::reopenOfferPanel();
            });
            flow.skip = [] { adseams::reopenOfferPanel(); };
            flow.closeStorePanels = true;
            break;
        case RewardGrant::PotStore:
            flow.grant = grant([i](AdsManager& m) { m.GivePotFourAfterAd(i); });
            break;
        case RewardGrant::PotShelf:
            flow.grant = grant([i](AdsManager& m) { m.GivePotFourHUD(i); });
            break;
        case RewardGrant::Nutrient:
            flow.grant = grant([i](AdsManager& m) { m.GiveNutrientOnAd(i); });
            flow.closeStorePanels = true;
            break;
        case RewardGrant::NutrientHud:
            flow.grant = grant([i](AdsManager& m) { m.GiveNutrientOnHUD(i); });
            flow.closeStorePanels = true;
            break;
    }
    if (AdsManager* manager = AdsManager::Instance()) {
        manager->requestReward(std::move(flow));
    } else {
        // Without a scheduler the grant and the skip are dropped unrun; what survives is the
        // retry, and only when the request brought one.
        adseams::openNotAvailable();
        if (flow.again) adseams::setRetry(flow.again);
    }
}

}  // namespace canopy
