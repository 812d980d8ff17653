/*
 * Looks upwards from a graphic for its canvas and its combined fade.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace canopy {

Canvas* Graphic::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

float Graphic::effectiveAlpha() const {
    return color.a * CanvasGroup::alphaOf(gameObject());
}

}  // namespace canopy
