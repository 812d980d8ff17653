#include "platform/world/mouse_look.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/look_area.h"

namespace canopy {

void MouseLook::Init(Transform& body, Transform& camera) {
    body_ = Ref<GameObject>(body.gameObject());
    camera_ = Ref<GameObject>(camera.gameObject());
}

void MouseLook::start() {
    // An earlier Init() takes precedence over the default pair.
    if (body_) return;
    GameObject* cam = gameObject().child(0);
    Init(transform(), cam ? cam->transform() : transform());
}

void MouseLook::applyLook(float dx, float dy) {
    if (!body_ || !camera_) return;
    float scale = 1.0f;
    if (auto* fps = body_->getComponent<FirstPersonController>()) scale = fps->lookSensitivity;
    const float yaw = dx * xSensitivity * scale;
    const float pitchDelta = -dy * ySensitivity * scale;  // moving up looks up: negative pitch
    if (yaw != 0) {
        Transform& b = body_->transform();
        // Multiplying on the left turns about the parent's vertical axis, so a tilted body does
        // not turn about its own tilted one.
        b.setLocalRotation(glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) * b.localRotation());
    }
    // When one object is both body and camera, it gets the yaw only.
    if (pitchDelta != 0 && camera_.get() != body_.get()) {
        // Pitch read from where the camera looks, not from Euler angles, which fold over at
        // straight up and down; turning about its own x axis keeps whatever yaw it has.
        Transform& c = camera_->transform();
        const Vec3 f = c.localRotation() * Vec3(0, 0, 1);
        // A forward y of 0.5 gives asin(-0.5), a pitch of -30 degrees. The clamp matters because
        // rounding can push the value just past 1, where asin returns NaN.
        const float pitch = glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f)));
        float target = pitch + pitchDelta;
        if (clampVerticalRotation) target = std::clamp(target, minimumX, maximumX);
        // At pitch -85 a pitchDelta of -10 aims at -95, is clamped to -90 and leaves a turn of -5.
        const float turn = target - pitch;
        if (turn != 0) {
            c.setLocalRotation(c.localRotation() *
                               glm::angleAxis(glm::radians(turn), Vec3(1, 0, 0)));
        }
    }
}

void MouseLook::update() {
    if (!body_) return;
    if (auto* fps = body_->getComponent<FirstPersonController>();
        fps && !fps->isActiveAndEnabled()) {
        return;
    }
    if (!lookArea && !searchedLookArea_) {
        searchedLookArea_ = true;
        lookArea = Ref<LookArea>(engine().findObjectOfType<LookArea>(true));
    }
    const Vec2 d = lookArea ? lookArea->delta() : input().lookDelta();
    // A frozen game (the pause panel, an ad) keeps its view still.
    if (engine().clock().timeScale() == 0) return;
    applyLook(d.x, d.y);
}

}  // namespace canopy
