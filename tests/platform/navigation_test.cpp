/*
 * Checks mesh building and crowd movement on a small floor with one wall across its middle. The
 * fixture builds the mesh for each test; a test then makes a NavCrowd on it, adds agents, sets
 * goals and steps frames through walk until arrived holds for them or time runs out. A goal is not
 * followed at once: the path is pending for some steps first, which is why arrived looks at
 * pathPending as well as the distance. Agents are known by ids that must go dead on removal.
 */
#include "platform/navigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

namespace canopy {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 20 x 20 floor around the origin.
NavGeometry floorGeometry(bool flipped = false) {
    NavGeometry g;
    g.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // The two orders describe the same two triangles, wound opposite ways: the default faces up
    // (+y), the flipped one down.
    g.indices = flipped ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    return g;
}

// A wall 6 long, 2 deep and 3 tall across the middle: taller than an agent.
constexpr NavObstacle kWall{{0, 1.5f, 0}, {3, 1.5f, 1}, 0};

// Tests the footprint alone, whatever the height, so a point on top of the wall counts as inside.
// The edges themselves count as outside.
bool insideWall(glm::vec3 p) {
    return std::abs(p.x) < 3.0f && std::abs(p.z) < 1.0f;
}

// An agent without a goal has an infinite remaining distance, so it does not count as arrived.
bool arrived(const NavCrowd& crowd, int id) {
    return !crowd.pathPending(id) && crowd.remainingDistance(id) < 0.5f;
}

// Steps frames until every agent has arrived or the time runs out; returns the seconds taken.
float walk(NavCrowd& crowd, const std::vector<int>& ids, float maxSeconds,
           const std::function<void()>& eachFrame = {}) {
    float t = 0;
    while (t < maxSeconds) {
        // Checked before stepping, so agents that are already there cost no time and the function
        // returns 0.
        if (std::all_of(ids.begin(), ids.end(), [&](int id) { return arrived(crowd, id); })) break;
        crowd.step(kFrame);
        t += kFrame;
        // Runs after the step, so the callback sees the positions of the frame just made.
        if (eachFrame) eachFrame();
    }
    return t;
}

class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        NavGeometry g = floorGeometry();
        g.obstacles.push_back(kWall);
        mesh = NavMesh::build(g, NavBuildSettings{});
        ASSERT_NE(mesh, nullptr);
    }
    std::unique_ptr<NavMesh> mesh;
    // The first value is the radius and the third the speed; the tests below work out their limits
    // from these.
    AgentParams agent{0.3f, 1.8f, 3.5f, 8.0f};
};

TEST_F(NavigationTest, ObstacleIsCutOutWithAgentClearanceAndItsLidIsNotFloor) {
    glm::vec3 out;
    ASSERT_TRUE(mesh->findNearest({0, 0, 0}, out));
    EXPECT_FALSE(insideWall(out));
    // The wall ends at z = 1 and the radius adds 0.3; the allowance of 0.11 makes the smallest
    // accepted distance 1.19.
    EXPECT_GE(std::abs(out.z), 1.0f + 0.3f - 0.11f) << "erosion keeps the agent radius";
    // Looking from above the wall finds the floor beside it, not the top of the box.
    ASSERT_TRUE(mesh->findNearest({0, 3.0f, 0}, out));
    EXPECT_NEAR(out.y, 0.0f, 0.2f);
    EXPECT_FALSE(insideWall(out));
    // Off the floor entirely.
    EXPECT_FALSE(mesh->findNearest({40, 0, 40}, out));
}

TEST(NavMeshBuild, WindingDoesNotMatterAndBadGeometryIsRefused) {
    for (bool flipped : {false, true}) {
        auto m = NavMesh::build(floorGeometry(flipped), NavBuildSettings{});
        ASSERT_NE(m, nullptr) << flipped;
        glm::vec3 out;
        EXPECT_TRUE(m->findNearest({1, 0, 1}, out));
    }
    EXPECT_EQ(NavMesh::build(NavGeometry{}, NavBuildSettings{}), nullptr);
    NavGeometry bad = floorGeometry();
    // The floor has four vertices, so 7 points past the end. Three indices are added to form a
    // whole triangle, which leaves the bad index as the one thing wrong.
    bad.indices.push_back(7);
    bad.indices.push_back(0);
    bad.indices.push_back(1);
    EXPECT_EQ(NavMesh::build(bad, NavBuildSettings{}), nullptr);
    NavGeometry nan = floorGeometry();
    nan.vertices[0].x = NAN;
    EXPECT_EQ(NavMesh::build(nan, NavBuildSettings{}), nullptr);
}

TEST_F(NavigationTest, AgentWalksAroundTheWallAndArrives) {
    NavCrowd crowd(*mesh, 12);
    const int id = crowd.addAgent({0, 0, -6}, agent);
    ASSERT_GE(id, 0);
    EXPECT_FALSE(arrived(crowd, id)) << "no goal yet";
    EXPECT_TRUE(std::isinf(crowd.remainingDistance(id)));
    ASSERT_TRUE(crowd.setDestination(id, {0, 0, 6}));
    EXPECT_TRUE(crowd.pathPending(id));
    for (int i = 0; i < 6 && crowd.pathPending(id); ++i) crowd.step(kFrame);
    EXPECT_FALSE(crowd.pathPending(id)) << "a path on a small floor takes a few steps at most";
    // Around the wall is longer than straight through it.
    EXPECT_GT(crowd.remainingDistance(id), 12.5f);
    // The straight line is 12 long. Passing the wall's corners at the agent's radius, by (3.3,
    // -1.3) and (3.3, 1.3), takes about 5.74 + 2.6 + 5.74 = 14.1, between the two limits.
    EXPECT_LT(crowd.remainingDistance(id), 16.0f);

    bool enteredWall = false;
    const float t =
        walk(crowd, {id}, 15.0f, [&] { enteredWall |= insideWall(crowd.position(id)); });
    EXPECT_TRUE(arrived(crowd, id))
        << "after " << t << " s at " << crowd.position(id).x << "," << crowd.position(id).z;
    // About 14.1 units at speed 3.5 take some 4 seconds, so this leaves double the time for
    // speeding up and braking.
    EXPECT_LT(t, 8.0f);
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(glm::distance(crowd.position(id), glm::vec3(0, 0, 6)), 0.5f);
    EXPECT_FALSE(crowd.pathPartial(id));
}

TEST_F(NavigationTest, ResetDestinationStopsOnTheSpot) {
    NavCrowd crowd(*mesh, 4);
    const int id = crowd.addAgent({-8, 0, -6}, agent);
    ASSERT_TRUE(crowd.setDestination(id, {8, 0, -6}));
    walk(crowd, {id}, 1.0f);
    // The agent must really be moving here, or the zero velocity after the reset would prove
    // nothing.
    ASSERT_GT(glm::length(crowd.velocity(id)), 2.0f);
    crowd.resetDestination(id);
    EXPECT_EQ(crowd.velocity(id), glm::vec3(0.0f));
    EXPECT_FALSE(crowd.pathPending(id));
    EXPECT_TRUE(std::isinf(crowd.remainingDistance(id)));
    const glm::vec3 stoppedAt = crowd.position(id);
    // A further second of steps shows that the old goal does not set the agent moving again.
    for (int i = 0; i < 60; ++i) crowd.step(kFrame);
    EXPECT_LT(glm::distance(crowd.position(id), stoppedAt), 0.01f);
}

TEST_F(NavigationTest, HugeFrameTimeDoesNotScatterAgents) {
    NavCrowd crowd(*mesh, 12);
    std::vector<int> ids;
    for (int i = 0; i < 6; ++i) {
        // Starts run from x = -5 to 5 while goals run from 5 to -5, so the agents have to cross
        // each other's way.
        ids.push_back(crowd.addAgent({-5.0f + 2.0f * i, 0, -6}, agent));
        ASSERT_TRUE(crowd.setDestination(ids.back(), {5.0f - 2.0f * i, 0, 6}));
    }
    crowd.step(kFrame);
    std::vector<glm::vec3> before;
    for (int id : ids) before.push_back(crowd.position(id));
    crowd.step(1000.0f);
    for (size_t i = 0; i < ids.size(); ++i) {
        const glm::vec3 p = crowd.position(ids[i]);
        // Taken in full, 1000 seconds at speed 3.5 would allow 3500 units. The step must count for
        // no more than kMaxFrame, plus 0.2 of slack for agents pushing each other.
        EXPECT_LE(glm::distance(p, before[i]), agent.speed * NavCrowd::kMaxFrame + 0.2f);
        glm::vec3 onMesh;
        ASSERT_TRUE(mesh->findNearest(p, onMesh));
        EXPECT_LT(glm::distance(p, onMesh), 0.05f) << "left the walkable area";
        EXPECT_FALSE(insideWall(p));
    }
    // Zero, negative and NaN frames change nothing.
    for (float dt : {0.0f, -1.0f, NAN}) {
        const glm::vec3 p = crowd.position(ids[0]);
        crowd.step(dt);
        EXPECT_EQ(crowd.position(ids[0]), p);
    }
    // And they all still get there.
    walk(crowd, ids, 20.0f);
    for (int id : ids) EXPECT_TRUE(arrived(crowd, id)) << id;
}

TEST_F(NavigationTest, AgentsPassingHeadOnKeepApart) {
    NavCrowd crowd(*mesh, 4);
    const int a = crowd.addAgent({-8, 0, 5}, agent);
    const int b = crowd.addAgent({8, 0, 5}, agent);
    ASSERT_TRUE(crowd.setDestination(a, {8, 0, 5}));
    ASSERT_TRUE(crowd.setDestination(b, {-8, 0, 5}));
    float closest = 1e9f;
    // The smallest distance is sampled after every frame, because the agents are far apart again
    // by the time they arrive.
    walk(crowd, {a, b}, 15.0f,
         [&] { closest = std::min(closest, glm::distance(crowd.position(a), crowd.position(b))); });
    EXPECT_TRUE(arrived(crowd, a));
    EXPECT_TRUE(arrived(crowd, b));
    // Two radii make 0.6, so the agents may come as close as 0.48, a slight overlap, but no
    // closer.
    EXPECT_GT(closest, 0.8f * (agent.radius * 2)) << "they walked through each other";
}

TEST_F(NavigationTest, WarpPlacesAtRestAndKeepsTheGoal) {
    NavCrowd crowd(*mesh, 4);
    const int id = crowd.addAgent({-8, 0, -6}, agent);
    ASSERT_TRUE(crowd.setDestination(id, {8, 0, 6}));
    walk(crowd, {id}, 1.0f);
    // The target is half a unit above the floor; the agent must land on the mesh, with y near 0.
    crowd.setPosition(id, {6, 0.5f, 6});
    EXPECT_NEAR(crowd.position(id).x, 6.0f, 0.05f);
    EXPECT_NEAR(crowd.position(id).y, 0.0f, 0.1f);
    EXPECT_EQ(crowd.velocity(id), glm::vec3(0.0f));
    // No new destination is set: the goal at (8, 0, 6) is now 2 units away, and the agent must
    // still go there by itself.
    walk(crowd, {id}, 5.0f);
    EXPECT_TRUE(arrived(crowd, id));
}

TEST_F(NavigationTest, AutoBrakingOffKeepsSpeedNearTheGoal) {
    auto speedNearGoal = [&](bool braking) {
        NavCrowd crowd(*mesh, 2);
        const int id = crowd.addAgent({-8, 0, 6}, agent);
        crowd.setAutoBraking(id, braking);
        crowd.setDestination(id, {0, 0, 6});
        // This ends within 0.5 of the goal; the loop after it goes on to 0.1, where braking has
        // had its effect and the two speeds differ clearly.
        walk(crowd, {id}, 10.0f);
        while (crowd.remainingDistance(id) > 0.1f) crowd.step(kFrame);
        return glm::length(crowd.velocity(id));
    };
    const float braked = speedNearGoal(true);
    const float free = speedNearGoal(false);
    EXPECT_LT(braked, 0.7f * agent.speed);
    EXPECT_GT(free, 0.85f * agent.speed);
}

TEST_F(NavigationTest, NewParamsTakeEffectOnTheWayAndBadOnesAreIgnored) {
    NavCrowd crowd(*mesh, 2);
    const int id = crowd.addAgent({-8, 0, 6}, agent);
    ASSERT_TRUE(crowd.setDestination(id, {8, 0, 6}));
    walk(crowd, {id}, 1.0f);
    crowd.setAgentParams(id, {0.3f, 1.8f, 1.0f, 8.0f});
    // The speed of 9 is valid, but the NaN radius must cause the whole set to be refused. Were the
    // speed taken alone, the distance measured below would be far more than 1.
    crowd.setAgentParams(id, {NAN, 1.8f, 9.0f, 8.0f});
    walk(crowd, {id}, 0.5f);  // settle to the new speed
    const glm::vec3 from = crowd.position(id);
    walk(crowd, {id}, 1.0f);
    // One second at the new speed of 1 covers 1 unit. The goal is still far off, so walk does not
    // stop early.
    EXPECT_NEAR(glm::distance(crowd.position(id), from), 1.0f, 0.1f);
    EXPECT_FALSE(crowd.pathPending(id)) << "the path is kept";
}

TEST_F(NavigationTest, BadCallsAreRefusedQuietly) {
    NavCrowd crowd(*mesh, 1);
    const int id = crowd.addAgent({0, 0, -6}, agent);
    ASSERT_GE(id, 0);
    EXPECT_EQ(crowd.addAgent({0, 0, 6}, agent), -1) << "full";
    EXPECT_FALSE(crowd.setDestination(id, {50, 0, 50})) << "off the mesh";
    EXPECT_EQ(crowd.addAgent({50, 0, 50}, agent), -1);
    crowd.removeAgent(id);
    EXPECT_EQ(crowd.agentCount(), 0);
    // A removed id stays dead even when its slot is reused.
    const int next = crowd.addAgent({0, 0, 6}, agent);
    EXPECT_NE(next, id);
    EXPECT_FALSE(crowd.setDestination(id, {0, 0, -6}));
    EXPECT_TRUE(std::isinf(crowd.remainingDistance(id)));
    EXPECT_EQ(crowd.position(id), glm::vec3(0.0f));
    // These three calls use the dead id while another agent may sit in its old slot; the count of
    // 1 afterwards shows that the new agent was not removed.
    crowd.resetDestination(id);
    crowd.setPosition(id, {1, 0, 1});
    crowd.removeAgent(id);
    EXPECT_EQ(crowd.agentCount(), 1);
}

}  // namespace
}  // namespace canopy
