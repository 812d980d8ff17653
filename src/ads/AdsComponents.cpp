#include "ads/AdsComponents.h"

#include "ads/AdsManager.h"
#include "ads/AdsRespnseHandle.h"
#include "ads/AdssManager.h"
#include "ads/RewardValueUpdate.h"
#include "ads/VeltrixAdManage.h"
#include "ads/checkIfAdvertisment.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {
void registerPromoComponents(ComponentRegistry& registry);

void registerAdsComponents(ComponentRegistry& r) {
    r.add<VeltrixAdManage>("VeltrixAdManage");
    r.add<AdsManager>("AdsManager");
    r.add<AdsRespnseHandle>("AdsRespnseHandle");
    r.add<checkIfAdvertisment>("checkIfAdvertisment");
    r.add<RewardValueUpdate>("RewardValueUpdate");
    r.add<AdssManager>("AdssManager");
    registerPromoComponents(r);
}
}  // namespace canopy
