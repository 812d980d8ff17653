/*
 * Turns the movement axes into a collision-checked horizontal displacement at each fixed step.
 * fixedUpdate flattens the transform's facing to the ground plane, scales it by input, speed and
 * time, and hands the offset to move, which advances in short steps probed against the physics
 * boxes. settle runs afterwards, so height is corrected only on steps with movement input, and
 * without a collision probe.
 */
#include "platform/world/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/world/box_collider.h"
#include "platform/world/joystick.h"
#include "platform/world/physics_system.h"

namespace canopy {

Vec2 FirstPersonController::inputAxes() const {
    if (joystick) return joystick->axes();
    Vec2 v = input().moveAxes();
    const float len = glm::length(v);
    // Only lengths above 1 are scaled down, so keys held diagonally, (1, 1), become about (0.71,
    // 0.71) and walk no faster than straight ahead, while partial deflection is kept.
    return len > 1.0f ? v / len : v;
}

Vec3 FirstPersonController::move(Vec3 offset) {
    offset.y = 0;
    // Infinity or NaN would otherwise reach the integer step count below, where the cast is
    // undefined.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.z)) return Vec3(0);
    const float length = glm::length(offset);
    if (length < 1e-7f) return Vec3(0);

    auto& physics = PhysicsSystem::of(engine());
    physics.sync();  // once; the probes below only read
    std::vector<BoxCollider*> own;
    gameObject().getComponentsInChildren(own, true);
    std::vector<int> ignore;
    for (auto* c : own) ignore.push_back(c->boxId());

    const float r = std::max(radius, 0.01f);
    // With height 1.6 and stepOffset 0.3 the probe is 1.3 tall and its centre is raised by 0.15,
    // so the top stays at +0.8 and the bottom rises from -0.8 to -0.5.
    const float bodyHeight = std::max(height - stepOffset, 0.01f);
    const uint32_t mask = static_cast<uint32_t>(collisionMask);
    auto blockers = [&](Vec3 at) {
        BoxShape probe;
        probe.centre = at + center + Vec3(0, stepOffset * 0.5f, 0);
        probe.halfExtents = Vec3(r, bodyHeight * 0.5f, r);
        std::vector<BoxCollider*> out = physics.overlapBox(probe, mask, false, ignore, false);
        // Pointer order means nothing in itself; the binary_search in `free` needs a sorted list.
        std::sort(out.begin(), out.end());
        return out;
    };
    // What the player already stands in does not hold it, so it can always walk out.
    const std::vector<BoxCollider*> already = blockers(transform().position());
    auto free = [&](Vec3 at) {
        for (BoxCollider* c : blockers(at))
            if (!std::binary_search(already.begin(), already.end(), c)) return false;
        return true;
    };

    // Steps of at most half the radius, so no wall thinner than that is walked through.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (r * 0.5f))));
    // At radius 0.3, a move of 0.5 gives ceil(0.5 / 0.15) = 4 steps of 0.125.
    const Vec3 step = offset / static_cast<float>(steps);
    const Vec3 start = transform().position();
    Vec3 at = start;
    for (int i = 0; i < steps; ++i) {
        if (free(at + step))
            at += step;
        else if (step.x != 0 && free(at + Vec3(step.x, 0, 0)))
            at.x += step.x;  // slide along
        else if (step.z != 0 && free(at + Vec3(0, 0, step.z)))
            at.z += step.z;
        else
            break;
    }
    transform().setPosition(at);
    return at - start;
}

void FirstPersonController::fixedUpdate() {
    if (!joystick && !searchedJoystick_) {
        searchedJoystick_ = true;
        joystick = Ref<Joystick>(engine().findObjectOfType<Joystick>(true));
    }
    if (movementLocked) return;
    const Vec2 axes = inputAxes();
    if (axes == Vec2(0)) return;
    Vec3 forward = transform().forward();
    Vec3 right = transform().right();
    forward.y = right.y = 0;
    if (glm::length(forward) > 1e-6f) forward = glm::normalize(forward);
    if (glm::length(right) > 1e-6f) right = glm::normalize(right);
    const float dt = engine().clock().fixedDeltaTime();
    move((forward * axes.y + right * axes.x) * walkSpeed * dt);
    settle(dt);
}

void FirstPersonController::settle(float dt) {
    if (!std::isfinite(standHeight)) return;
    Vec3 p = transform().position();
    const float gap = standHeight - p.y;
    if (gap == 0) return;
    const float most = std::max(settleSpeed, 0.0f) * dt;
    // The last stretch lands exactly on standHeight; adding `most` there would overshoot and swing
    // around it.
    p.y = std::abs(gap) <= most ? standHeight : p.y + std::copysign(most, gap);
    transform().setPosition(p);
}

}  // namespace canopy
