#pragma once
// Plays a panel's "ShowPanel" and "HidePanel" animator triggers as motion: the panel grows in
// from a smaller size with a slight overshoot, and shrinks away. Real time, so it also runs while
// the game is paused.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class PanelPopMotion : public Component {
  public:
    float hiddenScale = 0.6f;
    float showSeconds = 0.35f;
    float hideSeconds = 0.25f;

    static void describe(Fields<PanelPopMotion>& f) {
        f.field("hiddenScale", &PanelPopMotion::hiddenScale)
            .field("showSeconds", &PanelPopMotion::showSeconds)
            .field("hideSeconds", &PanelPopMotion::hideSeconds);
    }

  protected:
    void update() override;
};

}  // namespace canopy
