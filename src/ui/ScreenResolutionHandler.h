#pragma once
// Fits every canvas to the shape of the screen on the first frame and again whenever the screen
// changes size (a window resized, a phone turned): wide phones match the reference height fully,
// 16:9-ish screens mostly; squarer screens keep the scene's own setting.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class ScreenResolutionHandler : public Component {
  public:
    // The match value for a screen of this shape, or a negative value to keep the setting.
    static float MatchFor(int width, int height);
    void Adapt();

    static void describe(Fields<ScreenResolutionHandler>& f) {
        f.op("Adapt", &ScreenResolutionHandler::Adapt);
    }

  protected:
    void start() override { Adapt(); }
    void update() override;

  private:
    int width_ = -1, height_ = -1;  // the screen last adapted to
};

}  // namespace canopy
