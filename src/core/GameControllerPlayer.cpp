// Locking the first-person player while a camera move or a panel runs.
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "platform/tween.h"
#include "platform/world/camera.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/joystick.h"
#include "platform/world/mouse_look.h"

namespace canopy {

namespace {
// Splits the target's view in two: the body takes the turn it is given and the camera child takes
// only the pitch. For target angles (20, 90, 0), SetCameraposition turns the body to (0, 90, 0)
// and the camera to (20, 0, 0) locally, both over one second like the move.
void moveAndTurn(GameObject& body, GameObject& target, Vec3 bodyTurn) {
    tween::move(body, target.transform().position(), 1.0f);
    tween::rotate(body, bodyTurn, 1.0f);
    if (Transform* camera = body.transform().child(0))
        tween::rotateLocal(camera->gameObject(), {target.transform().eulerAngles().x, 0, 0}, 1.0f);
}
}  // namespace

void GameController::SetCameraposition(GameObject& target) {
    GameObject* ray = lookRayBody();
    // Rebinds the player to the look-ray body, so the later unlock sets up the look on the body
    // that was moved.
    if (ray) player = Ref<GameObject>(ray);
    if (FirstPersonController* c = fps.get()) {
        c->movementLocked = true;
        c->setEnabled(false);
    }
    if (ray) setLookRayOn(false);
    if (GameObject* pick = hudPickUpButton()) pick->setActive(false);
    if (Joystick* j = joystick.get()) j->gameObject().setActive(false);
    if (GameObject* body = player.get())
        moveAndTurn(*body, target, {0, target.transform().eulerAngles().y, 0});
}

// Moves without locking anything and turns the body to zero whatever the target's yaw.
void GameController::SetCamerapositionforUpgrades(GameObject& target) {
    if (GameObject* body = player.get()) moveAndTurn(*body, target, {0, 0, 0});
}

void GameController::ActivePlayer1() {
    if (Camera* cam = Camera::main()) cam->fieldOfView = 60;
    FpsUnlockDelay();
    setLookRayOn(true);
}

void GameController::FpsUnlockDelay() {
    if (FirstPersonController* c = fps.get()) {
        c->movementLocked = false;
        c->setEnabled(true);
    }
    // The look comes back with the controller: placing the tutorial's first pot turns it off,
    // and this unlock is what ends that.
    if (MouseLook* look = ml.get()) {
        look->setEnabled(true);
        if (GameObject* body = player.get())
            if (Transform* camera = body->transform().child(0))
                look->Init(body->transform(), *camera);
    }
}

// There is one slot and one timer: a second call before the delay ends replaces the waiting action
// and starts the wait again.
void GameController::ActivePlayer(float delay, std::function<void()> x) {
    ActionAfterWater = std::move(x);
    cancelInvoke("Delay");
    invoke("Delay", delay, [this] { Delay(); });
}

void GameController::Delay() {
    FpsUnlockDelay();
    // The slot is emptied before the action runs, so an action that calls ActivePlayer again keeps
    // its new entry.
    if (auto action = std::exchange(ActionAfterWater, nullptr)) action();
}

// Enables the controller but leaves movementLocked as it was, unlike FpsUnlockDelay.
void GameController::OnPlayer() {
    if (FirstPersonController* c = fps.get()) c->setEnabled(true);
}

float GameController::GetJoystickHorizontalInput() const {
    const Joystick* j = joystick.get();
    return j ? j->Horizontal() : 0.0f;
}

float GameController::GetJoystickVerticalInput() const {
    const Joystick* j = joystick.get();
    return j ? j->Vertical() : 0.0f;
}

}  // namespace canopy
