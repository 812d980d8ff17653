#pragma once
// A perspective camera looking along its object's +z. Screen points are pixels of the device
// screen (origin bottom-left, y up); viewport points run 0..1 the same way.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/world/ray.h"

namespace canopy {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees (widened on a portrait screen)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in rising depth order
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The first active, enabled camera on an object tagged "MainCamera", or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    float aspect() const;  // of the device screen
    glm::mat4 viewMatrix() const;
    // Clip space as OpenGL takes it (x right, y up, depth -1 at near to 1 at far).
    glm::mat4 projectionMatrix() const;

    Ray screenPointToRay(Vec2 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;
    // x, y in pixels; z the distance in front of the camera (negative: behind it).
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 worldToViewportPoint(Vec3 world) const;

    static void describe(Fields<Camera>& f) {
        f.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClipPlane", &Camera::nearClipPlane)
            .field("farClipPlane", &Camera::farClipPlane)
            .field("depth", &Camera::depth)
            .field("backgroundColor", &Camera::backgroundColor);
    }
};

}  // namespace canopy
