#pragma once
// A stand-alone ad panel: its load button asks for a rewarded ad and, while none is ready, runs
// a 5-second countdown ("5" to "1") before its retry button shows.
#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class Button;
class Text;

class AdCountdownPanel : public Component {
  public:
    Ref<Button> adLoadButton, retryButton;
    Ref<GameObject> loadingPanel;
    Ref<Text> countText;
    bool adLoaded = false;
    bool countingDown = false;
    int countdownValue = 5;

    void LoadAd();
    void Retry();
    Task countdown();

    static void describe(Fields<AdCountdownPanel>& f) {
        f.field("adLoadButton", &AdCountdownPanel::adLoadButton)
            .field("retryButton", &AdCountdownPanel::retryButton)
            .field("loadingPanel", &AdCountdownPanel::loadingPanel)
            .field("countText", &AdCountdownPanel::countText)
            .op("LoadAd", &AdCountdownPanel::LoadAd)
            .op("Retry", &AdCountdownPanel::Retry);
    }

  protected:
    void start() override;
};

}  // namespace canopy
