/*
 * Turns markers and texts towards the view each frame. A marker takes its camera from the game
 * controller and skips frames in which nothing it depends on changed; a text uses its own camera
 * or else the main one, and turns every frame.
 */
#include "core/GameController.h"
#include "platform/engine.h"
#include "platform/world/camera.h"
#include "ui/BillboardBar.h"
#include "ui/TextInversion.h"

namespace canopy {

void BillboardBar::takeCamera() {
    if (GameController* gm = GameController::Instance()) m_Camera = gm->PlayerUiCamera;
}

void BillboardBar::update() {
    if (!m_Camera) takeCamera();
    Camera* cam = m_Camera.get();
    if (!cam) return;
    const Transform& eye = cam->transform();
    const float delta = engine().clock().deltaTime();
    // Neither the camera nor this marker (or its parents) moved since the last turn: turning
    // again would give the same rotation.
    const Turned now{cam, eye.worldVersion(), transform().worldVersion(), delta, useOnCustomer};
    if (turned_ && *turned_ == now) return;
    if (useOnCustomer) {
        // With a delta of 0 the scaled vector has no direction, so the plain up vector stands in.
        const Vec3 up = eye.up() * delta;
        transform().setRotation(lookRotation(eye.forward(), glm::length(up) > 0 ? up : eye.up()));
    } else {
        transform().lookAt(eye.position());
        // Only the heading is kept: angles of (20, 135, 5) become (0, 135, 0).
        const Vec3 angles = transform().eulerAngles();
        transform().setEulerAngles({0, angles.y, 0});
    }
    // The marker's version is read again because the turn itself can change it; storing the
    // earlier one could defeat the comparison in the next frame.
    turned_ = Turned{cam, eye.worldVersion(), transform().worldVersion(), delta, useOnCustomer};
}

void TextInversion::update() {
    Camera* c = cam ? cam.get() : Camera::main();
    if (!c) return;
    const Vec3 away = transform().position() - c->transform().position();
    // At the camera's own position there is no direction to face, so the last rotation stays.
    if (glm::length(away) <= 0) return;
    transform().setRotation(lookRotation(away));
}

}  // namespace canopy
