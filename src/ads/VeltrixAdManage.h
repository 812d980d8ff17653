#pragma once
// The advertising wrapper. Without an ad network every request finds no ad loaded.
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class VeltrixAdManage : public Singleton<VeltrixAdManage> {
  public:
    void ShowInterstitialAd() {}
    // Starts the ad network (the splash calls it at 30 % of its bar); nothing to start here yet.
    void InitializeMobileAds() {}
    static void describe(Fields<VeltrixAdManage>& f) {
        f.op("ShowInterstitialAd", &VeltrixAdManage::ShowInterstitialAd);
    }
};

}  // namespace canopy
