// The engine's cached lists and flags against what a walk over everything would find: the
// activity flag through show, hide and re-parent; the per-phase lists and the start queue when
// components are shown, hidden, added or destroyed by others in the middle of a phase; the lists
// by type; the world transforms kept until something above moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/world/camera.h"

using namespace canopy;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes its start and updates down; runs an action in its start or update when given one.
struct Actor : Component {
    std::vector<std::string>* log = nullptr;
    std::function<void()> onStart, onUpdate;
    void start() override {
        log->push_back(name() + ":start");
        if (onStart) onStart();
    }
    void update() override {
        log->push_back(name() + ":update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void lateUpdate() override { log->push_back(name() + ":late"); }
};

// Has no phase of its own: the engine drops it from the phase lists.
struct Quiet : Component {};

bool activeByWalk(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

}  // namespace

TEST(Invalidation, ActivityFlagFollowsShowHideAndReparent) {
    Engine e;
    GameObject& a = e.createObject("A");
    GameObject& b = e.createObject("B", &a);
    GameObject& c = e.createObject("C", &b);
    GameObject& d = e.createObject("D");
    std::vector<GameObject*> all{&a, &b, &c, &d};
    const std::vector<std::function<void()>> steps{
        [&] { a.setActive(false); },
        [&] { c.setParent(&d); },  // out from under a hidden ancestor
        [&] { d.setActive(false); },
        [&] { b.setActive(false); },
        [&] { a.setActive(true); },
        [&] { c.setParent(&b, false); },  // under a hidden parent
        [&] { b.setActive(true); },
        [&] { b.setParent(nullptr); },                     // to the scene root
        [&] { all.push_back(&e.createObject("E", &d)); },  // born under a hidden parent
        [&] { d.setActive(true); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        for (GameObject* o : all)
            EXPECT_EQ(o->activeInHierarchy(), activeByWalk(*o)) << "step " << i << " " << o->name();
    }
}

TEST(Invalidation, ChangesMadeDuringAPhaseTakeEffectAsAWalkInOrderWould) {
    std::vector<std::string> log;
    Engine e;
    auto actor = [&](const char* name) -> Actor& {
        auto& a = e.createObject(name).addComponent<Actor>();
        a.log = &log;
        return a;
    };
    Actor& a = actor("a");
    Actor& b = actor("b");
    Actor& c = actor("c");
    Actor& d = actor("d");
    e.tick(kFrame);
    log.clear();

    // Hiding a later one keeps it out of this update; showing an earlier one waits a frame.
    b.onUpdate = [&] {
        c.gameObject().setActive(false);
        a.gameObject().setActive(false);
    };
    e.tick(kFrame);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:update", "b:update", "d:update", "b:late", "d:late"}));
    log.clear();
    d.onUpdate = [&] { a.gameObject().setActive(true); };
    b.onUpdate = [&] { c.gameObject().setActive(true); };
    e.tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"b:update", "c:update", "d:update", "a:late", "b:late",
                                             "c:late", "d:late"}));
    log.clear();

    // A destroyed one still has its turn in the frame it was destroyed in; one added waits for
    // the next frame's start; a disabled one is skipped at once.
    Actor* added = nullptr;
    a.onUpdate = [&] {
        e.destroy(c.gameObject());
        d.setEnabled(false);
        added = &actor("e");
    };
    e.tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "c:update", "a:late", "b:late",
                                             "c:late"}));
    log.clear();
    e.tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"e:start", "a:update", "b:update", "e:update",
                                             "a:late", "b:late", "e:late"}));
    ASSERT_NE(added, nullptr);
}

TEST(Invalidation, StartsRunInOrderAndOnlyOnceActive) {
    std::vector<std::string> log;
    Engine e;
    GameObject& hidden = e.createObject("Hidden");
    hidden.setActive(false);
    std::vector<Actor*> actors;
    for (const char* n : {"a", "b", "c"}) {
        GameObject& o = e.createObject(n);
        auto& act = o.addComponent<Actor>();
        act.log = &log;
        actors.push_back(&act);
    }
    auto& late = e.createObject("z", &hidden).addComponent<Actor>();
    late.log = &log;
    // b's start shows c's object after hiding it first: c (later) still starts in this pass;
    // a's object, hidden and shown again by b, waits for the next frame.
    actors[0]->gameObject().setActive(false);
    actors[2]->gameObject().setActive(false);
    actors[1]->onStart = [&] {
        actors[2]->gameObject().setActive(true);
        actors[0]->gameObject().setActive(true);
    };
    e.tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"b:start", "c:start", "b:update", "c:update", "b:late",
                                             "c:late"}));
    log.clear();
    hidden.setActive(true);  // shows z, which starts with a in the next pass, in their order
    e.tick(kFrame);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
              (std::vector<std::string>{"a:start", "z:start"}));
}

TEST(Invalidation, ListsByTypeFollowAddsDestroysAndActivity) {
    Engine e;
    GameObject& first = e.createObject("First");
    Camera& cam1 = first.addComponent<Camera>();
    GameObject& second = e.createObject("Second");
    Camera& cam2 = second.addComponent<Camera>();
    second.setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &cam2);
    second.setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first.setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &cam1);
    EXPECT_EQ(e.findObjectOfType<Camera>(true), &cam1);
    e.destroy(first);  // marked: no longer found, though not yet freed
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(e.findObjectOfType<Camera>(true), &cam2);
    e.tick(kFrame);
    EXPECT_EQ(e.findObjectsOfType<Camera>(true), (std::vector<Camera*>{&cam2}));
    GameObject& third = e.createObject("Third");
    third.setTag("MainCamera");
    Camera& cam3 = third.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam3);
    EXPECT_EQ(e.findObjectsOfType<Camera>(true), (std::vector<Camera*>{&cam2, &cam3}));
    // Components without phases of their own are still found by type.
    auto& q = third.addComponent<Quiet>();
    e.tick(kFrame);
    EXPECT_EQ(e.findObjectOfType<Quiet>(), &q);
}

TEST(Invalidation, WorldTransformsFollowEveryAncestorAndParentChange) {
    Engine e;
    GameObject& root = e.createObject("Root");
    GameObject& mid = e.createObject("Mid", &root);
    GameObject& leaf = e.createObject("Leaf", &mid);
    GameObject& other = e.createObject("Other");
    mid.transform().setLocalPosition({0, 1, 0});
    leaf.transform().setLocalPosition({0, 0, 1});
    other.transform().setPosition({10, 0, 0});
    other.transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(leaf.transform().position(), Vec3(0, 1, 1));  // now cached

    const auto version = leaf.transform().worldVersion();
    root.transform().setLocalPosition({0, 0, 0});  // the same value: no change
    EXPECT_EQ(leaf.transform().worldVersion(), version);
    root.transform().setLocalPosition({5, 0, 0});
    EXPECT_NE(leaf.transform().worldVersion(), version);
    EXPECT_EQ(leaf.transform().position(), Vec3(5, 1, 1));
    root.transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(leaf.transform().position().x, 6, 1e-5);
    EXPECT_NEAR(leaf.transform().position().z, 0, 1e-5);

    // Moved under a scaled parent, keeping its local values: the world follows the new chain.
    mid.setParent(&other, false);
    EXPECT_EQ(leaf.transform().position(), Vec3(10, 2, 2));
    EXPECT_EQ(leaf.transform().lossyScale(), Vec3(2, 2, 2));
    // Keeping its world pose instead: the local values change, the world stays.
    mid.setParent(&root, true);
    EXPECT_NEAR(leaf.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(leaf.transform().lossyScale().x, 2, 1e-5);
    root.transform().setLocalScale({3, 3, 3});
    EXPECT_NEAR(leaf.transform().lossyScale().x, 6, 1e-4);
}
