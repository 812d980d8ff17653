/*
 * Owns the walkable mesh and the crowd built on it, and keeps the list of enabled agents. Agents
 * may register before a mesh exists; setMesh attaches them once there is one. Each fixed step lets
 * the agents push their changes, advances the crowd once, then lets them read their new positions.
 */
#include "platform/world/navigation_system.h"

#include <algorithm>

#include "platform/world/nav_mesh_agent.h"
#include "platform/world/physics_system.h"

namespace canopy {

NavigationSystem& NavigationSystem::of(Engine& engine) {
    ensureWorldSystems(engine);
    return *engine.system<NavigationSystem>();
}

void NavigationSystem::setMesh(std::unique_ptr<NavMesh> mesh, const NavMeshSurface* owner,
                               int maxAgents, float maxAgentRadius) {
    // The crowd was built on the old mesh, so it goes first. Detaching clears the ids, without
    // which attach would return early and no agent would join the new crowd.
    crowd_.reset();
    for (auto& a : agents_)
        if (a) a->detached();
    mesh_ = std::move(mesh);
    owner_ = mesh_ ? owner : nullptr;
    if (!mesh_) return;
    crowd_ = std::make_unique<NavCrowd>(*mesh_, std::max(maxAgents, 1), maxAgentRadius,
                                        Clock::kFixedDelta);
    for (auto& a : agents_)
        if (a) a->attach(*crowd_);
}

void NavigationSystem::clearMesh(const NavMeshSurface* owner) {
    // A surface whose mesh has since been replaced by another's must not clear the newer one.
    if (owner_ == owner) setMesh(nullptr, nullptr);
}

void NavigationSystem::add(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(Ref<NavMeshAgent>(agent));
    }
    if (crowd_) agent.attach(*crowd_);
}

void NavigationSystem::remove(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdId_ >= 0) crowd_->removeAgent(agent.crowdId_);
    agent.detached();
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return !r || r.get() == &agent; });
}

void NavigationSystem::fixedStep(Engine& engine) {
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
    if (!crowd_ || agents_.empty()) return;
    // Walked over a snapshot, in case a step adds or removes agents. Plain pointers: nothing is
    // freed before the end of the frame, and every entry of agents_ was alive above.
    stepping_.clear();
    for (auto& a : agents_) stepping_.push_back(a.get());
    for (NavMeshAgent* a : stepping_) {
        // Picks up agents that earlier failed to get a place; those still without an id sit this
        // step out.
        a->attach(*crowd_);
        if (a->crowdId_ >= 0) a->beforeStep(*crowd_);
    }
    const float dt = engine.clock().fixedDeltaTime();
    crowd_->step(dt);
    for (NavMeshAgent* a : stepping_)
        if (a->crowdId_ >= 0) a->afterStep(*crowd_, dt);
}

}  // namespace canopy
