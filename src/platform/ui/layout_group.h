#pragma once
// Base of the layout groups: arranges the active children that have a RectTransform inside
// the group's rectangle less its padding. Children are pinned to the group's top-left corner.
// Canvas::refresh runs the groups each frame, parents before children.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"

namespace canopy {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    static void describe(Fields<RectOffset>& f) {
        f.field("left", &RectOffset::left)
            .field("right", &RectOffset::right)
            .field("top", &RectOffset::top)
            .field("bottom", &RectOffset::bottom);
    }
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void layout() = 0;
    // The size the children need, padding included.
    virtual Vec2 preferredSize() = 0;

    RectTransform& rectTransform() { return rectTransformOf(gameObject()); }
    std::vector<RectTransform*> layoutChildren() const;

  protected:
    void awake() override { rectTransformOf(gameObject()); }
    // Places a child at (x, y) from the group's top-left corner (y downwards) with that size.
    static void place(RectTransform& child, Vec2 topLeft, Vec2 size);
};

// Children in one row (horizontal) or column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void layout() override;
    Vec2 preferredSize() override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

    template <class T>
    static void describeCommon(Fields<T>& f) {
        f.field("padding", &T::padding)
            .field("childAlignment", &T::childAlignment)
            .field("spacing", &T::spacing)
            .field("childControlWidth", &T::childControlWidth)
            .field("childControlHeight", &T::childControlHeight)
            .field("childForceExpandWidth", &T::childForceExpandWidth)
            .field("childForceExpandHeight", &T::childForceExpandHeight);
    }

  private:
    bool vertical_;
};

}  // namespace canopy
