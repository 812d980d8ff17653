#pragma once
// What a UI component answers when screen pointers reach it through UiInput. Any component may
// implement it (a button tint, a joystick); UiInput looks for the nearest object, from the one
// hit upwards, whose active components handle the kind of event.
#include "platform/math.h"

namespace canopy {

struct PointerData {
    Vec2 position{};       // screen point now
    Vec2 pressPosition{};  // where the press began
    Vec2 delta{};          // movement since the last event
};

class PointerHandler {
  public:
    enum Kind { Down = 1, Up = 2, Click = 4, Drag = 8 };
    virtual ~PointerHandler() = default;
    // The kinds this component takes, as a mask of Kind.
    virtual int pointerKinds() const = 0;
    virtual void pointerDown(const PointerData&) {}
    virtual void pointerUp(const PointerData&) {}
    virtual void pointerClick(const PointerData&) {}
    virtual void pointerDrag(const PointerData&) {}
    // The pointer that dragged it was lifted (to handlers of Drag).
    virtual void pointerDragEnd(const PointerData&) {}
};

}  // namespace canopy
