#pragma once
// The rectangle of a UI element inside its parent's rectangle.
//
// Units are canvas units; a screen-space canvas maps them to screen pixels through its scale.
// Screen points have their origin at the bottom-left corner with y up.
//
// The anchors are fractions of the parent rectangle; with both anchors at one point the element
// keeps its size (sizeDelta) and sits at anchoredPosition from that point; with anchors apart it
// stretches with the parent and sizeDelta is what it adds to the anchored span. The pivot is
// the point of the element's own rectangle that anchoredPosition places.
//
// The object's Transform follows: its local x and y are the pivot's place relative to the parent
// rectangle's pivot, so world positions of UI elements are screen pixels and tweens may move
// them. Whichever of the two was changed last wins when they are brought together (sync()).
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace canopy {

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Own rectangle relative to the pivot, in own units.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The parent's rectangle in the parent's units, relative to the parent's pivot (zero-sized at
    // the origin when the parent is no UI element).
    Rect parentRect() const;
    // Sets the size along an axis (0 x, 1 y) keeping the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);
    void setWidth(float w) { setSizeWithCurrentAnchors(0, w); }
    void setHeight(float h) { setSizeWithCurrentAnchors(1, h); }

    // Brings anchoredPosition and the Transform together (see above).
    void sync();
    // Axis-aligned bounds on screen (after sync).
    Rect screenRect();
    // Whether a screen point falls inside the rectangle, rotation and scale included.
    bool containsScreenPoint(Vec2 screenPoint);

    // Nearest canvas at or above this object, and the outermost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    static void describe(Fields<RectTransform>& f) {
        f.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }

  protected:
    void awake() override { sync(); }

  private:
    // Where the anchor reference point lies relative to the parent's pivot.
    Vec2 anchorReference() const;
    // The parent's RectTransform, looked up again only after the scene's structure changed.
    const RectTransform* parentRectTransform() const;
    mutable const RectTransform* parentRect_ = nullptr;
    mutable std::uint64_t parentStructure_ = ~std::uint64_t{0};
    bool synced_ = false;
    Vec2 lastAnchored_{};
    Vec2 lastLocal_{};
};

// The object's RectTransform, added when it has none.
RectTransform& rectTransformOf(GameObject& object);

}  // namespace canopy
