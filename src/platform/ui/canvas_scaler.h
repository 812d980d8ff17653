#pragma once
// How a canvas scales with the screen. With ScaleWithScreenSize and MatchWidthOrHeight the scale
// blends, on a log scale, between fitting the reference width (match 0) and the reference height
// (match 1); Expand and Shrink take the smaller or larger of the two.
#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace canopy {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize
    // The scene's own match, kept by whatever fits matchWidthOrHeight to the screen's shape so
    // that a screen turned back to a shape it leaves alone gets it again (not stored in scenes).
    float authoredMatch = -1;

    // The player's UI scale (a setting of the front end), over every scaler's own factor.
    static inline EngineLocal<float> userScale{1};

    float computeScaleFactor(Vec2 screen) const;

    // The factor from the reference resolution alone.
    float baseScaleFactor(Vec2 screen) const;

    static void describe(Fields<CanvasScaler>& f) {
        f.field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .field("referenceResolution", &CanvasScaler::referenceResolution)
            .field("screenMatchMode", &CanvasScaler::screenMatchMode)
            .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
            .field("scaleFactor", &CanvasScaler::scaleFactor);
    }
};

}  // namespace canopy
