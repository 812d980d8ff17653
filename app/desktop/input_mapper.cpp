#include "desktop/input_mapper.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/world/joystick.h"
#include "services/RemoteConfigManager.h"

namespace canopy::desktop {
namespace {

constexpr int kMousePointer = 0;
constexpr const char* kInteract = "Interact";

Joystick* activeJoystick(Engine& engine) {
    for (Joystick* j : engine.findObjectsOfType<Joystick>())
        if (j->isActiveAndEnabled()) return j;
    return nullptr;
}

}  // namespace

Vec2 InputMapper::toScreen(int x, int y, float pixelsPerPoint) const {
    // SDL counts from the top-left corner; the game's screen points from the bottom-left.
    return {static_cast<float>(x) * pixelsPerPoint,
            static_cast<float>(device().screenHeight) - static_cast<float>(y) * pixelsPerPoint};
}

void InputMapper::setCaptured(bool captured) {
    if (captured == captured_) return;
    if (captured) releaseAll();
    captured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    if (!captured) {
        interactMouse_ = false;
        input().setButton(kInteract, interactKey_);
    }
}

void InputMapper::releaseAll() {
    if (mouseDown_) release(stickAt_);
    interactKey_ = interactMouse_ = false;
    input().setButton(kInteract, false);
}

void InputMapper::press(Vec2 at) {
    mouseDown_ = true;
    InputState& in = input();
    in.pointerDown(kMousePointer, at);
    Joystick* stick = activeJoystick(engine_);
    Graphic* top = ui_.raycast(at);
    bool onStickPicture = false;
    if (stick && top)
        for (GameObject* o = &top->gameObject(); o && !onStickPicture; o = o->parent())
            onStickPicture = o == &stick->gameObject();
    if (top && !onStickPicture) {
        // On the HUD: the UI takes it, the view does not turn.
        ui_.press(at);
        in.capturePointer(kMousePointer);
        return;
    }
    const float w = static_cast<float>(device().screenWidth);
    const float h = static_cast<float>(device().screenHeight);
    if (stick && (onStickPicture || (at.x < w * 0.4f && at.y < h * 0.55f))) {
        // The stick's own spot when it has one on the HUD, else where the thumb went down.
        onStick_ = true;
        stickCentre_ = at;
        if (auto* rt = stick->gameObject().getComponent<RectTransform>())
            stickCentre_ = rt->screenRect().center();
        stickAt_ = at;
        moveStick(*stick, at - stickCentre_);
        in.capturePointer(kMousePointer);
    }
}

void InputMapper::moveStick(Joystick& stick, Vec2 pixels) {
    stick.setDrag(pixels);
    // The stick's handle picture (its first child) follows the thumb.
    GameObject* handle = stick.gameObject().child(0);
    RectTransform* rt = handle ? handle->getComponent<RectTransform>() : nullptr;
    Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    if (rt && canvas) {
        rt->anchoredPosition = stick.handleOffset() / canvas->effectiveScale();
        rt->sync();
    }
}

void InputMapper::drag(Vec2 at) {
    input().pointerMove(kMousePointer, at);
    stickAt_ = at;
    if (onStick_) {
        if (Joystick* stick = activeJoystick(engine_)) moveStick(*stick, at - stickCentre_);
    } else if (ui_.isPressed()) {
        ui_.move(at);
    }
}

void InputMapper::release(Vec2 at) {
    mouseDown_ = false;
    input().pointerUp(kMousePointer, at);
    if (onStick_) {
        if (Joystick* stick = activeJoystick(engine_)) moveStick(*stick, Vec2(0));
        onStick_ = false;
    }
    if (ui_.isPressed()) ui_.release(at);
}

bool InputMapper::joystickTouch(Vec2& centre, Vec2& handle) const {
    if (!onStick_) return false;
    Joystick* stick = activeJoystick(engine_);
    if (!stick) return false;
    centre = stickCentre_;
    handle = stickCentre_ + stick->handleOffset();
    return true;
}

void InputMapper::handle(const SDL_Event& e, float pixelsPerPoint) {
    InputState& in = input();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_e:
                    interactKey_ = down;
                    in.setButton(kInteract, interactKey_ || interactMouse_);
                    break;
                case SDLK_ESCAPE:
                    in.setButton(RemoteConfigManager::kBackKeyButton, down);
                    break;
                case SDLK_TAB:
                    if (down) setCaptured(!captured_);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (captured_) {
                interactMouse_ = down;
                in.setButton(kInteract, interactKey_ || interactMouse_);
                break;
            }
            const Vec2 at = toScreen(e.button.x, e.button.y, pixelsPerPoint);
            if (down && !mouseDown_)
                press(at);
            else if (!down && mouseDown_)
                release(at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (captured_) {
                in.addLookDelta({static_cast<float>(e.motion.xrel) * pixelsPerPoint,
                                 -static_cast<float>(e.motion.yrel) * pixelsPerPoint});
            } else if (mouseDown_) {
                drag(toScreen(e.motion.x, e.motion.y, pixelsPerPoint));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A touch screen: the first finger acts as the free pointer.
            if (captured_) break;
            const Vec2 at{e.tfinger.x * static_cast<float>(device().screenWidth),
                          (1 - e.tfinger.y) * static_cast<float>(device().screenHeight)};
            if (e.type == SDL_FINGERDOWN && !mouseDown_)
                press(at);
            else if (e.type == SDL_FINGERMOTION && mouseDown_)
                drag(at);
            else if (e.type == SDL_FINGERUP && mouseDown_)
                release(at);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (captured_) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const Vec2 at = toScreen(mx, my, pixelsPerPoint);
            for (Graphic* g : ui_.raycastAll(at)) {
                if (auto* scroll = g->gameObject().getComponentInParent<ScrollRect>()) {
                    scroll->scrollBy({-static_cast<float>(e.wheel.x) * 40.0f,
                                      -static_cast<float>(e.wheel.y) * 40.0f});
                    break;
                }
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                setCaptured(false);
                releaseAll();
            }
            break;
        default:
            break;
    }
}

void InputMapper::beforeFrame() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    float x = 0, y = 0;
    if (keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT]) x -= 1;
    if (keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]) x += 1;
    if (keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP]) y += 1;
    if (keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN]) y -= 1;
    input().setAxis("Horizontal", x);
    input().setAxis("Vertical", y);
}

}  // namespace canopy::desktop
