#pragma once
// A scroll view: its content rectangle moves inside the view (the viewport, or the scroll
// view's own rectangle), and the part of the content outside the view takes no pointers.
//
// Normalized positions run 0..1 (horizontal: 0 shows the left end; vertical: 0 the bottom). A
// position set by code is kept as set and reads back exactly, and the content is moved to it
// whenever it is larger than the view. Dragging scrolls only while the scroll view is enabled
// and the axis allowed; the content is expected to be a direct child of the view.
//
// A horizontal strip of cards may snap to its items (`snapToItems`): the items are the
// content's children, or the children of those that hold some (a group of cards). A step goes
// to the next or previous item, and a drag, once let go, settles on the nearest, so the strip
// rests with an item's left edge where the first item's is at the start.
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/game_event.h"
#include "platform/reflect.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace canopy {

class ScrollRect : public Component, public PointerHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool snapToItems = false;
    GameEvent onValueChanged;
    std::function<void(Vec2)> valueChanged;

    float horizontalNormalizedPosition() const { return clamp01(position_.x); }
    float verticalNormalizedPosition() const { return clamp01(position_.y); }
    Vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void setHorizontalNormalizedPosition(float p);
    void setVerticalNormalizedPosition(float p);
    // The view rectangle's owner (viewport or self).
    RectTransform& view();
    // Moves the content to the kept positions.
    void applyPosition();
    // Scrolls by a screen-pixel movement (as a drag would).
    void scrollBy(Vec2 screenDelta);

    // Horizontal strips: `n` items on (negative: back), from the item it rests on or is
    // settling on; without items (or snapping) half a view. False when it is at that end.
    bool stepItems(int n);
    // Whether there is more to see that way (-1 the start, 1 the end): an item not yet whole
    // in view, or without items any content.
    bool moreToward(int side);
    // Settles on the item nearest to where the strip is now.
    void snapToNearest();
    bool settling() const { return settling_; }

    int pointerKinds() const override { return Drag; }
    void pointerDrag(const PointerData& d) override { scrollBy(d.delta); }
    void pointerDragEnd(const PointerData&) override {
        if (snapToItems) snapToNearest();
    }

    void SetHorizontalNormalizedPosition(float p) { setHorizontalNormalizedPosition(p); }
    void SetVerticalNormalizedPosition(float p) { setVerticalNormalizedPosition(p); }

    static void describe(Fields<ScrollRect>& f) {
        f.field("content", &ScrollRect::content)
            .field("viewport", &ScrollRect::viewport)
            .field("horizontal", &ScrollRect::horizontal)
            .field("vertical", &ScrollRect::vertical)
            .field("snapToItems", &ScrollRect::snapToItems)
            .field("horizontalNormalizedPosition", &ScrollRect::hposField_)
            .field("verticalNormalizedPosition", &ScrollRect::vposField_)
            .field("onValueChanged", &ScrollRect::onValueChanged)
            .op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
            .op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    }

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    void changed(Vec2 before);
    // Offsets along x, content units from the content's start, at which the strip rests with
    // an item's left edge in place; sorted. Empty without items or hidden content.
    std::vector<float> restingOffsets();
    float hiddenWidth();
    void settleAt(float offset);
    void moveHorizontallyTo(float p);
    bool settling_ = false;
    float settleTarget_ = 0;  // normalized
    Vec2 position_{0, 1};
    // What scene files set; taken over when the scroll view wakes.
    float hposField_ = 0;
    float vposField_ = 1;
};

}  // namespace canopy
