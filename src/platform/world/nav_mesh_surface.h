#pragma once
// Bakes the walkable mesh from the objects under it (itself included, active ones only) when it
// wakes:
//   floor     planes (MeshRenderer of kind Plane, a 1 x 1 quad scaled by the transform) and the
//             top faces of solid box colliders on a layer in walkableLayerMask;
//   obstacles every other enabled, solid box collider (footprint and height, turned by its yaw).
// Triggers are ignored.
#include "platform/component.h"
#include "platform/navigation.h"
#include "platform/reflect.h"

namespace canopy {

class NavMeshSurface : public Component {
  public:
    int walkableLayerMask = 0;
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    int maxAgents = 32;
    bool buildOnAwake = true;

    // Collects the geometry and bakes; false (and one log line) when nothing walkable came of it.
    bool BuildNavMesh();
    NavGeometry collectGeometry() const;
    NavBuildSettings buildSettings() const;

    static void describe(Fields<NavMeshSurface>& f) {
        f.field("walkableLayerMask", &NavMeshSurface::walkableLayerMask)
            .field("agentRadius", &NavMeshSurface::agentRadius)
            .field("agentHeight", &NavMeshSurface::agentHeight)
            .field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
            .field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
            .field("cellSize", &NavMeshSurface::cellSize)
            .field("cellHeight", &NavMeshSurface::cellHeight)
            .field("maxAgents", &NavMeshSurface::maxAgents)
            .field("buildOnAwake", &NavMeshSurface::buildOnAwake)
            .op("BuildNavMesh", &NavMeshSurface::BuildNavMeshOp);
    }

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void BuildNavMeshOp() { BuildNavMesh(); }
};

}  // namespace canopy
