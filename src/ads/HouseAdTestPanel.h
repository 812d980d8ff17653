#pragma once
// A diagnostic panel for house ads: loads and shows one and displays the last download status.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/ui/text.h"

namespace canopy {

class HouseAdTestPanel : public Component {
  public:
    Ref<Text> statusText;

    void LoadHouseAd();
    void ShowHouseAd();

    static void describe(Fields<HouseAdTestPanel>& f) {
        f.field("statusText", &HouseAdTestPanel::statusText)
            .op("LoadHouseAd", &HouseAdTestPanel::LoadHouseAd)
            .op("ShowHouseAd", &HouseAdTestPanel::ShowHouseAd);
    }

  protected:
    void update() override;
};

}  // namespace canopy
