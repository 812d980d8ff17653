/*
 * Starts tweens on engine objects or plain values, ticks the engine in fixed steps and compares
 * the results with times worked out by hand. The functions in tween:: return a handle that chains
 * settings such as delay, loops and completion, and gives the id used to pause, resume or query.
 * Tweens advance as the engine ticks, so each test alternates setup, a counted run of ticks and
 * checks. Callbacks capture locals by reference, so those locals have to outlive the last tick
 * that can call them.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace canopy;

namespace {

// At the default step 25 ticks are half a second and 50 a full one, which is how to read the
// counts below.
void ticks(Engine& e, int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) e.tick(dt);
}

}  // namespace

TEST(TweenTest, MoveRunsItsTimeAfterTheDelayFromWhereTheObjectIsThen) {
    Engine e;
    GameObject& pot = e.createObject("Pot");
    int completed = 0;
    // Delay and move take 75 ticks together: 25 of waiting, then 50 from y 2 down to 0. Tick 50 is
    // therefore halfway at y 1, and tick 74 is one step short of completion.
    tween::move(pot, {0, 0, 0}, 1.0f).setDelay(0.5f).setOnComplete([&] { ++completed; });
    pot.transform().setPosition({0, 2, 0});  // during the delay: the start is read when it ends
    ticks(e, 25);
    EXPECT_EQ(pot.transform().position(), Vec3(0, 2, 0));
    ticks(e, 25);
    EXPECT_NEAR(pot.transform().position().y, 1.0f, 1e-4);
    ticks(e, 24);
    EXPECT_GT(pot.transform().position().y, 0.0f);
    EXPECT_EQ(completed, 0);
    ticks(e, 1);
    EXPECT_EQ(pot.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween::isTweening(pot));
    ticks(e, 10);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTest, EasesStartAtZeroEndAtOneAndBendAsNamed) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The middle values come from the usual easing formulas: InExpo is 2 to the power -5, or
    // 0.03125, and OutBack is 1 - 2.70158/8 + 1.70158/4, or 1.0876975. Back and elastic curves
    // leave the range 0 to 1 on the way, so code using them must accept that.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},     {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},      {Ease::OutBack, 1.0876975f}, {Ease::InBack, -0.0876975f},
        {Ease::OutBounce, 0.765625f}, {Ease::InOutSine, 0.5f},     {Ease::OutElastic, 1.015625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(tween::evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(tween::evaluate(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(tween::evaluate(c.ease, 0.5f), c.atHalf, 1e-5);
    }
}

TEST(TweenTest, PingPongGoesThereAndBackAndFiniteLoopsEndAtTheStart) {
    Engine e;
    GameObject& arrow = e.createObject("Arrow");
    GameObject& forever = e.createObject("Forever");
    int completed = 0;
    tween::moveLocal(arrow, {0, 0, 1}, 0.5f).setLoopPingPong(2).setOnComplete([&] { ++completed; });
    int id = tween::moveLocal(forever, {0, 0, 1}, 0.5f).setLoopPingPong().id();
    ticks(e, 25);
    EXPECT_NEAR(arrow.transform().localPosition().z, 1, 1e-4);
    // Twelve ticks are 0.24 s of a 0.5 s leg, so the return is 48 percent done and z is 1 - 0.48.
    ticks(e, 12);
    EXPECT_NEAR(arrow.transform().localPosition().z, 0.52f, 1e-3);  // on the way back
    ticks(e, 13 + 50);
    EXPECT_NEAR(arrow.transform().localPosition().z, 0, 1e-4);
    EXPECT_EQ(completed, 1);
    ticks(e, 25);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(arrow.transform().localPosition().z, 0, 1e-4);
    EXPECT_TRUE(tween::isTweening(id));
    // 125 ticks make five legs, an odd number, so the endless tween is at its far end.
    EXPECT_NEAR(forever.transform().localPosition().z, 1, 1e-3);
}

TEST(TweenTest, CancelPauseAndResume) {
    Engine e;
    GameObject& a = e.createObject("A");
    GameObject& b = e.createObject("B");
    int completed = 0;
    auto done = [&] { ++completed; };
    tween::move(a, {1, 0, 0}, 1).setOnComplete(done);
    tween::scale(a, {2, 2, 2}, 1).setOnComplete(done);
    int bId = tween::move(b, {1, 0, 0}, 1).setOnComplete(done).id();
    ticks(e, 10);
    // Cancelling by object ends both the move and the scale, and leaves the object where ten ticks
    // had brought it, at x 0.2.
    tween::cancel(a);
    EXPECT_FALSE(tween::isTweening(a));
    tween::pause(bId);
    const float bAt = b.transform().position().x;
    ticks(e, 30);
    EXPECT_FLOAT_EQ(b.transform().position().x, bAt);
    EXPECT_TRUE(tween::isTweening(b));
    tween::resume(bId);
    // With the ten ticks before the pause these make up b's full second; the 30 paused ticks add
    // nothing.
    ticks(e, 40);
    EXPECT_EQ(completed, 1);  // only b's; cancelled tweens do not complete
    EXPECT_NEAR(a.transform().position().x, 0.2f, 1e-4);
    EXPECT_EQ(b.transform().position(), Vec3(1, 0, 0));

    auto h = tween::value(0, 1, 1, [](float) {});
    h.cancel();
    ticks(e, 60);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween::isTweening(h.id()));
}

TEST(TweenTest, DestroyedTargetsAndUnloadedScenesEndTweensSilently) {
    Engine e;
    e.setSceneBuilder([](Engine& en, int) { en.createObject("Fresh"); });
    GameObject& keeper = e.createObject("Keeper");
    e.dontDestroyOnLoad(keeper);
    GameObject& doomed = e.createObject("Doomed");
    int calls = 0;
    auto count = [&] { ++calls; };
    tween::move(doomed, {5, 0, 0}, 1).setOnComplete(count);
    tween::value(doomed, 0, 1, 1, [&](float) { ++calls; });
    ticks(e, 5);
    // The value tween has already called back while its target was alive, so the count restarts to
    // catch only calls made after the destroy.
    calls = 0;
    e.destroy(doomed);
    ticks(e, 60);
    EXPECT_EQ(calls, 0);

    float sceneValue = -1, ownedValue = -1;
    tween::value(0, 1, 1, [&](float v) { sceneValue = v; });
    tween::value(keeper, 0, 1, 1, [&](float v) { ownedValue = v; });
    ticks(e, 5);
    // Both values are near 0.1 at this point. The keeper survives the load, so its tween runs on
    // to 1.
    e.loadScene(0);
    ticks(e, 60);
    EXPECT_LT(sceneValue, 0.2f);  // the ownerless one ended with its scene
    EXPECT_FLOAT_EQ(ownedValue, 1.0f);
}

TEST(TweenTest, ScaledTweensStandStillAtTimeScaleZeroRealTimeOnesRun) {
    Engine e;
    GameObject& o = e.createObject("O");
    float scaled = 0, real = 0;
    tween::value(0, 10, 1, [&](float v) { scaled = v; });
    tween::value(0, 10, 1, [&](float v) { real = v; }).setIgnoreTimeScale(true);
    tween::rotate(o, {0, 10, 0}, 1).setIgnoreTimeScale(true);
    // This comes after the rotation was started and is still the angle it turns from, as the start
    // is read when the tween first runs. From 350 to 10 the short way is 20 degrees, so halfway is
    // 360, which deltaAngle counts as 0.
    o.transform().setEulerAngles({0, 350, 0});
    e.clock().setTimeScale(0);
    ticks(e, 25);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_NEAR(real, 5, 1e-3);
    EXPECT_NEAR(deltaAngle(o.transform().eulerAngles().y, 0), 0, 0.05f);  // the short way round
    ticks(e, 25);
    EXPECT_FLOAT_EQ(real, 10);
    EXPECT_NEAR(o.transform().eulerAngles().y, 10, 1e-3);
    e.clock().setTimeScale(1);
    // Time at scale zero did not count for the scaled tween, so it still needs its full 50 ticks.
    ticks(e, 50);
    EXPECT_FLOAT_EQ(scaled, 10);
}
