/*
 * Ties the advertising component classes to the names under which scene files ask for them.
 */
#include "ads/AdsComponents.h"

#include "ads/AdConnectionCheck.h"
#include "ads/AdCountdownPanel.h"
#include "ads/AdResponseHandler.h"
#include "ads/AdsManager.h"
#include "ads/RewardValueUpdate.h"
#include "ads/VeltrixAdManager.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {
void registerPromoComponents(ComponentRegistry& registry);

// Several names differ from their class, such as "AdssManager" for AdCountdownPanel; they must
// match the scene files exactly, so renaming a class must leave its string alone.
void registerAdsComponents(ComponentRegistry& r) {
    r.add<VeltrixAdManager>("VeltrixAdManage");
    r.add<AdsManager>("AdsManager");
    r.add<AdResponseHandler>("AdsRespnseHandle");
    r.add<AdConnectionCheck>("checkIfAdvertisment");
    r.add<RewardValueUpdate>("RewardValueUpdate");
    r.add<AdCountdownPanel>("AdssManager");
    registerPromoComponents(r);
}
}  // namespace canopy
