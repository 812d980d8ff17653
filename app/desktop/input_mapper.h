#pragma once
// Turns SDL events into the game's input, both ways a player expects:
// - mouse and keyboard: WASD or the arrow keys move (the joystick's keyboard axes), Tab captures
//   the pointer for mouse look (and frees it again), E or the left button while captured is the
//   interaction button "Interact" (held: its hold action), Esc is the device's back key;
// - touch style, with the pointer free: a press on the UI goes to the UI (buttons, sliders,
//   scroll views), a press at the bottom left drives the on-screen joystick, and a drag on the
//   right half turns the view through the look area. The wheel scrolls a scroll view.
#include <SDL.h>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui/ui_input.h"

namespace canopy {
class Joystick;
}

namespace canopy::desktop {

class InputMapper {
  public:
    InputMapper(Engine& engine, SDL_Window* window)
        : engine_(engine), window_(window), ui_(engine) {}

    // `pixelsPerPoint`: drawable pixels per window coordinate (HiDPI).
    void handle(const SDL_Event& event, float pixelsPerPoint);
    // Before each frame: movement keys into the axes.
    void beforeFrame();
    void setCaptured(bool captured);
    bool captured() const { return captured_; }
    // Where the joystick's stick is drawn, when a touch drives it: centre and handle, pixels.
    bool joystickTouch(Vec2& centre, Vec2& handle) const;

  private:
    Vec2 toScreen(int x, int y, float pixelsPerPoint) const;
    void press(Vec2 at);
    void drag(Vec2 at);
    void release(Vec2 at);
    void releaseAll();
    void moveStick(Joystick& stick, Vec2 pixels);

    Engine& engine_;
    SDL_Window* window_;
    UiInput ui_;
    bool captured_ = false;
    bool mouseDown_ = false;
    bool onStick_ = false;
    bool interactKey_ = false, interactMouse_ = false;
    Vec2 stickCentre_{0, 0};
    Vec2 stickAt_{0, 0};
};

}  // namespace canopy::desktop
