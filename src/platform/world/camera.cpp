#include "platform/world/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/device.h"
#include "platform/engine.h"

namespace canopy {
namespace {
// Guard a degenerate field of view (0 or 180) from dividing by zero.
float halfHeightAtUnit(float fov) {
    const float f = std::clamp(fov, 0.01f, 179.0f);
    return std::tan(glm::radians(f) * 0.5f);
}
// On a screen narrower than it is tall the field of view widens until the view is as wide as
// a square screen's (up to 105 degrees tall): a fixed vertical angle would show a portrait
// player a sliver of the room.
float halfHeightFor(float fov, float aspect) {
    const float t = halfHeightAtUnit(fov);
    if (aspect >= 1.0f) return t;
    return std::min(t / aspect, std::max(t, halfHeightAtUnit(105.0f)));
}
Vec2 screenSize() {
    const DeviceInfo& d = device();
    return {static_cast<float>(std::max(d.screenWidth, 1)),
            static_cast<float>(std::max(d.screenHeight, 1))};
}
}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    // Asked many times a frame: walk the engine's list of cameras, copying nothing.
    for (const Ref<Component>& ref : e->componentsOfType<Camera>()) {
        Component* c = ref.get();
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return static_cast<Camera*>(c);
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (Engine* e = Engine::currentOrNull())
        for (Camera* c : e->findObjectsOfType<Camera>())
            if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

float Camera::aspect() const {
    const Vec2 s = screenSize();
    return s.x / s.y;
}

glm::mat4 Camera::viewMatrix() const {
    // World to camera space: the inverse of the camera's pose, without its scale.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) *
                           glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    const float t = halfHeightFor(fieldOfView, aspect());
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    glm::mat4 m(0.0f);
    // Camera space looks along +z; clip w is that depth.
    m[0][0] = 1.0f / (t * aspect());
    m[1][1] = 1.0f / t;
    m[2][2] = (f + n) / (f - n);
    m[3][2] = -2.0f * f * n / (f - n);
    m[2][3] = 1.0f;
    return m;
}

Ray Camera::viewportPointToRay(Vec2 viewport) const {
    const float t = halfHeightFor(fieldOfView, aspect());
    const Vec3 local((viewport.x * 2 - 1) * t * aspect(), (viewport.y * 2 - 1) * t, 1.0f);
    const Vec3 dir = glm::normalize(transform().rotation() * local);
    // Starts on the near plane, as a pick ray should.
    const float n = std::max(nearClipPlane, 0.0f);
    return Ray{transform().position() + transform().rotation() * (local * n), dir};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return viewportPointToRay(screen / screenSize());
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float t = halfHeightFor(fieldOfView, aspect());
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    return {(local.x / (z * t * aspect()) + 1) * 0.5f, (local.y / (z * t) + 1) * 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 v = worldToViewportPoint(world);
    const Vec2 s = screenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

}  // namespace canopy
