/*
 * Sizes an image's rectangle to its sprite.
 */
#include "platform/ui/image.h"

#include "platform/ui/sprites.h"

namespace canopy {

bool Image::setNativeSize() {
    auto s = sprites::size(sprite);
    if (!s) return false;
    RectTransform& rt = rectTransform();
    // With the anchors together, sizeDelta is the full size.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = *s;
    return true;
}

}  // namespace canopy
