#include "platform/world/mouse_look.h"

#include <algorithm>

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
        b.setLocalRotation(glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) * b.localRotation());
    }
    if (pitchDelta != 0 && camera_.get() != body_.get()) {
        Transform& c = camera_->transform();
        const Vec3 e = c.localEulerAngles();
        float pitch = e.x > 180 ? e.x - 360 : e.x;
        pitch += pitchDelta;
        if (clampVerticalRotation) pitch = std::clamp(pitch, minimumX, maximumX);
        c.setLocalEulerAngles(Vec3(pitch, e.y, e.z));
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
    applyLook(d.x, d.y);
}

}  // namespace canopy
