/*
 * Passes the panel's two actions on to the current HouseAdServerData, doing nothing without one,
 * and copies the shared adLoadStatus into the text every frame.
 */
#include "ads/HouseAdTestPanel.h"

#include "ads/HouseAdServerData.h"
#include "platform/ui/text.h"

namespace canopy {

void HouseAdTestPanel::LoadHouseAd() {
    if (auto* server = HouseAdServerData::Instance()) server->LoadHouseAd();
}

void HouseAdTestPanel::ShowHouseAd() {
    if (auto* server = HouseAdServerData::Instance()) server->ShowHouseAd();
}

void HouseAdTestPanel::update() {
    if (Text* text = statusText.get()) text->text = HouseAdServerData::adLoadStatus;
}

}  // namespace canopy
