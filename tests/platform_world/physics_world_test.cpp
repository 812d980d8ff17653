#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/world/box_collider.h"
#include "platform/world/physics_system.h"

using namespace canopy;

namespace {

struct Seen {
    TriggerPhase phase;
    int trigger, other;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> contacts(PhysicsWorld& world) {
    std::vector<Seen> out;
    for (const TriggerEvent& ev : world.stepTriggers())
        out.push_back({ev.phase, ev.trigger, ev.other});
    return out;
}

}  // namespace

// The contact search carries over the pairs of boxes that did not change; it must report what a
// search over every pair reports, and rays must see what they would see in a world rebuilt. The
// reference world gets the same changes and, before each step, every box again, so it looks at
// every pair each time.
TEST(PhysicsWorldTriggers, OnlyChangedPairsAreSearchedAndTheEventsAreThoseOfAFullSearch) {
    PhysicsWorld quick, full;
    std::mt19937 draw(7);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(draw);
    };
    auto shape = [&] {
        BoxShape s;
        s.centre = {uniform(-3, 3), 0, uniform(-3, 3)};
        s.halfExtents = {uniform(0.2f, 1), 0.5f, uniform(0.2f, 1)};
        s.rotation = glm::angleAxis(uniform(0, 3), glm::vec3(0, 1, 0));
        s.isTrigger = uniform(0, 1) < 0.4f;
        return s;
    };
    std::vector<int> ids;
    std::vector<BoxShape> shapes;
    auto add = [&] {
        const BoxShape s = shape();
        const int id = quick.addBox(s);
        ASSERT_EQ(full.addBox(s), id);
        ids.push_back(id);
        shapes.push_back(s);
    };
    for (int i = 0; i < 12; ++i) add();
    for (int round = 0; round < 400; ++round) {
        const int what = static_cast<int>(uniform(0, 6));
        const std::size_t at = static_cast<std::size_t>(uniform(0, float(ids.size()) - 0.01f));
        if (what == 0) {  // a move
            shapes[at].centre += glm::vec3(uniform(-0.6f, 0.6f), 0, uniform(-0.6f, 0.6f));
            quick.updateBox(ids[at], shapes[at]);
        } else if (what == 1) {  // becomes or stops being a trigger
            shapes[at].isTrigger = !shapes[at].isTrigger;
            quick.updateBox(ids[at], shapes[at]);
        } else if (what == 2) {  // switched on or off, then something else moves
            shapes[at].enabled = !shapes[at].enabled;
            quick.setEnabled(ids[at], shapes[at].enabled);
            const std::size_t mover = (at + 1) % ids.size();
            shapes[mover].centre.x += 0.1f;
            quick.updateBox(ids[mover], shapes[mover]);
        } else if (what == 3 && ids.size() > 4) {  // removed
            quick.removeBox(ids[at]);
            full.removeBox(ids[at]);
            ids.erase(ids.begin() + static_cast<long>(at));
            shapes.erase(shapes.begin() + static_cast<long>(at));
        } else if (what == 4 && ids.size() < 20) {
            add();
            quick.updateBox(ids.back(), shapes.back());
        }  // else nothing changes: every contact stays
        for (std::size_t i = 0; i < ids.size(); ++i) full.updateBox(ids[i], shapes[i]);
        ASSERT_EQ(contacts(quick), contacts(full)) << "round " << round;
        // Rays see the same boxes through the same changes (switches, removals included).
        const glm::vec3 from(uniform(-4, 4), 0, uniform(-4, 4));
        const glm::vec3 towards(uniform(-1, 1), 0, uniform(-1, 1));
        auto hit = [&](PhysicsWorld& w) {
            auto h = w.raycast(from, towards, 5, PhysicsWorld::kAllLayers, true);
            return h ? h->box : -1;
        };
        ASSERT_EQ(hit(quick), hit(full)) << "round " << round;
    }
}

// Within a frame, a sync after the first looks only at colliders whose transforms moved: a
// collider under a parent moved twice, with and without a query between, is still followed.
TEST(PhysicsWorldTriggers, ACollidersMovesWithinTheFrameAreFollowedThroughItsAncestors) {
    Engine e;
    GameObject& root = e.createObject("Root");
    GameObject& arm = e.createObject("Arm", &root);
    GameObject& hand = e.createObject("Hand", &arm);
    hand.transform().setLocalPosition({0, 0, 3});
    hand.addComponent<BoxCollider>();
    GameObject& still = e.createObject("Still");
    still.transform().setPosition({0, 9, 3});
    still.addComponent<BoxCollider>();
    e.tick(Clock::kFixedDelta);  // the frame's full look

    auto seen = [](Vec3 from) {
        auto hit = physics::raycast(from, {0, 0, 1}, 100);
        return hit ? hit->gameObject->name() : std::string("nothing");
    };
    EXPECT_EQ(seen({0, 0, 0}), "Hand");
    root.transform().setPosition({0, 2, 0});
    EXPECT_EQ(seen({0, 0, 0}), "nothing");
    EXPECT_EQ(seen({0, 2, 0}), "Hand");
    arm.transform().setLocalPosition({0, 2, 0});
    root.transform().setPosition({0, 3, 0});  // reaches a hand already noted as moved
    EXPECT_EQ(seen({0, 2, 0}), "nothing");
    EXPECT_EQ(seen({0, 5, 0}), "Hand");
    EXPECT_EQ(seen({0, 9, 0}), "Still");
    e.tick(Clock::kFixedDelta);
    arm.transform().setLocalPosition({0, 6, 0});
    EXPECT_EQ(seen({0, 9, 0}), "Hand");
}

// A ray never passes over a box it meets: walked in small steps, the first point inside a box
// (other than one the ray starts in) is never nearer than the hit the ray reports.
TEST(PhysicsWorldRays, NoBoxOnTheWayIsPassedOver) {
    PhysicsWorld world;
    std::mt19937 draw(11);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(draw);
    };
    std::vector<std::pair<int, BoxShape>> boxes;
    for (int i = 0; i < 15; ++i) {
        BoxShape s;
        s.centre = {uniform(-5, 5), uniform(-1, 1), uniform(-5, 5)};
        s.halfExtents = {uniform(0.1f, 1.2f), uniform(0.1f, 1.2f), uniform(0.1f, 1.2f)};
        s.rotation = glm::normalize(
            glm::quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
        boxes.emplace_back(world.addBox(s), s);
    }
    // The boxes a point lies inside by more than a hair: a ray that only grazes a face, within
    // rounding, may pass it either way.
    auto inside = [&](glm::vec3 p) {
        std::vector<int> ids;
        for (const auto& [id, s] : boxes) {
            const glm::vec3 local = glm::inverse(s.rotation) * (p - s.centre);
            const glm::vec3 depth = s.halfExtents - glm::abs(local);
            if (std::min({depth.x, depth.y, depth.z}) > 1e-4f) ids.push_back(id);
        }
        return ids;
    };
    constexpr float kStep = 0.005f;
    for (int ray = 0; ray < 300; ++ray) {
        const glm::vec3 from(uniform(-6, 6), uniform(-1, 1), uniform(-6, 6));
        const glm::vec3 dir =
            glm::normalize(glm::vec3(uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1)));
        const float length = uniform(0.5f, 8);
        const std::vector<int> startIn = inside(from);
        auto hit = world.raycast(from, dir, length);
        for (float t = kStep; t <= length; t += kStep) {
            bool met = false;
            for (int id : inside(from + dir * t))
                met = met || std::find(startIn.begin(), startIn.end(), id) == startIn.end();
            if (!met) continue;
            ASSERT_TRUE(hit) << "ray " << ray << " passed over a box at " << t;
            EXPECT_LE(hit->distance, t + 1e-3f) << "ray " << ray;
            break;
        }
    }
}
