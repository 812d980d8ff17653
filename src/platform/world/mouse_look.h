#pragma once
// Turns the player: left-right motion turns the body about the vertical, up-down motion pitches
// the camera, kept within [minimumX, maximumX] degrees. Each step starts from the transforms as
// they are, so a camera flight that moved them is never undone; Init only names the two.
//
// The motion comes from the scene's LookArea (or, without one, the raw look motion of the
// input). Nothing turns while this component or the body's FirstPersonController is disabled.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/world/look_area.h"

namespace canopy {

class MouseLook : public Component {
  public:
    float xSensitivity = 0.15f;  // degrees per pixel
    float ySensitivity = 0.15f;
    bool clampVerticalRotation = true;
    float minimumX = -90.0f;
    float maximumX = 90.0f;
    Ref<LookArea> lookArea;

    // The body turned by yaw and the camera pitched. Without a call, the body is this object and
    // the camera its first child (or this object when it has none).
    void Init(Transform& body, Transform& camera);
    // Applies a motion in pixels (x right, y up).
    void applyLook(float dx, float dy);

    static void describe(Fields<MouseLook>& f) {
        f.field("xSensitivity", &MouseLook::xSensitivity)
            .field("ySensitivity", &MouseLook::ySensitivity)
            .field("clampVerticalRotation", &MouseLook::clampVerticalRotation)
            .field("minimumX", &MouseLook::minimumX)
            .field("maximumX", &MouseLook::maximumX)
            .field("lookArea", &MouseLook::lookArea);
    }

  protected:
    void start() override;
    void update() override;

  private:
    Ref<GameObject> body_;
    Ref<GameObject> camera_;
    bool searchedLookArea_ = false;
};

}  // namespace canopy
