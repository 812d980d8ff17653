#pragma once
// Base of drawn UI elements (Text, Image): a tint and whether screen pointers stop at it. A
// graphic without a RectTransform gets one when it wakes.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/rect_transform.h"

namespace canopy {

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() { return rectTransformOf(gameObject()); }
    Canvas* canvas() const;
    // Colour alpha times the alpha of the canvas groups above.
    float effectiveAlpha() const;

  protected:
    void awake() override { rectTransformOf(gameObject()); }
};

}  // namespace canopy
