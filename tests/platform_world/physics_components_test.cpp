#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/world/box_collider.h"
#include "platform/world/physics_system.h"
#include "platform/world/trigger_listener.h"

using namespace canopy;

namespace {

// Writes down every contact it hears about, with the other object's name.
struct Recorder : Component, TriggerListener {
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(BoxCollider& other) override { note("enter", other); }
    void onTriggerStay(BoxCollider& other) override { note("stay", other); }
    void onTriggerExit(BoxCollider& other) override { note("exit", other); }
    void note(const char* what, BoxCollider& other) {
        log->push_back(name() + " " + what + " " + other.name());
    }
};

GameObject& box(Engine& e, const char* name, Vec3 at, Vec3 size = Vec3(1), int layer = 0) {
    GameObject& o = e.createObject(name);
    o.transform().setPosition(at);
    o.setLayer(layer);
    o.addComponent<BoxCollider>().size = size;
    return o;
}

void step(Engine& e, int frames = 1) {
    for (int i = 0; i < frames; ++i) e.tick(Clock::kFixedDelta);
}

}  // namespace

TEST(PhysicsComponents, RayCastHonoursLayerMaskDisabledCollidersAndMovedTransforms) {
    Engine e;
    GameObject& near = box(e, "Near", {0, 0, 3}, Vec3(1), 4);
    GameObject& far = box(e, "Far", {0, 0, 6}, Vec3(2), 0);
    GameObject& inside = box(e, "Body", {0, 0, 0}, Vec3(1), 0);  // the ray starts inside it
    (void)inside;

    auto hit = physics::raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &near);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4);

    // Masking layer 4 out sees the far box; too short a ray sees nothing.
    hit = physics::raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &far);
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 2.4f));

    // A disabled collider and a deactivated object are not hit; enabling brings them back.
    near.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1}, 100)->gameObject, &far);
    far.setActive(false);
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100));
    near.getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1}, 100)->gameObject, &near);

    // A box moved by code is hit where it is now, in the same frame; triggers only when asked.
    near.transform().setPosition({0, 0, 10});
    near.getComponent<BoxCollider>()->isTrigger = true;
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100));
    hit = physics::raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsSystem::kAllLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4);

    // A destroyed collider is gone from the world.
    e.destroy(near);
    step(e);
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsSystem::kAllLayers, true));
}

TEST(PhysicsComponents, TriggerContactsReachListenersOnBothObjectsInOrder) {
    Engine e;
    std::vector<std::string> log;
    GameObject& area = box(e, "Area", {0, 0, 0}, Vec3(2));
    area.getComponent<BoxCollider>()->isTrigger = true;
    area.addComponent<Recorder>().log = &log;
    GameObject& player = box(e, "Player", {5, 0, 0});
    player.setTag("Player");
    player.addComponent<Recorder>().log = &log;

    step(e);
    EXPECT_TRUE(log.empty());
    player.transform().setPosition({1.2f, 0, 0});
    step(e);
    EXPECT_EQ(log, (std::vector<std::string>{"Area enter Player", "Player enter Area"}));
    log.clear();
    step(e, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Area stay Player", "Player stay Area",
                                             "Area stay Player", "Player stay Area"}));
    log.clear();
    player.transform().setPosition({5, 0, 0});
    step(e);
    EXPECT_EQ(log, (std::vector<std::string>{"Area exit Player", "Player exit Area"}));
    log.clear();

    // Switching the trigger's collider off inside the area is an exit too; on again an enter.
    player.transform().setPosition({0, 0, 0});
    step(e);
    log.clear();
    area.getComponent<BoxCollider>()->setEnabled(false);
    step(e);
    EXPECT_EQ(log, (std::vector<std::string>{"Area exit Player", "Player exit Area"}));
    log.clear();
    area.getComponent<BoxCollider>()->setEnabled(true);
    step(e);
    EXPECT_EQ(log, (std::vector<std::string>{"Area enter Player", "Player enter Area"}));
    log.clear();

    // A destroyed partner leaves no call with a dangling collider.
    e.destroy(player);
    step(e);  // gone at the end of this frame
    log.clear();
    step(e, 2);
    EXPECT_TRUE(log.empty());
}

TEST(PhysicsComponents, CollidersFollowParentScaleAndRotation) {
    Engine e;
    GameObject& parent = e.createObject("Shelf");
    parent.transform().setLocalScale({2, 2, 2});
    parent.transform().setEulerAngles({0, 90, 0});
    GameObject& child = e.createObject("Board", &parent);
    child.transform().setLocalPosition({0, 0, 1});  // world (2, 0, 0) after the turn and scale
    auto& c = child.addComponent<BoxCollider>();
    c.size = {1, 1, 0.5f};
    auto hit = physics::raycast({10, 0, 0}, {-1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &child);
    // Local depth 0.5 scaled by 2 lies along world x after the quarter turn.
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-3);
}

TEST(PhysicsComponents, BoxesFollowAMovedOrHiddenParentWithinTheFrame) {
    Engine e;
    GameObject& holder = e.createObject("Holder");
    GameObject& child = box(e, "Child", {0, 0, 3});
    child.setParent(&holder);
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1}, 100)->gameObject, &child);
    // Only the parent moves: the child's box must move with it before the next query.
    holder.transform().setPosition({0, 5, 0});
    EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 100));
    auto hit = physics::raycast({0, 5, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4);
    step(e);
    holder.setActive(false);
    EXPECT_FALSE(physics::raycast({0, 5, 0}, {0, 0, 1}, 100));
    holder.setActive(true);
    child.setParent(nullptr, false);  // back at its own local place
    EXPECT_EQ(physics::raycast({0, 0, 0}, {0, 0, 1}, 100)->gameObject, &child);
}
