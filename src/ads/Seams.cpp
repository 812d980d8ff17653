// Advertising's side of the seams core/Seams.h declares.
#include "core/Seams.h"

#include "ads/VeltrixAdManager.h"

namespace canopy {

void showInterstitial() {
    if (VeltrixAdManager* ads = VeltrixAdManager::Instance()) ads->ShowInterstitialAd();
}

}  // namespace canopy
