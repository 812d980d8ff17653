// Advertising's answers to what the game core asks of it (core/GameHooks.h).
#include <utility>

#include "ads/AdsComponents.h"
#include "ads/VeltrixAdManager.h"
#include "core/GameHooks.h"

namespace canopy::ads {

void installHooks(Engine& engine) {
    AdHooks hooks;
    hooks.showInterstitial = [] {
        if (VeltrixAdManager* ads = VeltrixAdManager::Instance()) ads->ShowInterstitialAd();
    };
    installAdHooks(engine, std::move(hooks));
}

}  // namespace canopy::ads
