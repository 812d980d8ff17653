#pragma once
// Routes screen pointers (the mouse, fingers) to the game as a phone's touch screen would: a
// press on the UI goes to the UI (buttons, sliders, scroll views), a press at the bottom left
// (or on the joystick's own picture) drives the on-screen joystick, and any other press is a
// free pointer the look area turns the view with. Several pointers at once each keep their
// role: a thumb on the stick and another finger looking around.
#include <map>
#include <optional>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ui/ui_input.h"

namespace canopy {

class Joystick;

class TouchRouter {
  public:
    explicit TouchRouter(Engine& engine) : engine_(engine), ui_(engine) {}

    // Screen points, counted from the bottom-left corner; `id` tells pointers apart.
    void press(int id, Vec2 at);
    void move(int id, Vec2 at);
    void release(int id, Vec2 at);
    // Lifts every pointer where it last was (focus lost, pointer captured).
    void releaseAll();
    // Fingers are broader than the mouse: a finger pressed just beside a smaller button (within
    // half of `pixels` of it in each direction, over nothing else of the UI) presses it as if
    // the button were `pixels` wide and high, and the finger's moves and release go with it.
    // 0 (the default) leaves every press where it is.
    void setMinimumTarget(float pixels) { minimumTarget_ = pixels; }
    void pressFinger(int id, Vec2 at);
    bool isDown(int id) const { return down_.count(id) != 0; }
    // Whether the UI takes a press at this point (the rest is the view's).
    bool uiAt(Vec2 at) { return ui_.raycast(at) != nullptr; }
    // Where the joystick's stick is drawn while a pointer drives it: centre and handle, pixels.
    bool joystickTouch(Vec2& centre, Vec2& handle) const;
    // Whether a control the player can use (a button, a slider) is the topmost thing of the UI
    // at this point.
    bool controlAt(Vec2 at);
    // The object of that control, or null.
    GameObject* controlObjectAt(Vec2 at);
    // The wheel: scrolls the scroll view under the point by `by` points (y down, as the wheel
    // turns towards the player). A strip that scrolls only sideways takes either wheel; one that
    // snaps to its cards moves a card a notch.
    void scroll(Vec2 at, Vec2 by);
    // Arrow keys: the topmost strip in view that is not covered steps `n` cards (or half its
    // view) sideways; false when there is none or it is at that end.
    bool stepStrip(int n);

  private:
    void moveStick(Joystick& stick, Vec2 pixels);
    void lift(int id, Vec2 at);
    // Where a finger at `at` meets a small button beside it, when it does.
    std::optional<Vec2> nearbyTarget(Vec2 at);

    Engine& engine_;
    UiInput ui_;
    std::map<int, Vec2> down_;  // pointer id -> last position
    int stickPointer_ = -1;
    int uiPointer_ = -1;
    Vec2 stickCentre_{0, 0};
    float minimumTarget_ = 0;
    std::map<int, Vec2> shift_;  // finger id -> from where it is to the button it pressed
};

}  // namespace canopy
