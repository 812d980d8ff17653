/*
 * Gives each pointer a role at the moment it goes down and keeps that role until it is lifted.
 * press() chooses by what lies under the point: the UI, the joystick, or neither, and move() and
 * lift() then act on the stored ids rather than on what is under the pointer now. down_ is the
 * record of live pointers, so a move or lift for an id not in it does nothing. Finger presses may
 * first be shifted onto a small button nearby, and that shift is applied to their later points
 * too. The wheel and strip functions keep no state here and query the UI afresh on each call.
 */
#include "common/touch_router.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/ui/button.h"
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

// On false both outputs are left as they were. The handle comes from the stick's own offset, not
// from the pointer's position.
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
    // The graphic hit may be a child of the stick, such as its handle, so the walk goes up through
    // the parents.
    if (stick && top)
        for (GameObject* o = &top->gameObject(); o && !onStickPicture; o = o->parent())
            onStickPicture = o == &stick->gameObject();
    if (top && !onStickPicture) {
        // On the HUD: the UI takes it (one pointer at a time), the view does not turn.
        if (uiPointer_ < 0) {
            ui_.press(at);
            uiPointer_ = id;
        }
        // Captured even when another pointer already holds the UI: this one then presses nothing,
        // but is not left free either.
        in.capturePointer(id);
        return;
    }
    const float w = static_cast<float>(device().screenWidth);
    const float h = static_cast<float>(device().screenHeight);
    // On a 1000 by 500 screen the corner is x below 400 and y below 275, counted from the bottom.
    // A second pointer there while the stick is held stays free.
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
        // The offset is in screen pixels and the anchored position in canvas units: 60 pixels at
        // scale 2 become 30.
        rt->anchoredPosition = stick.handleOffset() / canvas->effectiveScale();
        rt->sync();
    }
}

std::optional<Vec2> TouchRouter::nearbyTarget(Vec2 at) {
    if (minimumTarget_ <= 0 || ui_.raycast(at)) return std::nullopt;
    std::optional<Vec2> best;
    float bestDistance = 0;
    for (Button* b : engine_.findObjectsOfType<Button>()) {
        auto* rt = b->isInteractable() ? b->gameObject().getComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const Rect r = rt->screenRect();
        // With a minimum of 48, a button 30 wide gains 9 on either side; one of 48 or more gains
        // nothing.
        const Vec2 grow{std::max(0.0f, (minimumTarget_ - r.width) / 2),
                        std::max(0.0f, (minimumTarget_ - r.height) / 2)};
        if (at.x < r.x - grow.x || at.x > r.x + r.width + grow.x || at.y < r.y - grow.y ||
            at.y > r.y + r.height + grow.y)
            continue;
        // The nearest point of the button, a hair inside it, where it is the UI on top.
        const Vec2 on{std::clamp(at.x, r.x + 1, std::max(r.x + 1, r.x + r.width - 1)),
                      std::clamp(at.y, r.y + 1, std::max(r.y + 1, r.y + r.height - 1))};
        const float distance = glm::length(on - at);
        if (best && distance >= bestDistance) continue;
        // A button covered at that point is passed over. The hit may be a label inside the button,
        // hence the walk up.
        Graphic* top = ui_.raycast(on);
        bool mine = false;
        for (GameObject* o = top ? &top->gameObject() : nullptr; o && !mine; o = o->parent())
            mine = o == &b->gameObject();
        if (!mine) continue;
        best = on;
        bestDistance = distance;
    }
    return best;
}

void TouchRouter::pressFinger(int id, Vec2 at) {
    if (isDown(id)) return;
    shift_.erase(id);
    if (std::optional<Vec2> on = nearbyTarget(at)) {
        // A finger at (100, 50) moved onto (108, 50) keeps the shift (8, 0), so its later move to
        // (110, 50) counts as (118, 50).
        shift_[id] = *on - at;
        at = *on;
    }
    press(id, at);
}

void TouchRouter::move(int id, Vec2 at) {
    auto it = down_.find(id);
    if (it == down_.end()) return;
    if (auto shift = shift_.find(id); shift != shift_.end()) at = at + shift->second;
    it->second = at;
    input().pointerMove(id, at);
    if (id == stickPointer_) {
        // If the active stick vanishes during a drag, the sticks are centred, yet the pointer
        // keeps its role until it is lifted.
        if (Joystick* stick = activeJoystick(engine_))
            moveStick(*stick, at - stickCentre_);
        else
            for (Joystick* hidden : engine_.findObjectsOfType<Joystick>(true))
                moveStick(*hidden, Vec2(0));
    } else if (id == uiPointer_ && ui_.isPressed()) {
        ui_.move(at);
    }
}

void TouchRouter::release(int id, Vec2 at) {
    if (auto shift = shift_.find(id); shift != shift_.end()) {
        at = at + shift->second;
        shift_.erase(shift);
    }
    lift(id, at);
}

void TouchRouter::lift(int id, Vec2 at) {
    if (down_.erase(id) == 0) return;
    input().pointerUp(id, at);
    if (id == stickPointer_) {
        // Every stick back to its rest, the active one and one hidden under the thumb alike
        // (its knob would otherwise show pushed over when it comes back).
        for (Joystick* stick : engine_.findObjectsOfType<Joystick>(true))
            moveStick(*stick, Vec2(0));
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
    // The first Selectable on the way up decides: if it is disabled the answer is null, even
    // inside a usable one.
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
                // Only the sign counts: by (0, 3) gives along -3 and steps one card on.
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
        // The most deeply nested strip wins, and on equal depth the first found stays.
        if (depth > bestDepth) best = view, bestDepth = depth;
    }
    return best && best->stepItems(n);
}

void TouchRouter::releaseAll() {
    while (!down_.empty()) {
        // Copied, because lift() erases the map entry these values come from; that erasure also
        // ends the loop.
        const auto [id, at] = *down_.begin();
        shift_.erase(id);
        lift(id, at);  // where it last was, its shift already in
    }
}

}  // namespace canopy
