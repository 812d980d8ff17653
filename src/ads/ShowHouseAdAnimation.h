#pragma once
// Opens and closes the house-ad panel with its animation; closing moves the rotation on to the
// next entry a second later.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class ShowHouseAdAnimation : public Component {
  public:
    // The animated window, whose animator has the triggers "ShowPanel" and "HidePanel".
    Ref<GameObject> adPanel;

    void OnOpenBtnClick();
    void OnCloseBtnClick();
    void LoadNext();
    void DisableAd();

    static void describe(Fields<ShowHouseAdAnimation>& f) {
        f.field("adPanel", &ShowHouseAdAnimation::adPanel)
            .op("OnOpenBtnClick", &ShowHouseAdAnimation::OnOpenBtnClick)
            .op("OnCloseBtnClick", &ShowHouseAdAnimation::OnCloseBtnClick)
            .op("LoadNext", &ShowHouseAdAnimation::LoadNext)
            .op("DisableAd", &ShowHouseAdAnimation::DisableAd);
    }
};

}  // namespace canopy
