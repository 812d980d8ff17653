/*
 * Loads a small shop scene from JSON files on disk, bakes its walkable mesh and sends a
 * NavMeshAgent across it. The fixture writes the files, registers the components and loads scene 0
 * before each test. The tests then set destinations and tick the engine, judging the agent by its
 * position, remaining distance and path state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/engine.h"
#include "platform/platform_components.h"
#include "platform/scene_file.h"
#include "platform/world/nav_mesh_agent.h"
#include "platform/world/nav_mesh_surface.h"
#include "platform/world/navigation_system.h"

using namespace canopy;
namespace fs = std::filesystem;

namespace {

// A 20 x 20 floor with a wall across the middle, a trigger volume (not an obstacle) and a
// customer behind the wall.
constexpr const char* kShop = R"({"objects": [
  {"name": "Shop", "components": [{"type": "NavMeshSurface"}], "children": [
    {"name": "Floor", "scale": [20, 1, 20], "components": [{"type": "MeshRenderer", "mesh": 4}]},
    {"name": "Wall", "position": [0, 1.5, 0],
     "components": [{"type": "BoxCollider", "size": [6, 3, 2]}]},
    {"name": "DoorTrigger", "position": [5, 1, 5],
     "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]}]},
  {"name": "Customer", "position": [0, 0, -6],
   "components": [{"type": "NavMeshAgent", "speed": 3.5, "angularSpeed": 360}]}
]})";

class NavComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        root_ = fs::temp_directory_path() / ("canopy_nav_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "scenes");
        // Each temporary stream closes at the end of its statement, so both files are complete
        // before the load. Shop is entry 0 of the list, the index loaded below.
        std::ofstream(root_ / "scenes" / "build.json") << R"(["shop"])";
        std::ofstream(root_ / "scenes" / "shop.json") << kShop;
        registerWorldComponents(registry_);
        files_ = std::make_unique<SceneFiles>(e, registry_, root_);
        // The builder must be set, and the components registered, before loadSceneNow, which comes
        // back here to build the objects.
        e.setSceneBuilder([this](Engine&, int i) { files_->buildScene(i); });
        e.loadSceneNow(0);
        agent = e.find("Customer")->getComponent<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A path still pending has no distance worth trusting, so it is ruled out first. A disabled
    // agent reports an infinite distance and so has not arrived.
    bool arrived() const { return !agent->pathPending() && agent->remainingDistance() < 0.5f; }
    // Frames of 1/60 s until arrival; the seconds taken.
    float walk(float maxSeconds) {
        // On a timeout the result is simply about maxSeconds, so callers check arrived()
        // themselves.
        float t = 0;
        for (; t < maxSeconds && !arrived(); t += 1.0f / 60) {
            e.tick(1.0f / 60);
            const Vec3 p = agent->transform().position();
            // Half the wall's 6 by 2 footprint, centred on the origin. The flag stays set once
            // raised, so a single frame inside is enough to fail.
            enteredWall |= std::abs(p.x) < 3 && std::abs(p.z) < 1;
        }
        return t;
    }

    // Members are destroyed in reverse, so files_ goes before the engine and registry it was built
    // with.
    fs::path root_;
    ComponentRegistry registry_;
    Engine e;
    std::unique_ptr<SceneFiles> files_;
    NavMeshAgent* agent = nullptr;
    bool enteredWall = false;
};

}  // namespace

TEST_F(NavComponentsTest, SurfaceBakesFloorAndSolidCollidersOnly) {
    auto* surface = e.find("Shop")->getComponent<NavMeshSurface>();
    const NavGeometry g = surface->collectGeometry();
    EXPECT_EQ(g.indices.size(), 6u) << "the plane's two triangles";
    ASSERT_EQ(g.obstacles.size(), 1u) << "the trigger is no obstacle";
    EXPECT_EQ(g.obstacles[0].halfExtents, Vec3(3, 1.5f, 1));
    // No tick has run yet: loading the scene alone must bake the mesh and place the agent on it.
    ASSERT_NE(NavigationSystem::of(e).mesh(), nullptr);
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavComponentsTest, AgentWalksAroundTheWallAndArrives) {
    // The straight way is 12 m through the wall. Rounding a corner at (3, -1) makes it at least
    // 13.6 m, about 4 s at speed 3.5, well inside the 15 s limit.
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    EXPECT_TRUE(agent->pathPending());
    const float t = walk(15);
    EXPECT_TRUE(arrived()) << "after " << t << " s";
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(0, 0, 6)), 0.5f);
    // It faces the way it walked last: through +z, give or take the final turn.
    EXPECT_GT((agent->transform().rotation() * Vec3(0, 0, 1)).z, 0.0f);

    // Switched off it has no path and refuses destinations; switched on it starts afresh.
    agent->setEnabled(false);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    EXPECT_FALSE(agent->SetDestination({0, 0, -6}));
    agent->setEnabled(true);
    ASSERT_TRUE(agent->SetDestination({8, 0, 6}));
    walk(10);
    EXPECT_TRUE(arrived());

    // Moving the object by code puts the agent there; it walks on from the new spot.
    agent->transform().setPosition({-8, 0, -8});
    ASSERT_TRUE(agent->SetDestination({-8, 0, 8}));
    e.tick(1.0f / 60);
    // One frame at speed 3.5 covers about 0.06 m, so 0.2 allows that step but not a jump back to
    // the old spot near (8, 0, 6).
    EXPECT_LT(glm::distance(agent->transform().position(), Vec3(-8, 0, -8)), 0.2f);
    walk(10);
    EXPECT_TRUE(arrived());
    EXPECT_FALSE(agent->SetDestination({50, 0, 50})) << "off the walkable area";
}

TEST_F(NavComponentsTest, StoppedAgentHoldsItsPlaceAndStoppingDistanceEndsEarly) {
    ASSERT_TRUE(agent->SetDestination({-8, 0, -6}));
    // Half a second covers at most 1.75 m of the 8 m, so the agent is stopped while still on its
    // way.
    for (int i = 0; i < 30; ++i) e.tick(1.0f / 60);
    agent->setIsStopped(true);
    const Vec3 held = agent->transform().position();
    for (int i = 0; i < 60; ++i) e.tick(1.0f / 60);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 0.05f);
    EXPECT_FALSE(arrived());
    agent->setIsStopped(false);
    agent->stoppingDistance = 2;
    // Stopping 2 m out does not satisfy arrived(), which wants under 0.5, so this runs its full 10
    // s and the distance is checked directly.
    walk(10);
    EXPECT_TRUE(agent->remainingDistance() <= 2.0f);
    const float x = agent->transform().position().x;
    // A stop 2 m short is near x = -6, while walking on to the target would end beyond -7.
    EXPECT_GT(x, -8 + 1.0f) << "stopped about 2 m short";
    EXPECT_EQ(agent->velocity(), Vec3(0));
}
