#pragma once
// Turns SDL events into the game's input, both ways a player expects:
// - mouse and keyboard, through the bindings of the settings: WASD or the arrow keys move (the
//   joystick's keyboard axes), Tab captures the pointer for mouse look (and frees it again), E or
//   the left button while captured is the interaction button "Interact" (held: its hold action);
//   while captured, a click with the aiming dot on a HUD control presses that control instead;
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

#include "common/touch_router.h"
#include "desktop/settings.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace canopy::desktop {

class InputMapper {
  public:
    explicit InputMapper(Engine& engine) : touch_(engine) {}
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
    // The pointers as the touch screen routes them (the joystick under a drag).
    const TouchRouter& touch() const { return touch_; }
    // The control under the free pointer, as of its last move or click (hover looks).
    GameObject* hovered() const { return captured_ ? nullptr : hovered_.get(); }

  private:
    Vec2 toScreen(int x, int y, float pixelsPerPoint) const;
    void releaseAll();
    void setInteract(bool key, bool mouse, bool pad);
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);

    TouchRouter touch_;
    bool captured_ = false;
    bool interactKey_ = false, interactMouse_ = false, interactPad_ = false;
    // A captured pointer's click went to the control under the aiming dot, not to "Interact".
    bool centreClick_ = false;
    Ref<GameObject> hovered_;
    DesktopSettings settings_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace canopy::desktop
