// Advertising's side of the seams core/Seams.h declares.
#include "core/Seams.h"

#include "ads/VeltrixAdManage.h"

namespace canopy {

void showInterstitial() {
    if (VeltrixAdManage* ads = VeltrixAdManage::Instance()) ads->ShowInterstitialAd();
}

}  // namespace canopy
