#include "game/ads_answers.h"

#include "ads/RewardRequests.h"
#include "growroom/AdGrants.h"
#include "market/AdGrants.h"
#include "progression/AdCountdown.h"
#include "shop/AdGrants.h"
#include "ui/AdsHud.h"

namespace canopy {

void installAdvertisingAnswers(Engine& engine) {
    installRewardRequests(engine);
    ui::installAdsHud(engine);
    progression::installAdCountdown(engine);
    shop::installAdGrants(engine);
    market::installAdGrants(engine);
    // The grow room's grants put into the market's stock, which the grow room does not know.
    grow::installAdGrants(engine,
                          {[](int type) { market::addPot(type); }, market::addNutrientShown});
}

}  // namespace canopy
