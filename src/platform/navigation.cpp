/*
 * Builds a walkable polygon mesh from floor triangles and box obstacles with Recast, then moves
 * agents over it with a Detour crowd. build() checks the input, voxelises it, carves out obstacles
 * and the agent's radius, and wraps the result with a query and a filter. The crowd works on that
 * same mesh, so the NavMesh must outlive each NavCrowd made from it. Callers hold agent ids, which
 * are mapped to crowd indexes; a slot beside each Detour agent keeps the asked speed, the goal and
 * a cached distance. Goals and parameters are handed to Detour as they are set, and step()
 * advances the agents in fixed time steps.
 */
#include "platform/navigation.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/log.h"
#include "platform/math.h"

namespace canopy {
namespace {

// build() sets this flag on walkable polygons, and the filters of the mesh and of the crowd let
// through only polygons that carry it. The three must agree, or searches find nothing.
constexpr unsigned short kWalkFlag = 1;
// How far from a point the nearest walkable polygon is looked for.
constexpr float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};
// The most corner points remaining() takes from Detour for one path; what lies beyond them is
// estimated by a straight line.
constexpr int kMaxStraightPath = 128;
constexpr int kMaxSearchNodes = 2048;
// Below this share of its speed an agent without auto-braking is left to Detour's own slow-down,
// so it settles on the goal instead of circling it.
constexpr float kMinBrakeScale = 0.25f;
// How much longer than a distance the straight line to a goal must be before the path along the
// corridor is known to be longer too without measuring it.
constexpr float kBelowSlack = 0.05f;

// Routes the few build errors Recast reports into our log.
class BuildContext : public rcContext {
  public:
    BuildContext() : rcContext(true) {}

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            log::error(log::line("navmesh build: ", std::string(msg, static_cast<size_t>(len))));
        }
    }
};

// One overload per type, because Recast and Detour objects come from the libraries' own allocators
// and must go back through the matching free function, not through delete. The byte overload is
// for the tile data made by dtCreateNavMeshData.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    void operator()(unsigned char* p) const { dtFree(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

bool fail(const char* why) {
    log::error(log::line("navmesh build: ", why));
    return false;
}

// The obstacle's four footprint corners, counter-clockwise seen from above.
std::array<glm::vec3, 4> footprint(const NavObstacle& o) {
    const float c = std::cos(o.yawRadians), s = std::sin(o.yawRadians);
    // The absolute value makes a negative half extent give the same box; otherwise one negative
    // side would mirror the footprint and reverse its corner order.
    const glm::vec3 h = glm::abs(o.halfExtents);
    std::array<glm::vec3, 4> out;
    const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        // With a yaw of 90 degrees and half extents of 2 in x and 1 in z, the first corner is (-2,
        // -1) before the turn and lies at (-1, +2) from the centre after it.
        const float lx = sx[i] * h.x, lz = sz[i] * h.z;
        // Yaw about +y: x' = x cos + z sin, z' = -x sin + z cos.
        out[i] = {o.centre.x + lx * c + lz * s, o.centre.y, o.centre.z - lx * s + lz * c};
    }
    return out;
}

}  // namespace

// The query keeps a pointer to the mesh. It is declared after the mesh so that it is destroyed
// first.
struct NavMesh::Impl {
    RecastPtr<dtNavMesh> mesh;
    RecastPtr<dtNavMeshQuery> query;
    dtQueryFilter filter;
    int polygons = 0;
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const {
    return impl_->polygons;
}

bool NavMesh::findNearest(glm::vec3 p, glm::vec3& out) const {
    if (!allFinite(p)) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const float centre[3] = {p.x, p.y, p.z};
    // Detour also reports success when the search box holds no polygon, and then leaves the
    // reference at 0, so both have to be tested. `out` is written only on a hit.
    if (dtStatusFailed(
            impl_->query->findNearestPoly(centre, kSearchExtents, &impl_->filter, &ref, nearest)) ||
        ref == 0) {
        return false;
    }
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
}

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& s) {
    const auto& verts = geometry.vertices;
    const auto& idx = geometry.indices;
    const int vertexCount = static_cast<int>(verts.size());
    if (verts.empty() || idx.empty() || idx.size() % 3 != 0) {
        fail("no floor triangles");
        return nullptr;
    }
    // The comparisons are negated so that NaN is refused too. The cell sizes must be above zero
    // because they are divisors further down.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
        !(s.agentMaxClimb >= 0)) {
        fail("bad settings");
        return nullptr;
    }
    for (const glm::vec3& v : verts) {
        if (!allFinite(v)) {
            fail("non-finite vertex");
            return nullptr;
        }
    }
    // The indexes are used below to read vertices, here and inside Recast, without another range
    // check.
    for (int i : idx) {
        if (i < 0 || i >= vertexCount) {
            fail("triangle index out of range");
            return nullptr;
        }
    }

    // Floor vertices, then eight corners per obstacle.
    std::vector<float> allVerts;
    allVerts.reserve((verts.size() + 8 * geometry.obstacles.size()) * 3);
    for (const glm::vec3& v : verts) allVerts.insert(allVerts.end(), {v.x, v.y, v.z});
    std::vector<int> tris(idx.begin(), idx.end());
    // Recast takes the walkable side from the winding; floor given upside down still counts.
    for (size_t t = 0; t < tris.size(); t += 3) {
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product has y = -1, so the triangle
        // faces down; swapping b and c turns it to +1.
        const glm::vec3 a = verts[tris[t]], b = verts[tris[t + 1]], c = verts[tris[t + 2]];
        if (glm::cross(b - a, c - a).y < 0) std::swap(tris[t + 1], tris[t + 2]);
    }
    // Counted before the obstacle triangles are appended, so that the slope test below sees only
    // the floor. `areas` runs parallel to `tris`, with one entry per triangle, and both must grow
    // together.
    const int floorTriangles = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(floorTriangles, 0);

    glm::vec3 bmin = verts[0], bmax = verts[0];
    for (const glm::vec3& v : verts) {
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
    }
    // Obstacle solids: their walls and lids block, their tops are never floor.
    for (const NavObstacle& o : geometry.obstacles) {
        if (!allFinite(o.centre) || !allFinite(o.halfExtents) || !std::isfinite(o.yawRadians)) {
            fail("non-finite obstacle");
            return nullptr;
        }
        const auto foot = footprint(o);
        const float hy = std::abs(o.halfExtents.y);
        // Index of this obstacle's first corner, at three floats per vertex. After 4 floor
        // vertices the first obstacle starts at 4 and its triangles use 4 to 11.
        const int base = static_cast<int>(allVerts.size() / 3);
        for (float y : {o.centre.y - hy, o.centre.y + hy}) {
            for (const glm::vec3& f : foot) {
                allVerts.insert(allVerts.end(), {f.x, y, f.z});
                bmin = glm::min(bmin, glm::vec3(f.x, y, f.z));
                bmax = glm::max(bmax, glm::vec3(f.x, y, f.z));
            }
        }
        // Corners 0-3 bottom, 4-7 top; winding does not matter for null-area triangles.
        static constexpr int kBox[12][3] = {{0, 1, 2}, {0, 2, 3}, {4, 6, 5}, {4, 7, 6},
                                            {0, 4, 5}, {0, 5, 1}, {1, 5, 6}, {1, 6, 2},
                                            {2, 6, 7}, {2, 7, 3}, {3, 7, 4}, {3, 4, 0}};
        for (const auto& t : kBox) {
            tris.insert(tris.end(), {base + t[0], base + t[1], base + t[2]});
            areas.push_back(RC_NULL_AREA);
        }
    }
    // Widens the bounds upwards by an agent's height and downwards by one cell, so that a
    // perfectly flat floor does not give a box of zero height.
    bmax.y += s.agentHeight;
    bmin.y -= s.cellHeight;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants whole cells, and each rounding takes the cautious side: height and radius up,
    // climb down. With cells 0.25 high, a height of 1.9 is 7.6 and becomes 8 cells, while a climb
    // of 0.4 is 1.6 and becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a side length in cells and Recast takes an area, so a size of 8 becomes 64
    // cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    // Recast accepts a sample distance of either 0, which turns height sampling off, or at least
    // 0.9 cells. Above that the setting is scaled to world units: 6 with cells of 0.2 gives 1.2.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    rcVcopy(cfg.bmin, &bmin.x);
    rcVcopy(cfg.bmax, &bmax.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Caps the grid at 16,777,216 columns, for example 4096 by 4096, before memory is taken for
    // it. The product is formed in 64 bits because two large int sides could overflow.
    if (cfg.width <= 0 || cfg.height <= 0 ||
        static_cast<long long>(cfg.width) * cfg.height > 16LL * 1024 * 1024) {
        fail("floor too large for the cell size");
        return nullptr;
    }

    BuildContext ctx;
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        fail("heightfield");
        return nullptr;
    }
    // Marks the floor triangles that are not too steep; the others keep area 0, which is not
    // walkable. Obstacle triangles are left out, so they stay null.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, allVerts.data(), vertexCount, tris.data(),
                            floorTriangles, areas.data());
    if (!rcRasterizeTriangles(&ctx, allVerts.data(), static_cast<int>(allVerts.size() / 3),
                              tris.data(), areas.data(), static_cast<int>(tris.size() / 3), *solid,
                              cfg.walkableClimb)) {
        fail("rasterise");
        return nullptr;
    }
    // This filter lets agents step onto low ledges within the climb height. It has to run before
    // the ledge filter, whose result it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        fail("compact heightfield");
        return nullptr;
    }
    solid.reset();
    // A box taller than the agent leaves its inside as open, walkable floor: cut its whole
    // footprint out, before erosion so the cut keeps the agent radius too.
    for (const NavObstacle& o : geometry.obstacles) {
        const auto foot = footprint(o);
        float poly[12];
        for (int i = 0; i < 4; ++i) rcVcopy(&poly[i * 3], &foot[i].x);
        const float hy = std::abs(o.halfExtents.y);
        // The cut starts one climb height below the box, so it also takes the floor of a box that
        // hovers slightly. A box centred at y = 1 with half height 1 and a climb of 0.4 is cut
        // from -0.4 to 2.
        rcMarkConvexPolyArea(&ctx, poly, 4, o.centre.y - hy - s.agentMaxClimb, o.centre.y + hy,
                             RC_NULL_AREA, *chf);
    }
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        fail("erode");
        return nullptr;
    }
    // The regions are grown from the distance field, so it has to be built first, and after
    // erosion so that it measures the final area. The border size is 0 because the whole floor is
    // a single tile.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        fail("regions");
        return nullptr;
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        fail("contours");
        return nullptr;
    }
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        fail("polygon mesh");
        return nullptr;
    }
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        fail("detail mesh");
        return nullptr;
    }
    if (pmesh->npolys == 0) {
        fail("nothing walkable");
        return nullptr;
    }
    // Recast leaves the polygon flags for the caller to set, and a polygon without a flag would be
    // refused by the query filter.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, unlike the cell counts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* rawData = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &rawData, &dataSize)) {
        fail("navmesh data");
        return nullptr;
    }
    // Frees the buffer if the mesh cannot be set up. Once init succeeds, DT_TILE_FREE_DATA makes
    // the mesh free it, so it must be released here to avoid a double free.
    RecastPtr<unsigned char> data(rawData);
    auto impl = std::make_unique<Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data.get(), dataSize, DT_TILE_FREE_DATA))) {
        fail("navmesh init");
        return nullptr;
    }
    data.release();  // owned by the mesh now
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes))) {
        fail("navmesh query");
        return nullptr;
    }
    impl->filter.setIncludeFlags(kWalkFlag);
    impl->polygons = pmesh->npolys;
    log::info(log::line("navmesh built: ", impl->polygons, " polygons"));
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

// ---------------------------------------------------------------------------------------------

struct NavCrowd::Impl {
    // What Detour's agent does not keep for us. An id of -1 marks a free slot. The goal is stored
    // already snapped, with its polygon, so that setPosition() can ask for it again without a new
    // search.
    struct Slot {
        int id = -1;
        float speed = 0;  // the speed asked for; the crowd's may be raised while not braking
        bool braking = true;
        bool hasGoal = false;
        dtPolyRef goalRef = 0;
        float goal[3] = {0, 0, 0};
        // The distance holds while this equals `steps`; ~0u means nothing is cached. Both fields
        // are mutable so that the const remaining() can fill them.
        mutable unsigned cachedStep = ~0u;
        mutable float cachedRemaining = 0;
    };

    const NavMesh::Impl& mesh;
    RecastPtr<dtCrowd> crowd;
    std::vector<Slot> slots;            // by crowd index
    std::unordered_map<int, int> byId;  // agent id -> crowd index
    // Only counts up, so the id of a removed agent does not come to mean a later one, although
    // crowd indexes are reused.
    int nextId = 0;
    float fixedStep;
    float accumulator = 0;
    unsigned steps = 0;  // also invalidates cached distances

    Impl(const NavMesh::Impl& m, float stepSeconds) : mesh(m), fixedStep(stepSeconds) {}

    int indexOf(int id) const {
        auto it = byId.find(id);
        return it == byId.end() ? -1 : it->second;
    }
    // Null for an unknown id. When the crowd failed to start no id is ever registered, so the null
    // crowd is not touched here.
    const dtCrowdAgent* agent(int id) const {
        const int i = indexOf(id);
        return i < 0 ? nullptr : crowd->getAgent(i);
    }

    bool snap(const float* p, dtPolyRef& ref, float* out) const {
        ref = 0;
        return dtStatusSucceed(
                   mesh.query->findNearestPoly(p, kSearchExtents, &mesh.filter, &ref, out)) &&
               ref != 0;
    }

    // Clears the present, desired and planned velocity together; with only the goal dropped, the
    // agent would coast on while its acceleration limit slowed it down.
    static void stop(dtCrowdAgent& ag) {
        dtVset(ag.vel, 0, 0, 0);
        dtVset(ag.dvel, 0, 0, 0);
        dtVset(ag.nvel, 0, 0, 0);
    }

    // Detour always slows an agent over the last two radii of its path; an agent passing through
    // its goal gets that slow-down paid back in its top speed.
    void compensateBraking() {
        for (size_t i = 0; i < slots.size(); ++i) {
            Slot& slot = slots[i];
            if (slot.id < 0 || slot.braking) continue;
            const dtCrowdAgent* ag = crowd->getAgent(static_cast<int>(i));
            float scale = 1.0f;
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
                (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
                const float range = ag->params.radius * 2.0f;
                if (range > 0) {
                    const float d = dtVdist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
                    // With radius 0.5 the slow-down range is 1. At distance 0.5 the scale is 0.5,
                    // so a speed of 2 is raised to 4 and Detour's halving brings it back to 2. At
                    // 0.1 the scale is held at 0.25, the top speed is 8 and the agent really does
                    // slow, to 0.8.
                    scale = std::max(std::min(d, range) / range, kMinBrakeScale);
                }
            }
            // Away from the end of the path the scale is 1, so a speed raised earlier returns to
            // the asked one here.
            const float wanted = slot.speed / scale;
            if (ag->params.maxSpeed != wanted) {
                dtCrowdAgentParams p = ag->params;
                p.maxSpeed = wanted;
                crowd->updateAgentParameters(static_cast<int>(i), &p);
            }
        }
    }

    // Adds up the straight pieces between the corners of the agent's corridor, at most once per
    // agent and step unless the cache is cleared. Infinite without a valid target, which includes
    // the time after setDestination() until a step has settled the request.
    float remaining(int index) const {
        const Slot& slot = slots[index];
        if (slot.cachedStep == steps) return slot.cachedRemaining;
        const dtCrowdAgent* ag = crowd->getAgent(index);
        float total = std::numeric_limits<float>::infinity();
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
            float pts[kMaxStraightPath * 3];
            int n = 0;
            const dtStatus st = mesh.query->findStraightPath(
                ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                ag->corridor.getPathCount(), pts, nullptr, nullptr, &n, kMaxStraightPath, 0);
            if (dtStatusSucceed(st) && n > 0) {
                total = dtVdist(ag->npos, pts);
                for (int k = 1; k < n; ++k) total += dtVdist(&pts[(k - 1) * 3], &pts[k * 3]);
                // A path cut short by the buffer still ends where the corridor does.
                if (n == kMaxStraightPath) {
                    total += dtVdist(&pts[(n - 1) * 3], ag->corridor.getTarget());
                }
            } else {
                // Without corner points the straight line stands in, which may be shorter than the
                // real path.
                total = dtVdist(ag->npos, ag->corridor.getTarget());
            }
        }
        slot.cachedStep = steps;
        slot.cachedRemaining = total;
        return total;
    }
};

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius, float fixedStep)
    : impl_(std::make_unique<Impl>(*mesh.impl_, fixedStep > 0.0001f ? fixedStep : kDefaultStep)) {
    maxAgents = std::max(maxAgents, 1);
    impl_->crowd.reset(dtAllocCrowd());
    if (!impl_->crowd ||
        !impl_->crowd->init(maxAgents, std::max(maxAgentRadius, 0.01f), mesh.impl_->mesh.get())) {
        log::error("navcrowd: init failed");
        // A null crowd marks the failed state: addAgent() then refuses, no id exists for the other
        // methods to find, and step() does nothing.
        impl_->crowd.reset();
        return;
    }
    impl_->slots.resize(maxAgents);
    // The crowd has filters of its own, separate from the mesh's. Agents use filter 0 and
    // avoidance set 0, as chosen in addAgent().
    impl_->crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
    // One avoidance set, mid quality: good enough for a shop full of customers and cheap.
    dtObstacleAvoidanceParams oa = *impl_->crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 7;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 3;
    impl_->crowd->setObstacleAvoidanceParams(0, &oa);
}

NavCrowd::~NavCrowd() = default;

int NavCrowd::agentCount() const {
    return static_cast<int>(impl_->byId.size());
}

int NavCrowd::addAgent(glm::vec3 pos, const AgentParams& params) {
    if (!impl_->crowd || !allFinite(pos)) return -1;
    dtPolyRef ref = 0;
    float at[3];
    if (!impl_->snap(&pos.x, ref, at)) {
        log::warning("navcrowd: agent placed off the walkable area");
        return -1;
    }
    dtCrowdAgentParams p{};
    p.radius = std::max(params.radius, 0.0f);
    p.height = std::max(params.height, 0.01f);
    p.maxSpeed = std::max(params.speed, 0.0f);
    p.maxAcceleration = std::max(params.acceleration, 0.0f);
    // Both ranges grow with the radius: 0.5 gives 6 and 15. The floor of 0.1 still leaves an agent
    // of radius 0 looking 1.2 and 3 units ahead.
    p.collisionQueryRange = std::max(p.radius, 0.1f) * 12.0f;
    p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    const int index = impl_->crowd->addAgent(at, &p);
    if (index < 0) {
        log::warning("navcrowd: crowd full");
        return -1;
    }
    const int id = impl_->nextId++;
    impl_->slots[index] = Impl::Slot{};
    impl_->slots[index].id = id;
    impl_->slots[index].speed = p.maxSpeed;
    impl_->byId[id] = index;
    return id;
}

void NavCrowd::removeAgent(int id) {
    const int index = impl_->indexOf(id);
    if (index < 0) return;
    impl_->crowd->removeAgent(index);
    // The cleared slot has id -1, so compensateBraking() passes over it until the index is used
    // again.
    impl_->slots[index] = Impl::Slot{};
    impl_->byId.erase(id);
}

bool NavCrowd::setDestination(int id, glm::vec3 destination) {
    const int index = impl_->indexOf(id);
    if (index < 0 || !allFinite(destination)) return false;
    Impl::Slot& slot = impl_->slots[index];
    dtPolyRef ref = 0;
    float at[3];
    if (!impl_->snap(&destination.x, ref, at)) return false;
    if (!impl_->crowd->requestMoveTarget(index, ref, at)) return false;
    // Recorded only once Detour has accepted the request, so a refused destination leaves the
    // earlier goal in force. True means the request was taken, not that a path exists;
    // pathPending() and pathPartial() tell that.
    slot.hasGoal = true;
    slot.goalRef = ref;
    dtVcopy(slot.goal, at);
    slot.cachedStep = ~0u;
    return true;
}

void NavCrowd::resetDestination(int id) {
    const int index = impl_->indexOf(id);
    if (index < 0) return;
    impl_->crowd->resetMoveTarget(index);
    Impl::stop(*impl_->crowd->getEditableAgent(index));
    // Otherwise a later setPosition() would send the agent off to the old goal again.
    impl_->slots[index].hasGoal = false;
    impl_->slots[index].cachedStep = ~0u;
}

bool NavCrowd::pathPending(int id) const {
    const dtCrowdAgent* ag = impl_->agent(id);
    if (!ag) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// True when the path found ends short of the goal because the goal cannot be reached. While the
// path is still pending the answer is false.
bool NavCrowd::pathPartial(int id) const {
    const dtCrowdAgent* ag = impl_->agent(id);
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->partial;
}

float NavCrowd::remainingDistance(int id) const {
    const int index = impl_->indexOf(id);
    if (index < 0) return std::numeric_limits<float>::infinity();
    return impl_->remaining(index);
}

// Gives the same answer as comparing remainingDistance(), but often without tracing the path: with
// the goal 5 away in a straight line and d = 2, 5 exceeds 2.05 and the answer is false at once.
bool NavCrowd::remainingDistanceBelow(int id, float d) const {
    const int index = impl_->indexOf(id);
    if (index < 0) return false;
    const Impl::Slot& slot = impl_->slots[index];
    if (slot.cachedStep != impl_->steps) {
        const dtCrowdAgent* ag = impl_->crowd->getAgent(index);
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() <= 0)
            return false;  // infinity
        // A path is never shorter than the straight line to where it ends (the corridor's
        // target, on its last polygon); the slack covers rounding.
        if (dtVdist(ag->npos, ag->corridor.getTarget()) > d + kBelowSlack) return false;
    }
    return impl_->remaining(index) < d;
}

glm::vec3 NavCrowd::position(int id) const {
    const dtCrowdAgent* ag = impl_->agent(id);
    return ag ? glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::velocity(int id) const {
    const dtCrowdAgent* ag = impl_->agent(id);
    return ag ? glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : glm::vec3(0.0f);
}

void NavCrowd::setPosition(int id, glm::vec3 pos) {
    const int index = impl_->indexOf(id);
    if (index < 0 || !allFinite(pos)) return;
    dtPolyRef ref = 0;
    float at[3];
    if (!impl_->snap(&pos.x, ref, at)) {
        log::warning("navcrowd: warp target off the walkable area");
        return;
    }
    // Detour has no warp: a fresh agent in the freed slot starts at rest on the new spot.
    const dtCrowdAgentParams params = impl_->crowd->getAgent(index)->params;
    // Copied by value, because the slot is wiped together with the old agent; the copy carries the
    // id, asked speed, braking and goal over to the new one.
    Impl::Slot slot = impl_->slots[index];
    impl_->crowd->removeAgent(index);
    impl_->slots[index] = Impl::Slot{};
    const int fresh = impl_->crowd->addAgent(at, &params);
    if (fresh < 0) {  // cannot happen with the slot just freed, but never lose track of the id
        impl_->byId.erase(id);
        return;
    }
    slot.cachedStep = ~0u;
    impl_->slots[fresh] = slot;
    // Detour picks the first free index, which can be a lower one than that just freed, so the id
    // has to be mapped anew.
    impl_->byId[id] = fresh;
    // The fresh agent has no target. Asking again starts a new path search, so the path is pending
    // until later steps finish it.
    if (slot.hasGoal) impl_->crowd->requestMoveTarget(fresh, slot.goalRef, slot.goal);
}

void NavCrowd::setAutoBraking(int id, bool on) {
    const int index = impl_->indexOf(id);
    if (index < 0) return;
    Impl::Slot& slot = impl_->slots[index];
    slot.braking = on;
    // compensateBraking() skips braking agents, so a speed it had raised must be put back here.
    // Switching off needs nothing more, as the next step adjusts the speed.
    if (on) {
        dtCrowdAgentParams p = impl_->crowd->getAgent(index)->params;
        p.maxSpeed = slot.speed;
        impl_->crowd->updateAgentParameters(index, &p);
    }
}

void NavCrowd::setAgentParams(int id, const AgentParams& params) {
    const int index = impl_->indexOf(id);
    if (index < 0 || !allFinite({params.radius, params.height, params.speed}) ||
        !std::isfinite(params.acceleration)) {
        return;
    }
    // Starts from the present parameters so that the update flags, separation weight and filter
    // types stay as addAgent() set them.
    dtCrowdAgentParams p = impl_->crowd->getAgent(index)->params;
    p.radius = std::max(params.radius, 0.0f);
    p.height = std::max(params.height, 0.01f);
    p.maxSpeed = std::max(params.speed, 0.0f);
    p.maxAcceleration = std::max(params.acceleration, 0.0f);
    p.collisionQueryRange = std::max(p.radius, 0.1f) * 12.0f;
    p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30.0f;
    impl_->slots[index].speed = p.maxSpeed;  // braking compensation works from the asked speed
    impl_->crowd->updateAgentParameters(index, &p);
}

void NavCrowd::step(float dt) {
    if (!impl_->crowd || !(dt > 0)) return;  // also refuses NaN
    // Time beyond kMaxFrame is dropped, so a long stall does not cause a burst of updates. What is
    // left under one step carries over: with steps of 0.02, a frame of 0.05 runs two and keeps
    // 0.01.
    impl_->accumulator += std::min(dt, kMaxFrame);
    // The small slack keeps a frame of exactly one step from being lost to rounding.
    while (impl_->accumulator >= impl_->fixedStep * 0.999f) {
        // Must come before the update, which applies the slow-down that this pays back.
        impl_->compensateBraking();
        impl_->crowd->update(impl_->fixedStep, nullptr);
        // The slack can start a step with slightly too little time stored, so the rest is held at
        // zero instead of going negative.
        impl_->accumulator = std::max(impl_->accumulator - impl_->fixedStep, 0.0f);
        ++impl_->steps;
    }
}

}  // namespace canopy
