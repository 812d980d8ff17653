#pragma once
// Pointer press, release and click on a UI element as scene-bound events and code hooks. It
// takes drags only when a drag hook is set, so that inside a scroll view dragging still
// scrolls.
#include <functional>

#include "platform/component.h"
#include "platform/game_event.h"
#include "platform/reflect.h"
#include "platform/ui/pointer_handler.h"

namespace canopy {

class PointerEvents : public Component, public PointerHandler {
  public:
    GameEvent onPointerDown;
    GameEvent onPointerUp;
    GameEvent onPointerClick;
    std::function<void(const PointerData&)> downHook;
    std::function<void(const PointerData&)> upHook;
    std::function<void(const PointerData&)> clickHook;
    std::function<void(const PointerData&)> dragHook;

    int pointerKinds() const override { return Down | Up | Click | (dragHook ? Drag : 0); }
    void pointerDown(const PointerData& d) override {
        onPointerDown.invoke();
        if (downHook) downHook(d);
    }
    void pointerUp(const PointerData& d) override {
        onPointerUp.invoke();
        if (upHook) upHook(d);
    }
    void pointerClick(const PointerData& d) override {
        onPointerClick.invoke();
        if (clickHook) clickHook(d);
    }
    void pointerDrag(const PointerData& d) override {
        if (dragHook) dragHook(d);
    }

    static void describe(Fields<PointerEvents>& f) {
        f.field("onPointerDown", &PointerEvents::onPointerDown)
            .field("onPointerUp", &PointerEvents::onPointerUp)
            .field("onPointerClick", &PointerEvents::onPointerClick);
    }
};

}  // namespace canopy
