/*
 * Drives the engine by hand, frame by frame, and checks the order and timing of what it runs:
 * component callbacks, systems, coroutine tasks, delayed calls, scene loads and transforms. Small
 * components write what happens to them into string lists, and the tests compare those lists with
 * the expected sequence. Time moves only through tick, so each wait can be counted in frames.
 * Destroying is deferred to the end of a frame, so tests tick once before they look for its
 * effects. A log handed to a component has to be declared before the engine, because teardown
 * still writes to it.
 */
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/singleton.h"
#include "platform/state_beside.h"

using namespace canopy;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Callbacks that run before log is set are dropped silently. Outside a build scope that includes
// awake and enable, which run inside addComponent.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void add(const std::string& what) {
        if (log) log->push_back(id + ":" + what);
    }
    void awake() override { add("awake"); }
    void onEnable() override { add("enable"); }
    void start() override { add("start"); }
    void update() override { add("update"); }
    void onDisable() override { add("disable"); }
    void onDestroy() override { add("destroy"); }
};

void run(Engine& e, float seconds) {
    // Rounds to the nearest whole frame instead of cutting off, so a float product just under a
    // whole number doesn't lose one: 0.45 s gives 27 frames and 0.1 s gives 6.
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) e.tick(kFrame);
}

}  // namespace

TEST(Engine, LifeCycleOrderAndDeferredDestroy) {
    std::vector<std::string> log;  // outlives the engine, which logs its teardown
    Engine e;
    GameObject& o = e.createObject("A");
    auto& r = o.addComponent<Recorder>();
    r.log = &log;  // awake/enable already ran before the log was attached
    r.id = "a";
    e.tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update"}));
    log.clear();

    // The handles are taken before the destroy, to show that they empty themselves once the object
    // is gone. The object still gets its update in that last frame, and only then disable and
    // destroy.
    Ref<GameObject> handle(o);
    Ref<Recorder> comp(r);
    e.destroy(o);
    EXPECT_TRUE(handle);  // still there until the end of the frame
    e.tick(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a:disable", "a:destroy"}));
}

// A system can come into being while the systems run (a tween started from a trigger adds the
// tween system); the ones already there keep running and the new one runs in the same pass.
TEST(Engine, ASystemAddedWhileTheSystemsRunDoesNotBreakTheWalk) {
    // Spawner adds one Counter per fixed step while the engine is walking its systems. A walk that
    // held iterators or references into the list would break when the list grows.
    struct Counter : EngineSystem {
        int* steps = nullptr;
        void fixedStep(Engine&) override { ++*steps; }
    };
    struct Spawner : EngineSystem {
        int* steps = nullptr;
        int left = 40;
        void fixedStep(Engine& e) override {
            if (left-- <= 0) return;
            e.addSystem<Counter>().steps = steps;  // grows the list past its capacity
        }
    };
    int steps = 0;
    Engine e;
    e.addSystem<Spawner>().steps = &steps;
    // A tick of exactly kFixedDelta makes one fixed step. The first adds a Counter that counts at
    // once, giving 1; the second adds another, and both count, giving 3.
    e.tick(Clock::kFixedDelta);
    EXPECT_EQ(steps, 1);  // the one added under the walk ran in the same pass
    e.tick(Clock::kFixedDelta);
    EXPECT_EQ(steps, 1 + 2);
}

// Inside the scope nothing wakes. When it closes, all awakes run before the first enable, parent
// before child, so an awake can rely on the whole scene being there.
TEST(Engine, BuildScopeWakesAfterWholeSceneIsBuilt) {
    std::vector<std::string> log;  // outlives the engine, which logs its teardown
    Engine e;
    {
        Engine::BuildScope scope(e);
        GameObject& parent = e.createObject("P");
        auto& a = parent.addComponent<Recorder>();
        a.log = &log;
        a.id = "p";
        GameObject& child = e.createObject("C", &parent);
        auto& b = child.addComponent<Recorder>();
        b.log = &log;
        b.id = "c";
        GameObject& hidden = e.createObject("H", &parent);
        // Deactivated before its component is added, this object is skipped when the scope closes.
        // It gets its awake only when it is first activated, directly followed by enable.
        hidden.setActive(false);
        auto& h = hidden.addComponent<Recorder>();
        h.log = &log;
        h.id = "h";
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "c:awake", "p:enable", "c:enable"}));
    log.clear();
    e.find("P/H")->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"h:awake", "h:enable"}));
    log.clear();
    // Switching the parent off disables the active components below it. The child's own setting
    // was not touched, but activeInHierarchy also takes its parents into account.
    e.find("P")->setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p:disable", "c:disable", "h:disable"}));
    EXPECT_FALSE(e.find("P/C")->activeInHierarchy());
}

namespace {
struct Worker : Component {
    std::vector<std::string> steps;
    bool flag = false;
    // Passes through each kind of wait in turn and notes a step after each, so the length of steps
    // tells how far the task has come.
    Task Waits() {
        steps.push_back("begin");
        co_await WaitForSeconds{0.5f};
        steps.push_back("half");
        co_await NextFrame{};
        steps.push_back("frame");
        WaitUntil until{[this] { return flag; }};
        co_await until;
        steps.push_back("flag");
        co_await WaitForRealSeconds{1.0f};
        steps.push_back("real");
    }
    Task Forever() {
        // Never finishes by itself, so whoever awaits it can only be resumed by its being
        // cancelled.
        for (;;) co_await NextFrame{};
    }
    // The inner task is started on the other component and so belongs to that one, while this task
    // awaits it. The handle is passed out before the wait so that the test can watch it. Both out
    // pointers must stay valid until this task has ended.
    Task Parent(Ref<Component> other, TaskHandle* out, bool* result) {
        TaskHandle h = other->startTask(static_cast<Worker&>(*other).Forever());
        *out = h;
        bool completed = co_await h;
        *result = completed;
        steps.push_back("parent resumed");
    }
    Task Sub() {
        co_await WaitForSeconds{0.1f};
        steps.push_back("sub done");
    }
    // Awaits the sub-task directly, without a handle of its own. The awaited bool says whether it
    // ran to its end.
    Task WithSub() {
        bool ok = co_await Sub();
        steps.push_back(ok ? "sub ok" : "sub cancelled");
    }
};
}  // namespace

// By 0.45 s, 27 frames, the half-second wait is still open. Six more frames reach 0.55 s, enough
// for it and for the one-frame wait after it. The flag wait then holds for a full second, until
// the flag is set.
TEST(Tasks, WaitsResumeAtTheRightTime) {
    Engine e;
    auto& w = e.createObject("W").addComponent<Worker>();
    w.startTask(w.Waits());
    EXPECT_EQ(w.steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    run(e, 0.45f);
    EXPECT_EQ(w.steps.size(), 1u);
    run(e, 0.1f);
    EXPECT_EQ(w.steps.size(), 3u);  // "half", then "frame" on the next frame
    run(e, 1.0f);
    EXPECT_EQ(w.steps.size(), 3u);
    w.flag = true;
    e.tick(kFrame);
    EXPECT_EQ(w.steps.back(), "flag");
    e.clock().setTimeScale(0);  // real-time waits go on while the game is paused
    run(e, 1.05f);
    EXPECT_EQ(w.steps.back(), "real");
}

TEST(Tasks, ScaledWaitsStopWhileTimeScaleIsZero) {
    Engine e;
    auto& w = e.createObject("W").addComponent<Worker>();
    e.clock().setTimeScale(0);
    w.startTask(w.Waits());
    run(e, 5.0f);
    EXPECT_EQ(w.steps.size(), 1u);
    e.clock().setTimeScale(1);
    // The five paused seconds must not count, so the wait still needs its whole 0.5 s. At least
    // two steps are expected, as the one-frame wait may have ended too.
    run(e, 0.55f);
    EXPECT_GE(w.steps.size(), 2u);
}

// A task ends with its owner, whether that is destroyed or only deactivated. The awaiting task
// lives on another object, so it is resumed, with false, instead of being ended too.
TEST(Tasks, EndWithOwnerAndAwaiterSeesCancelled) {
    struct Case {
        const char* name;
        bool destroy;  // else deactivate
    };
    for (Case c : {Case{"destroy", true}, Case{"deactivate", false}}) {
        SCOPED_TRACE(c.name);
        Engine e;
        auto& a = e.createObject("A").addComponent<Worker>();
        auto& b = e.createObject("B").addComponent<Worker>();
        TaskHandle inner;
        // Starts as true, so the false expected at the end must really have been written by the
        // resumed parent.
        bool result = true;
        a.startTask(a.Parent(Ref<Component>(b), &inner, &result));
        run(e, 0.2f);
        EXPECT_TRUE(inner.running());
        if (c.destroy)
            e.destroy(b.gameObject());
        else
            b.gameObject().setActive(false);
        run(e, 0.1f);
        EXPECT_FALSE(inner.running());
        EXPECT_FALSE(result);
        EXPECT_EQ(a.steps, (std::vector<std::string>{"parent resumed"}));
    }
}

TEST(Tasks, SubTaskCompletesOrEndsWithItsParent) {
    Engine e;
    auto& w = e.createObject("W").addComponent<Worker>();
    w.startTask(w.WithSub());
    run(e, 0.2f);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"sub done", "sub ok"}));

    w.steps.clear();
    TaskHandle h = w.startTask(w.WithSub());
    // Stopped while Sub is still in its 0.1 s wait. The 0.3 s that follow would be enough for "sub
    // done" to appear if the sub-task had outlived its parent.
    w.stopTask(h);
    run(e, 0.3f);
    EXPECT_TRUE(w.steps.empty());  // stopping the parent stops the sub-task it awaits
    EXPECT_EQ(e.runningTaskCount(), 0u);
}

// Not even the part before the first wait may run: "begin" would otherwise be noted at once.
TEST(Tasks, InactiveObjectStartsNoTask) {
    Engine e;
    auto& w = e.createObject("W").addComponent<Worker>();
    w.gameObject().setActive(false);
    TaskHandle h = w.startTask(w.Waits());
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(w.steps.empty());
}

// Each call adds a different power of ten, so the sum tells which ones ran. The first was due at
// 1.0 s, but replacing it at 0.5 s moves the call to 1.5 s: nothing by 1.1 s, and 10 by 1.6 s.
TEST(DelayedCalls, ReplaceCancelAndEndWithOwner) {
    Engine e;
    auto& w = e.createObject("W").addComponent<Worker>();
    int calls = 0;
    w.invoke("Ping", 1.0f, [&] { calls += 1; });
    run(e, 0.5f);
    w.invoke("Ping", 1.0f, [&] { calls += 10; });  // replaces the first
    run(e, 0.6f);
    EXPECT_EQ(calls, 0);
    run(e, 0.5f);
    EXPECT_EQ(calls, 10);

    w.invoke("Ping", 0.5f, [&] { calls += 100; });
    EXPECT_TRUE(w.isInvoking("Ping"));
    w.cancelInvoke("Ping");
    run(e, 1.0f);
    EXPECT_EQ(calls, 10);

    w.invoke("Ping", 0.5f, [&] { calls += 1000; });
    e.destroy(w.gameObject());
    run(e, 1.0f);
    EXPECT_EQ(calls, 10);
}

namespace {
struct Manager : Singleton<Manager> {};
}  // namespace

// The cached instance wins over a later one for as long as it lives. After its destruction the
// lookup must find the second manager, not return a dangling pointer.
TEST(SingletonTest, LooksUpCachesAndLooksUpAgainAfterDestruction) {
    Engine e;
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto& first = e.createObject("M1").addComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    auto& second = e.createObject("M2").addComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);  // cached
    e.destroy(first.gameObject());
    e.tick(kFrame);
    EXPECT_EQ(Manager::Instance(), &second);
}

namespace {
struct Tally {
    int n = 0;
};
}  // namespace

// The reference in kept is held through the whole test, so adding or removing other owners must
// not move a value that is in use.
TEST(StateBesideTest, OneValuePerLiveOwnerThatGoesWithIt) {
    Engine e;
    auto& a = e.createObject("A").addComponent<Recorder>();
    auto& b = e.createObject("B").addComponent<Recorder>();
    Tally& kept = stateBeside<Tally>(a);
    kept.n = 3;
    stateBeside<Tally>(b).n = 5;
    EXPECT_EQ(stateBeside<Tally>(a).n, 3);
    EXPECT_EQ(stateBeside<Tally>(b).n, 5);
    // An owner replaced (a reloaded scene's controller) starts afresh; the others keep theirs,
    // at the same place.
    e.destroy(b.gameObject());
    e.tick(kFrame);
    auto& next = e.createObject("B").addComponent<Recorder>();
    EXPECT_EQ(stateBeside<Tally>(next).n, 0);
    EXPECT_EQ(&stateBeside<Tally>(a), &kept);
    EXPECT_EQ(kept.n, 3);
}

// loadScene only asks for the change, which happens in the next tick. Objects of the old scene go
// then, except those marked with dontDestroyOnLoad.
TEST(Scenes, LoadReplacesSceneButKeepsPersistentObjects) {
    Engine e;
    std::vector<int> built;
    e.setSceneBuilder([&](Engine& eng, int index) {
        built.push_back(index);
        eng.createObject("scene" + std::to_string(index));
    });
    e.loadSceneNow(0);
    GameObject& keeper = e.createObject("Keeper");
    e.dontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    Ref<GameObject> old(e.find("scene0"));
    e.loadScene(1);
    e.tick(kFrame);
    EXPECT_FALSE(old);
    EXPECT_TRUE(keep);
    EXPECT_NE(e.find("scene1"), nullptr);
    EXPECT_EQ(e.activeSceneIndex(), 1);

    auto load = e.loadSceneAsync(2);
    // With activation held back, the load stops at 0.9 and is never done, however many frames
    // pass. Allowing it lets the next tick build the scene and finish the load.
    load->allowSceneActivation = false;
    run(e, 0.5f);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    load->allowSceneActivation = true;
    e.tick(kFrame);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(built, (std::vector<int>{0, 1, 2}));
}

// A yaw of 90 degrees turns local +z into world +x, so the child at (0,0,2) under a parent at
// (1,0,0) ends up at x = 1 + 2 = 3 and z = 0.
TEST(TransformTest, WorldAndLocalThroughParents) {
    Engine e;
    GameObject& p = e.createObject("P");
    GameObject& c = e.createObject("C", &p);
    p.transform().setPosition({1, 0, 0});
    p.transform().setEulerAngles({0, 90, 0});
    c.transform().setLocalPosition({0, 0, 2});
    Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 3, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    Vec3 f = p.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    // These are world angles: they must read back as 10 and 200 although the parent is itself
    // turned by 90.
    c.transform().setEulerAngles({10, 200, 0});
    Vec3 eul = c.transform().eulerAngles();
    EXPECT_NEAR(eul.x, 10, 1e-3);
    EXPECT_NEAR(eul.y, 200, 1e-3);
    // Detaching keeps the world pose. If the local position were kept instead, x would fall from 3
    // to 0.
    c.setParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(c.transform().eulerAngles().y, 200, 1e-3);
}
