#pragma once
// Walks the player on the horizontal plane, without gravity, at the engine's fixed step. The
// input is the scene's Joystick (found once if not set; a hidden joystick holds the player
// still) or, when the scene has none, the keyboard's movement axes. Solid box colliders stop
// the player, who slides along them; the player's own colliders and triggers do not count.
//
// movementLocked stops walking but not looking; disabling the controller stops both.
//
// A scene move may leave the body above or below the floor it walks on (a raised serving spot);
// with `standHeight` set, walking eases the body back to that height at `settleSpeed`.
#include <cstdint>
#include <limits>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/world/joystick.h"

namespace canopy {

class FirstPersonController : public Component {
  public:
    bool movementLocked = false;
    float walkSpeed = 2.5f;        // metres per second at full deflection
    float lookSensitivity = 1.0f;  // multiplies the MouseLook on this object
    Ref<Joystick> joystick;
    // The body that collides: a box `radius` wide on each side and `height` tall, centred on the
    // transform plus `center`, its lowest `stepOffset` left out so the floor does not stop it.
    float radius = 0.3f;
    float height = 1.6f;
    float stepOffset = 0.3f;
    Vec3 center{0, 0, 0};
    int collisionMask = -1;  // layers that stop the player (-1: all)
    // The body's height (world y) when it stands on the floor; not a number: none.
    float standHeight = std::numeric_limits<float>::quiet_NaN();
    float settleSpeed = 1.5f;  // metres per second back to standHeight while walking

    // Moves by a horizontal world offset, as far as walls allow; returns the offset made.
    Vec3 move(Vec3 offset);
    // The movement input this step (-1..1 per axis: x strafe, y forward).
    Vec2 inputAxes() const;

    void SetMovementLocked(bool locked) { movementLocked = locked; }

    static void describe(Fields<FirstPersonController>& f) {
        f.field("movementLocked", &FirstPersonController::movementLocked)
            .field("walkSpeed", &FirstPersonController::walkSpeed)
            .field("lookSensitivity", &FirstPersonController::lookSensitivity)
            .field("joystick", &FirstPersonController::joystick)
            .field("radius", &FirstPersonController::radius)
            .field("height", &FirstPersonController::height)
            .field("stepOffset", &FirstPersonController::stepOffset)
            .field("center", &FirstPersonController::center)
            .field("collisionMask", &FirstPersonController::collisionMask)
            .field("standHeight", &FirstPersonController::standHeight)
            .field("settleSpeed", &FirstPersonController::settleSpeed)
            .op("SetMovementLocked", &FirstPersonController::SetMovementLocked);
    }

  protected:
    void fixedUpdate() override;

  private:
    // One step of easing the body towards standHeight.
    void settle(float dt);

    bool searchedJoystick_ = false;
};

}  // namespace canopy
