#pragma once
// Screen pointers into the UI, for the desktop client and the headless driver.
//
// A press finds the topmost raycast target under the point: only active, enabled graphics with
// raycastTarget on, in screen-space canvases, not under a canvas group that blocks no raycasts,
// and not clipped off by a scroll view. Higher canvas sorting order is on top; within a canvas,
// later in the hierarchy (later siblings, children over parents) is on top. From the graphic
// hit, each kind of event goes to the nearest object upwards whose active components take it:
//   press    pointerDown to the down handler;
//   release  pointerUp to the object that took the press, wherever the pointer is; pointerClick
//            when the release is over the same handler and no drag took over;
//   move     once the pointer has moved dragThreshold pixels while pressed, drags go to the
//            nearest drag handler (a scroll view around a button scrolls, and the button then
//            gets its release but no click).
// Screen points: origin bottom-left, y up, pixels of device().
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace canopy {

class UiInput {
  public:
    explicit UiInput(Engine& engine) : engine_(engine) {}

    float dragThreshold = 10;

    // Topmost first.
    std::vector<Graphic*> raycastAll(Vec2 screenPoint);
    Graphic* raycast(Vec2 screenPoint);

    void press(Vec2 screenPoint);
    void move(Vec2 screenPoint);
    void release(Vec2 screenPoint);
    void click(Vec2 screenPoint) {
        press(screenPoint);
        release(screenPoint);
    }
    // Taps the centre of the object's rectangle through the same hit test; true when the
    // topmost target there belongs to the object or its children (nothing covered it).
    bool tap(GameObject& object);

    bool isPressed() const { return pressed_; }
    GameObject* pressTarget() const { return press_.get(); }

  private:
    void refreshCanvases();
    GameObject* handlerFor(GameObject* from, int kind) const;
    void deliver(GameObject* target, int kind, const PointerData& data);

    Engine& engine_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    Vec2 pressPosition_{};
    Vec2 last_{};
};

}  // namespace canopy
