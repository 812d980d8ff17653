#pragma once
// Turns SDL events into the game's input, both ways a player expects:
// - mouse and keyboard, through the bindings of the settings: WASD or the arrow keys move (the
//   joystick's keyboard axes), Tab captures the pointer for mouse look (and frees it again), E or
//   the left button while captured is the interaction button "Interact" (held: its hold action);
//   Esc and F11 go to the client (panels and pause, full screen); a device's own back key
//   (Android's) stays the game's back key;
// - a game pad through SDL's game-controller API: the left stick walks, the right stick looks,
//   the south button is "Interact", Start and the east button act as Esc;
// - touch style, with the pointer free: a press on the UI goes to the UI (buttons, sliders,
//   scroll views), a press at the bottom left drives the on-screen joystick, and a drag on the
//   right half turns the view through the look area. The wheel scrolls a scroll view.
#include <SDL.h>

#include <functional>
#include <map>

#include "desktop/settings.h"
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
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // `pixelsPerPoint`: drawable pixels per window coordinate (HiDPI).
    void handle(const SDL_Event& event, float pixelsPerPoint);
    // Before each frame: movement keys and sticks into the axes, the right stick into the look.
    void beforeFrame(float delta);
    void setSettings(const DesktopSettings& settings) { settings_ = settings; }
    // Esc (and the pad's Start or east button), F11.
    std::function<void()> onEscape, onFullscreen;
    int gamepads() const { return static_cast<int>(pads_.size()); }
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
    void setInteract(bool key, bool mouse, bool pad);
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);

    Engine& engine_;
    SDL_Window* window_;
    UiInput ui_;
    bool captured_ = false;
    bool mouseDown_ = false;
    bool onStick_ = false;
    bool interactKey_ = false, interactMouse_ = false, interactPad_ = false;
    DesktopSettings settings_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    Vec2 stickCentre_{0, 0};
    Vec2 stickAt_{0, 0};
};

}  // namespace canopy::desktop
