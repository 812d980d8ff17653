#pragma once
// Walking characters over a walkable floor: a navigation mesh baked from floor triangles with
// obstacle boxes cut out of it, and a crowd of agents that follow paths over it while steering
// around each other. The library types stay in navigation.cpp.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace canopy {

// A box standing on (or hanging over) the floor. Nothing under or inside it is walkable, however
// tall it is, and the walkable area keeps the agent radius away from its sides.
struct NavObstacle {
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.5f};
    float yawRadians = 0.0f;  // rotation about +y
};

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle; every triangle is walkable floor
    std::vector<NavObstacle> obstacles;
};

// Baking resolution and the largest agent the mesh is made for (sizes in metres, slope in degrees).
struct NavBuildSettings {
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;
    float regionMinSize = 2.0f;     // in cells, squared: smaller islands are dropped
    float regionMergeSize = 20.0f;  // in cells, squared
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cells
};

class NavMesh {
  public:
    // Null (and one log line) when the geometry is empty or malformed or nothing walkable is left.
    // Floor triangles wound the other way are turned to face up, so input winding does not matter.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry,
                                          const NavBuildSettings& settings);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The closest walkable point within a few metres of p (2 sideways, 4 up or down).
    bool findNearest(glm::vec3 p, glm::vec3& out) const;
    int polygonCount() const;

  private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    friend class NavCrowd;
};

struct AgentParams {
    float radius = 0.3f;
    float height = 1.8f;
    float speed = 3.5f;         // metres per second
    float acceleration = 8.0f;  // metres per second squared
};

// Agents on one mesh, which must outlive the crowd. Agent ids are never reused; an unknown id is
// ignored by the setters and reads as no agent (zero vectors, infinite distance, false).
class NavCrowd {
  public:
    static constexpr float kDefaultStep = 1.0f / 50.0f;
    // The longest frame time one step() call simulates: after a hitch agents lag, never scatter.
    static constexpr float kMaxFrame = 0.25f;

    NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius = 0.6f,
             float fixedStep = kDefaultStep);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // -1 when the crowd is full or no walkable point lies near pos; else placed on the mesh.
    int addAgent(glm::vec3 pos, const AgentParams& params);
    void removeAgent(int id);
    int agentCount() const;

    // False when the destination is not near the mesh; the agent then keeps its previous goal.
    bool setDestination(int id, glm::vec3 destination);
    // Drops the goal and stops the agent on the spot.
    void resetDestination(int id);
    // The path is still being searched for (true right after setDestination until a step runs).
    bool pathPending(int id) const;
    // The goal cannot be reached: the path ends at the reachable point closest to it.
    bool pathPartial(int id) const;
    // Along the path corridor to its end; infinity without a goal or while a path is pending.
    float remainingDistance(int id) const;
    // remainingDistance(id) < d, without the path when the straight line to its end is longer.
    bool remainingDistanceBelow(int id, float d) const;
    glm::vec3 position(int id) const;
    glm::vec3 velocity(int id) const;
    // Warps the agent to the walkable point nearest pos, at rest; a goal it had is searched again.
    void setPosition(int id, glm::vec3 pos);
    // Off: the agent keeps its full speed up to the goal instead of slowing down near it (for
    // points walked through rather than stopped at). On by default.
    void setAutoBraking(int id, bool on);
    // Changes radius, height, speed and acceleration of a live agent; its path is kept.
    void setAgentParams(int id, const AgentParams& params);

    // Advances time by dt (clamped to kMaxFrame), in whole fixed steps; the rest carries over.
    void step(float dt);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace canopy
