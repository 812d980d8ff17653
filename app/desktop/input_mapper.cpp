/*
 * Turns SDL events and polled key and stick state into the game's input: an Interact button, two
 * movement axes, look deltas and pointer touches. handle() takes the events one by one, while
 * beforeFrame() reads what is held once per frame and writes the axes. The captured state decides
 * the mouse's meaning: captured, it looks around and clicks at the screen's centre; free, it acts
 * as a finger on touch_. Interact can be held by key, mouse or pad, so those changes go through
 * setInteract(), and releaseAll() ends whatever is held.
 */
#include "desktop/input_mapper.h"

#include <algorithm>
#include <cmath>

#include "platform/device.h"
#include "platform/input.h"

namespace canopy::desktop {
namespace {

// Mouse, fingers and centre clicks share this one pointer id, so a press from any of them is ended
// by a release with the same id.
constexpr int kMousePointer = 0;
constexpr const char* kInteract = "Interact";
// Stick travel below this is a resting thumb.
constexpr float kDeadZone = 0.22f;
// Look speed of the right stick at full tilt, in look pixels per second (a mouse's worth).
constexpr float kPadLookPixelsPerSecond = 900.0f;

float stickValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL axes run from -32768 to 32767, so full negative tilt comes out just beyond -1; the min
    // below brings it back to 1 before the sign is applied.
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) < kDeadZone) return 0;
    // Rescaled past the dead zone, so a slight tilt is a slow walk, not a jump.
    const float sign = v < 0 ? -1.0f : 1.0f;
    // Half tilt, 0.5, gives (0.5 - 0.22) / 0.78, about 0.36, and the value starts from 0 at the
    // edge of the dead zone.
    return sign * std::min((std::abs(v) - kDeadZone) / (1 - kDeadZone), 1.0f);
}

}  // namespace

// Window points become drawable pixels here: at 2 pixels per point and a screen height of 1440, y
// = 100 becomes 1440 - 200 = 1240.
Vec2 InputMapper::toScreen(int x, int y, float pixelsPerPoint) const {
    // SDL counts from the top-left corner; the game's screen points from the bottom-left.
    return {static_cast<float>(x) * pixelsPerPoint,
            static_cast<float>(device().screenHeight) - static_cast<float>(y) * pixelsPerPoint};
}

InputMapper::~InputMapper() {
    // pads_ owns its open handles, so this has to run while SDL's controller subsystem is still
    // up.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void InputMapper::openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening a pad that is already open returns the same handle with one more reference. Closing
    // it here gives that reference back, and the map keeps one per pad.
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
}

void InputMapper::closePad(SDL_JoystickID id) {
    if (auto it = pads_.find(id); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // A pad removed with its button down must not leave Interact held; key and mouse keep
        // their share.
        setInteract(interactKey_, interactMouse_, false);
    }
}

// The button is down while at least one source holds it, so letting go of the key does not end a
// press the mouse still holds. Callers pass the current fields for the sources they are not
// changing.
void InputMapper::setInteract(bool key, bool mouse, bool pad) {
    interactKey_ = key;
    interactMouse_ = mouse;
    interactPad_ = pad;
    input().setButton(kInteract, key || mouse || pad);
}

void InputMapper::setCaptured(bool captured) {
    if (captured == captured_) return;
    // A press begun with the free pointer ends here, because once captured_ is set its button-up
    // takes the other branch in handle().
    if (captured) releaseAll();
    captured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    // After this the mouse-up follows the free-pointer path, which never touches interactMouse_,
    // so a held mouse Interact would stick. Key and pad still report their own releases.
    if (!captured) setInteract(interactKey_, false, interactPad_);
}

void InputMapper::releaseAll() {
    touch_.releaseAll();
    centreClick_ = false;
    setInteract(false, false, false);
}

void InputMapper::handle(const SDL_Event& e, float pixelsPerPoint) {
    InputState& in = input();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // The arrow keys step a strip of cards in view (repeating while held).
            if (down && (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT) &&
                touch_.stepStrip(e.key.keysym.sym == SDLK_RIGHT ? 1 : -1))
                break;
            // Repeats stop here, after the strip has had its chance at them; otherwise holding the
            // FreePointer key would flip the capture again and again.
            if (e.key.repeat) break;
            const Binding key{e.key.keysym.scancode, 0};
            if (e.key.keysym.sym == SDLK_ESCAPE) {
                if (down && onEscape) onEscape();
                break;
            }
            if (e.key.keysym.sym == SDLK_F11) {
                if (down && onFullscreen) onFullscreen();
                break;
            }
            if (e.key.keysym.sym == SDLK_AC_BACK) {
                // A device's own back key (Android's) is the game's back key.
                in.setButton(kDeviceBackButton, down);
                break;
            }
            if (settings_.matches(Action::Interact, key))
                setInteract(down, interactMouse_, interactPad_);
            // The key switches both ways, whereas a mouse button bound to FreePointer can only
            // free the pointer, since bindings are not consulted for a free mouse.
            if (down && settings_.matches(Action::FreePointer, key)) setCaptured(!captured_);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events; the finger cases below handle those, so
            // taking them here would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Binding button{SDL_SCANCODE_UNKNOWN, e.button.button};
            if (captured_) {
                // The aiming dot is the pointer: over a HUD control the click is the control's.
                const Vec2 centre{static_cast<float>(device().screenWidth) * 0.5f,
                                  static_cast<float>(device().screenHeight) * 0.5f};
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // A left press while the mouse already holds Interact is not turned into a
                    // click, so that hold is not mixed up with one on a control.
                    if (down && !interactMouse_ && touch_.controlAt(centre)) {
                        centreClick_ = true;
                        touch_.press(kMousePointer, centre);
                        break;
                    }
                    // The release follows the press, not what is now under the dot: if the view or
                    // HUD changed in between, the control still gets its release and Interact is
                    // left alone.
                    if (!down && centreClick_) {
                        centreClick_ = false;
                        touch_.release(kMousePointer, centre);
                        break;
                    }
                }
                if (settings_.matches(Action::Interact, button))
                    setInteract(interactKey_, down, interactPad_);
                if (down && settings_.matches(Action::FreePointer, button)) setCaptured(false);
                break;
            }
            // With the pointer free the left button is the finger on the screen.
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 at = toScreen(e.button.x, e.button.y, pixelsPerPoint);
            if (down)
                touch_.press(kMousePointer, at);
            else
                touch_.release(kMousePointer, at);
            hovered_ = Ref<GameObject>(down ? nullptr : touch_.controlObjectAt(at));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad `which` is a device index, but for a removed one it is the instance
            // id, the key of pads_.
            openPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    setInteract(interactKey_, interactMouse_, down);
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                case SDL_CONTROLLER_BUTTON_B:
                    if (down && onEscape) onEscape();
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (captured_) {
                const float k = pixelsPerPoint * settings_.mouseSensitivity;
                const float invert = settings_.invertMouse ? -1.0f : 1.0f;
                // SDL's yrel grows downwards and look y upwards, hence the minus: 10 down at k = 2
                // gives -20, or +20 when inverted. Frame time plays no part, as the event already
                // carries a distance.
                in.addLookDelta({static_cast<float>(e.motion.xrel) * k,
                                 -invert * static_cast<float>(e.motion.yrel) * k});
            } else {
                const Vec2 at = toScreen(e.motion.x, e.motion.y, pixelsPerPoint);
                touch_.move(kMousePointer, at);
                hovered_ = Ref<GameObject>(touch_.controlObjectAt(at));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A touch screen: the first finger acts as the free pointer.
            if (captured_) break;
            // Finger positions are fractions of the window from its top, so y = 0.25 on a height
            // of 1440 lands at 1080 from the bottom.
            const Vec2 at{e.tfinger.x * static_cast<float>(device().screenWidth),
                          (1 - e.tfinger.y) * static_cast<float>(device().screenHeight)};
            if (e.type == SDL_FINGERDOWN)
                touch_.press(kMousePointer, at);
            else if (e.type == SDL_FINGERMOTION)
                touch_.move(kMousePointer, at);
            else
                touch_.release(kMousePointer, at);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (captured_) break;
            // Where the pointer was when the wheel turned.
            const Vec2 at = toScreen(e.wheel.mouseX, e.wheel.mouseY, pixelsPerPoint);
            touch_.scroll(at, {-static_cast<float>(e.wheel.x) * 40.0f,
                               -static_cast<float>(e.wheel.y) * 40.0f});
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Both calls are needed: setCaptured(false) returns at once if the pointer is
                // already free, and otherwise drops only the mouse's Interact. Releases that
                // happen in another window may never arrive here.
                setCaptured(false);
                releaseAll();
            }
            break;
        default:
            break;
    }
}

void InputMapper::beforeFrame(float delta) {
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    const auto held = [&](Action a) {
        for (const Binding& b : settings_.bindings[static_cast<size_t>(a)]) {
            // The array is indexed by scancode and holds `count` entries, so the range check comes
            // before the read.
            if (b.key != SDL_SCANCODE_UNKNOWN && b.key < count && keys[b.key]) return true;
            // Mouse buttons count as held only while captured, since a free left button is a
            // touch. The check above 0 keeps SDL_BUTTON from shifting by a negative amount.
            if (b.mouseButton > 0 && captured_ &&
                (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(b.mouseButton)))
                return true;
        }
        return false;
    };
    float x = 0, y = 0;
    if (held(Action::Left)) x -= 1;
    if (held(Action::Right)) x += 1;
    if (held(Action::Forward)) y += 1;
    if (held(Action::Back)) y -= 1;
    Vec2 look{0, 0};
    for (auto& [id, pad] : pads_) {
        x += stickValue(pad, SDL_CONTROLLER_AXIS_LEFTX);
        // SDL's stick y is positive downwards, so it is subtracted to make forward positive.
        y -= stickValue(pad, SDL_CONTROLLER_AXIS_LEFTY);
        look.x += stickValue(pad, SDL_CONTROLLER_AXIS_RIGHTX);
        look.y -= stickValue(pad, SDL_CONTROLLER_AXIS_RIGHTY);
    }
    // Keys and pads add up before the clamp: a key's 1 plus a stick's 0.6 gives 1, and opposite
    // keys cancel. Writing the axis even at 0 is what stops the movement after a release.
    input().setAxis("Horizontal", std::clamp(x, -1.0f, 1.0f));
    input().setAxis("Vertical", std::clamp(y, -1.0f, 1.0f));
    if (look != Vec2(0)) {
        // A stick gives a speed, so it is multiplied by the frame time: full tilt for 1/60 s at
        // sensitivity 1 is 15 pixels. look.y was already flipped above, so invert needs no extra
        // minus here.
        const float k = kPadLookPixelsPerSecond * delta * settings_.mouseSensitivity;
        const float invert = settings_.invertMouse ? -1.0f : 1.0f;
        input().addLookDelta({look.x * k, invert * look.y * k});
    }
}

}  // namespace canopy::desktop
