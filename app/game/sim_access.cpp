/*
 * Acts on a running engine as a player would: presses objects through pointer events, reads their
 * text, turns the view to a target and feeds held input into frames. Presses and aiming take
 * effect at once and answer with an Outcome. InputDriver works with a delay instead: its setters
 * and turn only store values, which reach the game when beforeFrame runs.
 */
#include "game/sim_access.h"

#include <cmath>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/joystick.h"
#include "platform/world/look_area.h"
#include "platform/world/mouse_look.h"

namespace canopy::sim {
namespace {

// Searches depth first in list order and returns the first match; an inactive object hides its
// whole subtree.
GameObject* findActiveTagged(const std::vector<GameObject*>& objects, std::string_view tag) {
    for (GameObject* o : objects) {
        if (!o->activeInHierarchy()) continue;
        if (o->compareTag(tag)) return o;
        std::vector<GameObject*> kids;
        for (auto& c : o->children()) kids.push_back(c.get());
        if (GameObject* found = findActiveTagged(kids, tag)) return found;
    }
    return nullptr;
}

constexpr float kDegrees = 57.29577951308232f;

}  // namespace

namespace {

// The nearest object from `o` upwards with active components that take `kind`, as a pointer
// event bubbles up to its handler; those components.
std::vector<PointerHandler*> handlersFor(GameObject& o, int kind) {
    for (GameObject* at = &o; at; at = at->parent()) {
        std::vector<PointerHandler*> found;
        for (auto& c : at->components()) {
            if (c->isDestroying() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (h->pointerKinds() & kind))
                found.push_back(h);
        }
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace

Outcome pressButton(Engine& engine, GameObject& object) {
    Button* button = object.getComponent<Button>();
    // Without a Button, a Click handler on the object or an ancestor is enough, since the click
    // would bubble up to it.
    if (!button && handlersFor(object, PointerHandler::Click).empty()) return {false, "no button"};
    if (!object.activeInHierarchy()) return {false, "not active"};
    // Read before any event goes out, so a handler that disables the button does not turn this
    // press into "not interactable".
    const bool usable = !button || button->isInteractable();
    if (object.getComponent<RectTransform>()) {
        // A UI element: a tap at the centre of its rectangle through the screen hit test, so
        // whatever covers it takes the tap instead.
        UiInput ui(engine);
        if (!ui.tap(object)) return {false, "covered by another element"};
        return {usable, usable ? "clicked" : "not interactable"};
    }
    // Not on a canvas: press, release and click go straight to the object's nearest handlers.
    PointerData at;
    // Each event looks up its own handlers: Down may land on the object and Click on an ancestor,
    // and a component disabled by an earlier event gets no later one.
    for (auto* h : handlersFor(object, PointerHandler::Down)) h->pointerDown(at);
    for (auto* h : handlersFor(object, PointerHandler::Up)) h->pointerUp(at);
    for (auto* h : handlersFor(object, PointerHandler::Click)) h->pointerClick(at);
    return {usable, usable ? "clicked" : "not interactable"};
}

std::optional<std::string> textOf(const GameObject& object) {
    if (const Text* text = object.getComponent<Text>()) return text->text;
    return std::nullopt;
}

Outcome aimAt(Engine& engine, GameObject& target) {
    GameObject* camera = findActiveTagged(engine.roots(), "MainCamera");
    if (!camera) return {false, "no active object tagged MainCamera"};
    Vec3 d = target.transform().position() - camera->transform().position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Only a target at the same point has no direction; one straight above passes, with flat 0 and
    // pitch -90.
    if (flat < 1e-6f && std::fabs(d.y) < 1e-6f) return {false, "target is at the camera"};
    float yaw = std::atan2(d.x, d.z) * kDegrees;
    // Positive pitch looks down, hence the minus: an offset of (1, 0, 1) gives yaw 45 and pitch 0,
    // (0, 1, 1) gives yaw 0 and pitch -45.
    float pitch = -std::atan2(d.y, flat) * kDegrees;
    if (GameObject* body = camera->parent()) {
        // The parent takes the yaw alone and stays upright; the camera tilts relative to it.
        body->transform().setEulerAngles(Vec3(0, yaw, 0));
        camera->transform().setLocalEulerAngles(Vec3(pitch, 0, 0));
    } else {
        camera->transform().setEulerAngles(Vec3(pitch, yaw, 0));
    }
    return {true, "aimed"};
}

void InputDriver::setInteract(bool down) {
    interact_ = down;
}

void InputDriver::setMove(float x, float z) {
    moveX_ = x;
    moveZ_ = z;
}

std::string InputDriver::turn(float yawDegrees, float pitchDegrees) {
    // Degrees become the look motion in pixels that the player's MouseLook turns by that much.
    auto* look = engine_.findObjectOfType<MouseLook>();
    if (!look) return "no active MouseLook in the scene";
    float scale = 1.0f;
    if (auto* fps = look->gameObject().getComponentInParent<FirstPersonController>())
        scale *= fps->lookSensitivity;
    LookArea* area = look->lookArea.get();
    if (!area) area = engine_.findObjectOfType<LookArea>(true);
    if (area) scale *= area->sensitivity;
    // Each of these is a divisor below.
    if (scale == 0 || look->xSensitivity == 0 || look->ySensitivity == 0)
        return "the look does not move";
    // Calls before the same frame add up. With xSensitivity 2, lookSensitivity 0.5 and an area
    // sensitivity of 2, scale is 1 and 10 degrees become 5 pixels.
    lookPixels_.x += yawDegrees / (look->xSensitivity * scale);
    lookPixels_.y += -pitchDegrees / (look->ySensitivity * scale);
    return {};
}

void InputDriver::beforeFrame() {
    InputState& in = input();
    in.setButton("Interact", interact_);
    // The on-screen stick when the scene has one, else the movement keys.
    if (auto* stick = engine_.findObjectOfType<Joystick>(true)) {
        stick->setAxes(moveX_, moveZ_);
    } else {
        in.setAxis("Horizontal", moveX_);
        in.setAxis("Vertical", moveZ_);
    }
    if (lookPixels_ != Vec2(0)) in.addLookDelta(lookPixels_);
    // Look motion is spent once, while the button and stick values stay and are sent again next
    // frame.
    lookPixels_ = Vec2(0);
}

}  // namespace canopy::sim
