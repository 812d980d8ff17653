/*
 * Passes the load and show operations to the shared HouseAdServerData, if there is one, and copies
 * its static status into the text on every update.
 */
#include "ads/TestHouseAds.h"

#include "ads/HouseAdServerData.h"
#include "platform/ui/text.h"

namespace canopy {

void TestHouseAds::LoadHouseAd() {
    if (auto* server = HouseAdServerData::Instance()) server->LoadHouseAd();
}

void TestHouseAds::ShowHouseAd() {
    if (auto* server = HouseAdServerData::Instance()) server->ShowHouseAd();
}

void TestHouseAds::update() {
    if (Text* text = statusText.get()) text->text = HouseAdServerData::adLoadStatus;
}

}  // namespace canopy
