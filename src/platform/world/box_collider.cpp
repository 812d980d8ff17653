/*
 * Builds the world-space box for a collider's current state and records what was last handed to
 * physics, so shapeChanged can spot a difference. The box is added on first enable and removed on
 * destroy.
 */
#include "platform/world/box_collider.h"

#include "platform/engine.h"
#include "platform/world/physics_system.h"

namespace canopy {

BoxShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    BoxShape s;
    s.centre = t.transformPoint(center);
    // The absolute value keeps extents non-negative under a mirrored scale: size 2 at scale -3
    // gives 3.
    s.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    s.rotation = t.rotation();
    s.layer = gameObject().layer();
    s.tag = gameObject().tag();
    s.isTrigger = isTrigger;
    s.enabled = isActiveAndEnabled() && !isDestroying();
    return s;
}

// Each value must be computed just as shapeChanged compares it, or an unchanged box would keep
// looking changed.
void BoxCollider::noteSynced() {
    syncedPose_ = transform().worldVersion();
    syncedCenter_ = center;
    syncedSize_ = size;
    syncedTrigger_ = isTrigger;
    syncedLayer_ = gameObject().layer();
    syncedEnabled_ = isActiveAndEnabled() && !isDestroying();
    syncedTag_ = gameObject().tag();
}

void BoxCollider::onEnable() {
    auto& physics = PhysicsSystem::of(engine());
    // The box stays while disabled (the sync marks it so), so trigger partners hear the exit.
    if (box_ < 0) {
        box_ = physics.add(*this);
        if (box_ >= 0) transform().watch();
    }
}

void BoxCollider::onDestroy() {
    if (box_ < 0) return;
    if (auto* physics = engine().system<PhysicsSystem>()) physics->remove(box_);
    transform().unwatch();
    box_ = -1;
}

}  // namespace canopy
