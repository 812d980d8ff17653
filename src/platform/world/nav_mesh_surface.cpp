/*
 * Gathers floor quads and box obstacles from this object and its children, bakes them into a
 * walkable mesh and hands that mesh to the engine's NavigationSystem. Baking runs from awake or on
 * request, and a successful bake replaces the installed mesh. The surface registers itself as the
 * mesh's owner, which is how its destruction later finds out whether the installed mesh is still
 * its own.
 */
#include "platform/world/nav_mesh_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/world/box_collider.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/navigation_system.h"

namespace canopy {
namespace {

void addQuad(NavGeometry& g, const Transform& t, Vec3 centre, Vec2 half) {
    // Indices count from the vertices already present: with 8 in the list, the new triangles are
    // 8, 9, 10 and 8, 10, 11.
    const int base = static_cast<int>(g.vertices.size());
    for (Vec2 s : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        g.vertices.push_back(t.transformPoint(centre + Vec3(s.x * half.x, 0, s.y * half.y)));
    }
    // The builder turns any downward-facing triangle up.
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

NavBuildSettings NavMeshSurface::buildSettings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    return s;
}

NavGeometry NavMeshSurface::collectGeometry() const {
    NavGeometry g;
    std::vector<MeshRenderer*> renderers;
    gameObject().getComponentsInChildren(renderers);
    for (MeshRenderer* r : renderers) {
        if (r->isActiveAndEnabled() && r->mesh == MeshKind::Plane) {
            addQuad(g, r->transform(), Vec3(0), Vec2(0.5f));
        }
    }
    std::vector<BoxCollider*> boxes;
    gameObject().getComponentsInChildren(boxes);
    for (BoxCollider* b : boxes) {
        if (!b->isActiveAndEnabled() || b->isTrigger) continue;
        const int layer = b->gameObject().layer();
        // The range check keeps the shift defined. Layer 3 tests bit value 8, so a mask of 8 makes
        // it floor.
        const bool walkable = layer >= 0 && layer < 32 &&
                              (static_cast<uint32_t>(walkableLayerMask) & (1u << layer)) != 0;
        if (walkable) {
            // The top face is given in the collider's local space: a box of size (2, 1, 4) centred
            // on zero yields a quad at y 0.5 with half sizes 1 and 2.
            addQuad(g, b->transform(), b->center + Vec3(0, b->size.y * 0.5f, 0),
                    Vec2(b->size.x, b->size.z) * 0.5f);
            continue;
        }
        const BoxShape s = b->worldShape();
        const Vec3 x = s.rotation * Vec3(1, 0, 0);
        NavObstacle o;
        o.centre = s.centre;
        o.halfExtents = s.halfExtents;
        // Heading of the box's turned x axis; tilt is dropped. A quarter turn taking +x to -z
        // gives atan2(1, 0), about 1.57.
        o.yawRadians = std::atan2(-x.z, x.x);
        g.obstacles.push_back(o);
    }
    return g;
}

bool NavMeshSurface::BuildNavMesh() {
    auto mesh = NavMesh::build(collectGeometry(), buildSettings());
    // Returning before setMesh leaves a previously installed mesh in use.
    if (!mesh) {
        log::warning(log::line("NavMeshSurface ", name(), ": no walkable mesh"));
        return false;
    }
    NavigationSystem::of(engine()).setMesh(std::move(mesh), this, maxAgents,
                                           std::max(agentRadius * 2.0f, 0.6f));
    return true;
}

void NavMeshSurface::awake() {
    if (buildOnAwake) BuildNavMesh();
}

void NavMeshSurface::onDestroy() {
    // Looks the system up without creating it, so teardown adds no systems.
    if (auto* s = engine().system<NavigationSystem>()) s->clearMesh(this);
}

}  // namespace canopy
