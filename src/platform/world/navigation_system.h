#pragma once
// The walkable mesh of the running scene and the crowd of its agents, stepped at the engine's
// fixed step. A NavMeshSurface hands in the mesh it built; agents join the crowd while enabled.
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/navigation.h"

namespace canopy {

class NavMeshAgent;
class NavMeshSurface;

class NavigationSystem : public EngineSystem {
  public:
    static constexpr int kDefaultMaxAgents = 32;

    static NavigationSystem& of(Engine& engine);

    // Replaces the mesh (and the crowd: live agents are placed again where they stand).
    void setMesh(std::unique_ptr<NavMesh> mesh, const NavMeshSurface* owner,
                 int maxAgents = kDefaultMaxAgents, float maxAgentRadius = 0.6f);
    // Drops the mesh if `owner` built it.
    void clearMesh(const NavMeshSurface* owner);
    const NavMesh* mesh() const { return mesh_.get(); }
    NavCrowd* crowd() { return crowd_.get(); }

    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);

    void fixedStep(Engine& engine) override;

  private:
    // Declared before the crowd, which refers to it, so the crowd goes first.
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    const NavMeshSurface* owner_ = nullptr;
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<NavMeshAgent*> stepping_;  // scratch of fixedStep
};

}  // namespace canopy
