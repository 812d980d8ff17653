#include "platform/render/figure.h"

#include "platform/engine.h"

namespace canopy {

void Figure::update() {
    const float dt = engine().clock().deltaTime();
    const Vec3 at = transform().position();
    if (!placed_ || dt <= 0) {
        last_ = at;
        placed_ = true;
        return;
    }
    const float moved = glm::length(Vec3(at.x - last_.x, 0, at.z - last_.z));
    last_ = at;
    // A teleport (a respawn at the door) is not a stride.
    if (moved > 1.0f) return;
    // Smoothed, so a stop eases the stride out over a few frames.
    speed_ += (moved / dt - speed_) * std::min(1.0f, dt * 10);
    // One full cycle (two steps) per 1.3 m.
    phase_ += moved / 1.3f * 6.2831853f;
    if (phase_ > 6283.1853f) phase_ -= 6283.1853f;
}

}  // namespace canopy
