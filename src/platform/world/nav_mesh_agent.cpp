/*
 * Mirrors a component's goal into a crowd agent and copies that agent's position back to the
 * transform. NavigationSystem drives it: attach joins the crowd, beforeStep pushes in outside
 * changes, and afterStep takes out the result. hasGoal_ says a destination is wanted, goalSent_
 * that the crowd is working on it. Stopping, or coming within the stopping distance, keeps the
 * goal but clears goalSent_, and heldRemaining_ then answers distance queries. Crowd positions lie
 * on the mesh, so baseOffset is subtracted on the way in and added on the way out.
 */
#include "platform/world/nav_mesh_agent.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/world/navigation_system.h"

namespace canopy {
namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
// Code moved the transform when it is further than this from where the agent left it.
constexpr float kMovedByCode = 1e-3f;
}  // namespace

void NavMeshAgent::onEnable() {
    NavigationSystem::of(engine()).add(*this);
}

void NavMeshAgent::onDisable() {
    // Looked up directly rather than through NavigationSystem::of, which would first ensure the
    // world systems exist. stopped_ is not reset here, so a held agent is still held when enabled
    // again.
    if (auto* s = engine().system<NavigationSystem>()) s->remove(*this);
    // A switched-off agent forgets its path; switching it on again starts from where it stands.
    hasGoal_ = false;
    goalSent_ = false;
    atStoppingDistance_ = false;
}

void NavMeshAgent::attach(NavCrowd& crowd) {
    // fixedStep calls this for each agent on every step, so a member returns at once, and an agent
    // that addAgent turned down with a negative id is tried again on the next step.
    if (crowdId_ >= 0) return;
    crowdId_ = crowd.addAgent(transform().position() - Vec3(0, baseOffset, 0), params());
    if (crowdId_ < 0) return;
    sentParams_ = params();
    sentBraking_ = autoBraking;
    crowd.setAutoBraking(crowdId_, autoBraking);
    written_ = transform().position();
    goalSent_ = false;
    // Delivers a destination that was set before the agent had a crowd. If the crowd refuses it,
    // the goal is dropped, so pathPending does not stay true forever.
    if (hasGoal_ && !stopped_ && !atStoppingDistance_) {
        goalSent_ = crowd.setDestination(crowdId_, destination_);
        if (!goalSent_) {
            log::warning("NavMeshAgent: destination is off the walkable area");
            hasGoal_ = false;
        }
    }
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (!isActiveAndEnabled()) {
        log::warning(
            log::line("NavMeshAgent: SetDestination on the switched-off agent of ", name()));
        return false;
    }
    NavCrowd* crowd = NavigationSystem::of(engine()).crowd();
    if (crowdId_ < 0 || !crowd) {
        // No mesh yet: the destination goes to the crowd once the agent is on one.
        destination_ = target;
        hasGoal_ = true;
        goalSent_ = false;
        atStoppingDistance_ = false;
        return true;
    }
    // A refused target returns before the fields change, so the previous goal and its state stay
    // in place.
    if (!crowd->setDestination(crowdId_, target)) return false;
    destination_ = target;
    hasGoal_ = true;
    goalSent_ = true;
    atStoppingDistance_ = false;
    // A held agent uses the crowd only to check the target, then clears the path again. The
    // distance becomes infinite because the old held value belongs to the previous destination and
    // could pass for arrival at the new one.
    if (stopped_) {
        heldRemaining_ = kInf;
        crowd->resetDestination(crowdId_);
        goalSent_ = false;
    }
    return true;
}

bool NavMeshAgent::pathPending() const {
    if (!hasGoal_ || stopped_ || atStoppingDistance_ || !isActiveAndEnabled()) return false;
    auto* s = engine().system<NavigationSystem>();
    if (crowdId_ < 0 || !goalSent_ || !s || !s->crowd()) return true;  // waiting for a mesh
    return s->crowd()->pathPending(crowdId_);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasGoal_ || crowdId_ < 0) return kInf;
    if (atStoppingDistance_ || stopped_) return heldRemaining_;
    auto* s = engine().system<NavigationSystem>();
    if (!goalSent_ || !s || !s->crowd()) return kInf;
    return s->crowd()->remainingDistance(crowdId_);
}

bool NavMeshAgent::remainingDistanceBelow(float d) const {
    // Infinity is not below any d, not even an infinite one, so this is false whatever the margin.
    if (!hasGoal_ || crowdId_ < 0) return kInf < d;
    if (atStoppingDistance_ || stopped_) return heldRemaining_ < d;
    auto* s = engine().system<NavigationSystem>();
    if (!goalSent_ || !s || !s->crowd()) return kInf < d;
    return s->crowd()->remainingDistanceBelow(crowdId_, d);
}

Vec3 NavMeshAgent::velocity() const {
    auto* s = engine().system<NavigationSystem>();
    if (crowdId_ < 0 || !s || !s->crowd()) return Vec3(0);
    return s->crowd()->velocity(crowdId_);
}

void NavMeshAgent::setIsStopped(bool stop) {
    if (stop == stopped_) return;
    NavCrowd* crowd = crowdId_ >= 0 ? NavigationSystem::of(engine()).crowd() : nullptr;
    if (stop) {
        // Read before stopped_ is set; afterwards remainingDistance would just return the old held
        // value.
        heldRemaining_ = remainingDistance();
        stopped_ = true;
        if (crowd) crowd->resetDestination(crowdId_);
        goalSent_ = false;
        return;
    }
    stopped_ = false;
    // An agent already within its stopping distance is not sent off again; it needs a new
    // SetDestination.
    if (crowd && hasGoal_ && !atStoppingDistance_) {
        goalSent_ = crowd->setDestination(crowdId_, destination_);
    }
}

void NavMeshAgent::ResetPath() {
    hasGoal_ = false;
    goalSent_ = false;
    atStoppingDistance_ = false;
    if (crowdId_ < 0) return;
    if (NavCrowd* crowd = NavigationSystem::of(engine()).crowd()) crowd->resetDestination(crowdId_);
}

bool NavMeshAgent::Warp(Vec3 position) {
    auto& system = NavigationSystem::of(engine());
    Vec3 onMesh;
    if (crowdId_ < 0 || !system.crowd() || !system.mesh() ||
        !system.mesh()->findNearest(position - Vec3(0, baseOffset, 0), onMesh)) {
        return false;
    }
    system.crowd()->setPosition(crowdId_, onMesh);
    // Read back from the crowd, so transform and agent agree. Updating written_ keeps beforeStep
    // from taking the warp for a move by other code.
    transform().setPosition(system.crowd()->position(crowdId_) + Vec3(0, baseOffset, 0));
    written_ = transform().position();
    return true;
}

void NavMeshAgent::beforeStep(NavCrowd& crowd) {
    const Vec3 now = transform().position();
    if (glm::length(now - written_) > kMovedByCode) {
        crowd.setPosition(crowdId_, now - Vec3(0, baseOffset, 0));
        written_ = now;
    }
    const AgentParams p = params();
    if (p.radius != sentParams_.radius || p.height != sentParams_.height ||
        p.speed != sentParams_.speed || p.acceleration != sentParams_.acceleration) {
        crowd.setAgentParams(crowdId_, p);
        sentParams_ = p;
    }
    if (autoBraking != sentBraking_) {
        crowd.setAutoBraking(crowdId_, autoBraking);
        sentBraking_ = autoBraking;
    }
}

void NavMeshAgent::afterStep(NavCrowd& crowd, float dt) {
    // Distance is not judged while a path is still pending. With stoppingDistance 1.5 and 1.4
    // left, the crowd's path is cleared, hasPath stays true and remainingDistance keeps reporting
    // 1.4.
    if (hasGoal_ && goalSent_ && !stopped_ && stoppingDistance > 0 &&
        !crowd.pathPending(crowdId_)) {
        const float left = crowd.remainingDistance(crowdId_);
        if (left <= stoppingDistance) {
            heldRemaining_ = left;
            atStoppingDistance_ = true;
            goalSent_ = false;
            crowd.resetDestination(crowdId_);
        }
    }
    transform().setPosition(crowd.position(crowdId_) + Vec3(0, baseOffset, 0));
    written_ = transform().position();

    const Vec3 v = crowd.velocity(crowdId_);
    // Below 0.05 metres per second on the horizontal plane the heading is kept, since the
    // direction of a near-zero velocity is mostly noise.
    if (updateRotation && v.x * v.x + v.z * v.z > 0.05f * 0.05f) {
        const float target = glm::degrees(std::atan2(v.x, v.z));
        const Vec3 e = transform().eulerAngles();
        const float step = angularSpeed * dt;
        // At 120 degrees per second and a dt of 0.02, a step turns at most 2.4 degrees; a smaller
        // difference is closed exactly.
        const float turn = std::clamp(deltaAngle(e.y, target), -step, step);
        transform().setRotation(quatFromEuler(Vec3(e.x, e.y + turn, e.z)));
    }
}

}  // namespace canopy
