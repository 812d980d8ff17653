/*
 * Turns a screen size into a canvas scale, from a fixed factor or the reference resolution, times
 * the player's own scale.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace canopy {

float CanvasScaler::computeScaleFactor(Vec2 screen) const {
    const float user = userScale > 0 ? userScale : 1.0f;
    return user * baseScaleFactor(screen);
}

float CanvasScaler::baseScaleFactor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float sx = screen.x / referenceResolution.x;
    const float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, which blend to 0 and give scale 1;
            // a plain average would give 1.25.
            const float m = clamp01(matchWidthOrHeight);
            return std::pow(2.0f, lerp(std::log2(sx), std::log2(sy), m));
        }
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
    }
    return 1.0f;
}

}  // namespace canopy
