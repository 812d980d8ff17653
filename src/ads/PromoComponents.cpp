// The cross-promotion components scene files can name.
#include "ads/HouseAdServerData.h"
#include "ads/HouseAdTestPanel.h"
#include "ads/MoreGamesHandler.h"
#include "ads/PanelPopMotion.h"
#include "ads/ShowHouseAdAnimation.h"
#include "platform/scene_file.h"

namespace canopy {

// Scene files find a component by the text given here, so it must stay the same when a class is
// renamed: HouseAdTestPanel, for one, is known as TestHouseAds.
void registerPromoComponents(ComponentRegistry& registry) {
    registry.add<HouseAdServerData>("HouseAdServerData");
    registry.add<ShowHouseAdAnimation>("ShowHouseAdAnimation");
    registry.add<PanelPopMotion>("PanelPopMotion");
    registry.add<MoreGamesHandler>("MoreGamesHandler");
    registry.add<HouseAdTestPanel>("TestHouseAds");
}

}  // namespace canopy
