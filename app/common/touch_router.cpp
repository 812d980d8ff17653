#include "common/touch_router.h"

#include "platform/device.h"
#include "platform/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/world/joystick.h"

namespace canopy {
namespace {

Joystick* activeJoystick(Engine& engine) {
    for (Joystick* j : engine.findObjectsOfType<Joystick>())
        if (j->isActiveAndEnabled()) return j;
    return nullptr;
}

}  // namespace

bool TouchRouter::joystickTouch(Vec2& centre, Vec2& handle) const {
    if (stickPointer_ < 0) return false;
    Joystick* stick = activeJoystick(engine_);
    if (!stick) return false;
    centre = stickCentre_;
    handle = stickCentre_ + stick->handleOffset();
    return true;
}

void TouchRouter::press(int id, Vec2 at) {
    if (isDown(id)) return;
    down_[id] = at;
    InputState& in = input();
    in.pointerDown(id, at);
    Joystick* stick = activeJoystick(engine_);
    Graphic* top = ui_.raycast(at);
    bool onStickPicture = false;
    if (stick && top)
        for (GameObject* o = &top->gameObject(); o && !onStickPicture; o = o->parent())
            onStickPicture = o == &stick->gameObject();
    if (top && !onStickPicture) {
        // On the HUD: the UI takes it (one pointer at a time), the view does not turn.
        if (uiPointer_ < 0) {
            ui_.press(at);
            uiPointer_ = id;
        }
        in.capturePointer(id);
        return;
    }
    const float w = static_cast<float>(device().screenWidth);
    const float h = static_cast<float>(device().screenHeight);
    if (stick && stickPointer_ < 0 && (onStickPicture || (at.x < w * 0.4f && at.y < h * 0.55f))) {
        // The stick's own spot when it has one on the HUD, else where the thumb went down.
        stickPointer_ = id;
        stickCentre_ = at;
        if (auto* rt = stick->gameObject().getComponent<RectTransform>())
            stickCentre_ = rt->screenRect().center();
        moveStick(*stick, at - stickCentre_);
        in.capturePointer(id);
    }
}

void TouchRouter::moveStick(Joystick& stick, Vec2 pixels) {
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

void TouchRouter::move(int id, Vec2 at) {
    auto it = down_.find(id);
    if (it == down_.end()) return;
    it->second = at;
    input().pointerMove(id, at);
    if (id == stickPointer_) {
        if (Joystick* stick = activeJoystick(engine_)) moveStick(*stick, at - stickCentre_);
    } else if (id == uiPointer_ && ui_.isPressed()) {
        ui_.move(at);
    }
}

void TouchRouter::release(int id, Vec2 at) {
    if (down_.erase(id) == 0) return;
    input().pointerUp(id, at);
    if (id == stickPointer_) {
        if (Joystick* stick = activeJoystick(engine_)) moveStick(*stick, Vec2(0));
        stickPointer_ = -1;
    }
    if (id == uiPointer_) {
        if (ui_.isPressed()) ui_.release(at);
        uiPointer_ = -1;
    }
}

bool TouchRouter::controlAt(Vec2 at) {
    return controlObjectAt(at) != nullptr;
}

GameObject* TouchRouter::controlObjectAt(Vec2 at) {
    Graphic* top = ui_.raycast(at);
    for (GameObject* o = top ? &top->gameObject() : nullptr; o; o = o->parent())
        if (auto* control = o->getComponent<Selectable>())
            return control->isInteractable() ? o : nullptr;
    return nullptr;
}

void TouchRouter::scroll(Vec2 at, Vec2 by) {
    for (Graphic* g : ui_.raycastAll(at)) {
        auto* view = g->gameObject().getComponentInParent<ScrollRect>();
        if (!view) continue;
        if (view->horizontal && !view->vertical) {
            // Sideways only: the wheel's own sideways turn, else its usual one (down: on).
            const float along = by.x != 0 ? by.x : -by.y;
            if (view->snapToItems) {
                if (along != 0) view->stepItems(along < 0 ? 1 : -1);
            } else {
                view->scrollBy({along, 0});
            }
            return;
        }
        view->scrollBy(by);
        return;
    }
}

bool TouchRouter::stepStrip(int n) {
    ScrollRect* best = nullptr;
    int bestDepth = -1;
    for (ScrollRect* view : engine_.findObjectsOfType<ScrollRect>()) {
        if (!view->isActiveAndEnabled() || !view->horizontal) continue;
        // Only one the player sees: the UI's topmost thing at its middle is inside it.
        Graphic* top = ui_.raycast(view->view().screenRect().center());
        if (!top || top->gameObject().getComponentInParent<ScrollRect>() != view) continue;
        int depth = 0;
        for (GameObject* o = view->gameObject().parent(); o; o = o->parent()) ++depth;
        if (depth > bestDepth) best = view, bestDepth = depth;
    }
    return best && best->stepItems(n);
}

void TouchRouter::releaseAll() {
    while (!down_.empty()) {
        const auto [id, at] = *down_.begin();
        release(id, at);
    }
}

}  // namespace canopy
