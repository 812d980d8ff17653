/*
 * Runs the HUD's moving parts frame by frame in a test engine and checks where they are at chosen
 * times: counting labels, flying icons, markers, footprints, layout fixes and a collision probe.
 * Most tests set the fields, tick once so the component can start, then run for a time just short
 * of or just past the expected moment. Components that act when shown are prepared on inactive
 * objects and then activated. The flying-icon tests share buildGroup, and their icons also share
 * the static counter MoveSimpleUIElement::LerpEndBy, which a group clears when it shows.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "ui/AssetsAnimProperties.h"
#include "ui/BillboardBar.h"
#include "ui/CashAndGold.h"
#include "ui/DownArrowEffect.h"
#include "ui/DropInMove.h"
#include "ui/EnableAnimation.h"
#include "ui/FlyIn.h"
#include "ui/FootstepsAnimation.h"
#include "ui/GridPaddingChecker.h"
#include "ui/MoveSimpleUIElement.h"
#include "ui/OffExpanding.h"
#include "ui/PotMergeProbe.h"
#include "ui/Rotator.h"
#include "ui/TextInversion.h"
#include "ui/UIManager.h"
#include "ui_fixture.h"

using namespace canopy;

namespace {

using MotionTest = test::UiTest;

TEST(CountText, ThreeDigitsWhileCountingThenPlain) {
    struct Case {
        float value;
        const char* counting;
    };
    // The value is rounded to a whole number with halves going away from zero, then padded to
    // three digits with the sign in front: 2.5 gives 003 and -2.5 gives -003. A value that rounds
    // to zero loses its sign, and 1234 keeps all its digits.
    for (Case c : {Case{7, "007"}, Case{0, "000"}, Case{-0.0f, "000"}, Case{-0.3f, "000"},
                   Case{-40, "-040"}, Case{2.5f, "003"}, Case{-2.5f, "-003"}, Case{1234, "1234"}})
        EXPECT_EQ(AssetsAnimProperties::CountingText(c.value), c.counting) << c.value;
    EXPECT_EQ(AssetsAnimProperties::FinalText(-40), "-40");
    EXPECT_EQ(AssetsAnimProperties::FinalText(7), "7");
}

TEST_F(MotionTest, NegativeChangeCountsDownToMinus040ThenShowsMinus40) {
    GameObject& pop = engine.createObject("CashMinus");
    pop.setActive(false);
    auto& counter = pop.addComponent<AssetsAnimProperties>();
    auto& label = engine.createObject("Amount", &pop).addComponent<Text>();
    counter.AmmountText = &label;
    // The amount is set while the popup is still hidden, because the count starts when it is
    // activated.
    ui::countUpOn(pop, -40);
    pop.setActive(true);

    // Read before any frame has run: activation itself already writes 000.
    std::vector<std::string> seen{label.text};
    // 80 frames at 60 a second is about 1.33 s, enough to pass the end of the 1.2 s count.
    for (int i = 0; i < 80; ++i) {
        engine.tick(test::kFrame);
        // Only changes are kept, so the last two entries are the final counting text and the plain
        // result.
        if (seen.back() != label.text) seen.push_back(label.text);
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "000");
    // The last counting frame falls just before 1.2 s: -39.4 at 60 frames a second.
    EXPECT_EQ(seen[seen.size() - 2], "-039");
    EXPECT_EQ(seen.back(), "-40");
    // Leaves out the first and last entries, since neither 000 nor -40 has a sign and three
    // digits.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].size(), 4u) << seen[i];  // sign and three digits
        EXPECT_EQ(seen[i][0], '-') << seen[i];
    }
}

TEST_F(MotionTest, CountStartsAgainEachTimeThePopupShows) {
    GameObject& pop = engine.createObject("RPPlus");
    auto& counter = pop.addComponent<AssetsAnimProperties>();
    auto& label = engine.createObject("Amount", &pop).addComponent<Text>();
    counter.AmmountText = &label;
    // Called while the popup is already showing, so hiding and showing it checks that the amount
    // survives and the count begins again.
    counter.LerpIntToText(10);
    pop.setActive(false);
    pop.setActive(true);
    run(1.3f);
    EXPECT_EQ(label.text, "10");
    pop.setActive(false);
    counter.SetStringtoText("25");
    counter.SetStringtoText("not a number");  // refused, 25 kept
    pop.setActive(true);
    engine.tick(test::kFrame);
    // Three characters mean the padded counting form is on screen; the finished text, 25, has only
    // two.
    EXPECT_EQ(label.text.size(), 3u);
    run(1.3f);
    EXPECT_EQ(label.text, "25");
}

// A group of `n` icons under a HUD counter target, built like the scene's flying-cash group.
struct FlyIn {
    GameObject* group;
    GameObject* target;
    // An icon can be destroyed when it arrives. Its Ref then tests false, where a plain pointer
    // would dangle.
    std::vector<Ref<GameObject>> icons;
};

// Returns the group still hidden, so a test can change the icons before showing it. Showing the
// group is what starts the flight.
FlyIn buildGroup(Engine& e, int n, bool dontDestroy) {
    FlyIn f;
    f.target = &e.createObject("CashCounter");
    f.target->transform().setPosition({400, 300, 0});
    f.group = &e.createObject("cashAnimParent");
    f.group->setActive(false);
    f.group->transform().setPosition({0, 0, 0});
    f.group->addComponent<CashAndGold>();
    for (int i = 0; i < n; ++i) {
        GameObject& icon = e.createObject("Cash" + std::to_string(i), f.group);
        auto& img = icon.addComponent<Image>();
        // The image starts disabled so that a test can see the moment it is switched on.
        img.setEnabled(false);
        auto& m = icon.addComponent<MoveSimpleUIElement>();
        m.endPos = f.target;
        m.ignoreStartPos = true;
        m.dontDestroy = dontDestroy;
        m.speed = 20.0f + static_cast<float>(i);  // the last icon is the fastest
        f.icons.push_back(&icon);
    }
    return f;
}

TEST_F(MotionTest, FirstIconToArriveEndsTheWholeGroup) {
    FlyIn f = buildGroup(engine, 11, true);
    // The count is static and outlives any one group; a leftover of 5 shows that it really is
    // cleared.
    MoveSimpleUIElement::LerpEndBy = 5;
    ui::startFlyIn(*f.group, 120, true);
    EXPECT_EQ(MoveSimpleUIElement::LerpEndBy, 0);  // the group clears the counts when it shows
    // The images come on about a second after the group shows: all are still off at 0.9 s and all
    // are on at 1.1 s.
    run(0.9f);
    for (auto& icon : f.icons) EXPECT_FALSE(icon->getComponent<Image>()->enabled());
    run(0.2f);
    for (auto& icon : f.icons) EXPECT_TRUE(icon->getComponent<Image>()->enabled());
    // Stops at the frame in which the group hides itself; 300 frames is only a limit so that a
    // group that never ends fails instead of hanging.
    for (int i = 0; i < 300 && f.group->activeSelf(); ++i) engine.tick(test::kFrame);
    EXPECT_FALSE(f.group->activeSelf());
    // Eleven icons fly but one arrival is counted, because the group is hidden before any other
    // gets there.
    EXPECT_EQ(MoveSimpleUIElement::LerpEndBy, 1);
    const Vec3 fastest = f.icons.back()->transform().position();
    // An icon counts as arrived within 0.1 of the target, so it need not sit exactly on it; the
    // extra 1e-3 allows for rounding.
    EXPECT_LT(glm::distance(fastest, f.target->transform().position()), 0.1f + 1e-3f);
    const Vec3 slowest = f.icons.front()->transform().position();
    // The slowest icon is still more than a unit away, which shows that it was stopped in flight.
    EXPECT_GT(glm::distance(slowest, f.target->transform().position()), 1.0f);
}

TEST_F(MotionTest, ArrivedIconIsDestroyedUnlessKept) {
    FlyIn f = buildGroup(engine, 2, false);
    f.group->setActive(true);
    run(5.0f);
    EXPECT_FALSE(f.group->activeSelf());
    // The speeds are 20 and 21, so icon 1 arrives first and is destroyed. That also hides the
    // group, so icon 0 never arrives and survives.
    EXPECT_FALSE(f.icons[1]);  // the first to arrive is gone
    EXPECT_TRUE(f.icons[0]);
}

TEST_F(MotionTest, IconsDriftToTheirStartPointBeforeLaunching) {
    FlyIn f = buildGroup(engine, 1, true);
    GameObject& start = engine.createObject("Start");
    start.transform().setPosition({100, 50, 0});
    auto* icon = f.icons[0]->getComponent<MoveSimpleUIElement>();
    icon->ignoreStartPos = false;
    icon->startPos = &start;
    icon->delay = 0.2f;
    // A position far from everything, to show that being shown first puts the icon on the group's
    // own position.
    f.icons[0]->transform().setPosition({999, 999, 0});
    f.group->setActive(true);
    EXPECT_EQ(f.icons[0]->transform().position(), f.group->transform().position());
    // 0.2 s of delay and 0.8 s of drift make 1.0 s, and the extra 0.1 s lets the drift finish.
    run(1.1f);  // delay + 0.8 s drift
    EXPECT_LT(glm::distance(f.icons[0]->transform().position(), start.transform().position()),
              1e-3f);
    // The icon rests at its start point first; start turns true only at the launch, within the
    // next 1.1 s.
    EXPECT_FALSE(icon->start);
    run(1.1f);
    EXPECT_TRUE(icon->start);
}

TEST_F(MotionTest, WideRowSnapsTo475OnceAndStaysUnderLayoutControl) {
    GameObject& row = engine.createObject("Row");
    auto& rect = rectTransformOf(row);
    rect.sizeDelta = {300, 80};
    auto& hlg = row.addComponent<HorizontalLayoutGroup>();
    auto& fitter = row.addComponent<ContentSizeFitter>();
    auto& off = row.addComponent<OffExpanding>();
    off.contents = {&fitter};
    off.HLG = &hlg;
    engine.tick(test::kFrame);
    // A width of 300 is left alone while 520 triggers the change, so the limit lies somewhere
    // between them.
    EXPECT_FALSE(off.isDisableFitters);
    rect.setWidth(520);
    engine.tick(test::kFrame);
    EXPECT_TRUE(off.isDisableFitters);
    EXPECT_FALSE(fitter.enabled());
    EXPECT_TRUE(hlg.childControlWidth);
    EXPECT_FLOAT_EQ(rect.size().x, 475);
    // The width is wider than before, yet it stays at 600: after the first snap the component no
    // longer touches the size.
    rect.setWidth(600);  // done once only
    engine.tick(test::kFrame);
    EXPECT_FLOAT_EQ(rect.size().x, 600);
}

TEST_F(MotionTest, DropInSettlesOnItsEndPoint) {
    GameObject& end = engine.createObject("End");
    end.transform().setPosition({1, 0, 3});
    GameObject& marker = engine.createObject("Marker");
    auto& drop = marker.addComponent<DropInMove>();
    drop.endPos = &end;
    engine.tick(test::kFrame);
    // The first frame lifts the marker to height 2, although its end point lies at height 0.
    EXPECT_NEAR(marker.transform().position().y, 2.0f, 1e-4f);
    run(0.9f);  // it waits a second before moving
    EXPECT_NEAR(marker.transform().position().y, 2.0f, 1e-4f);
    run(3.0f);
    EXPECT_LT(glm::distance(marker.transform().position(), end.transform().position()), 1e-4f);
}

TEST_F(MotionTest, FootprintsLightUpInTurn) {
    GameObject& trail = engine.createObject("Trail");
    auto& steps = trail.addComponent<FootstepsAnimation>();
    // The first sprite is for the print that is lit, the second for one that has faded.
    steps.footSprites = {"step_on", "step_off"};
    steps.colr = Color{0, 1, 0, 1};
    std::vector<Image*> prints;
    // The prints are children of the trail and are never passed to it, so they must exist before
    // its first frame.
    for (int i = 0; i < 3; ++i)
        prints.push_back(
            &engine.createObject("P" + std::to_string(i), &trail).addComponent<Image>());
    engine.tick(test::kFrame);
    EXPECT_EQ(prints[0]->sprite, "step_on");
    EXPECT_EQ(prints[0]->color, (Color{0, 1, 0, 1}));
    // Steps of 0.3 s fit these checks: print 1 lights at 0.3 s, print 2 at 0.6 s and print 0 again
    // at 0.9 s. A faded print gets white back as well as the other sprite.
    run(0.6f);  // third print lit, second faded
    EXPECT_EQ(prints[2]->sprite, "step_on");
    EXPECT_EQ(prints[1]->sprite, "step_off");
    EXPECT_EQ(prints[1]->color, Color::white());
    run(0.3f);  // wraps: the first again, the last faded
    EXPECT_EQ(prints[0]->sprite, "step_on");
    EXPECT_EQ(prints[2]->sprite, "step_off");
}

TEST_F(MotionTest, RotatorTurnsAboutItsOwnZ) {
    GameObject& spinner = engine.createObject("Spinner");
    spinner.addComponent<Rotator>().RotationSpeed = 90;
    run(0.5f);
    // 90 degrees a second for half a second is 45. One frame turns it 1.5 degrees, so the
    // tolerance of 0.5 would catch a single frame too many or too few.
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 45, 0.5f);
}

}  // namespace

namespace {

TEST_F(MotionTest, MarkersFaceTheCamera) {
    GameObject& eye = engine.createObject("Eye");
    eye.transform().setPosition({0, 1.6f, 0});
    // The camera is both pitched and turned, so a marker that copies its direction can be told
    // from one that only turns about the vertical.
    eye.transform().setEulerAngles({20, 30, 0});
    auto& cam = eye.addComponent<Camera>();

    GameObject& bar = engine.createObject("Bar");
    bar.transform().setPosition({0, 1, 4});
    auto& onCustomer = bar.addComponent<BillboardBar>();
    onCustomer.m_Camera = &cam;
    onCustomer.useOnCustomer = true;
    GameObject& sign = engine.createObject("Sign");
    sign.transform().setPosition({3, 0, 3});
    sign.addComponent<BillboardBar>().m_Camera = &cam;
    GameObject& label = engine.createObject("Label");
    label.transform().setPosition({0, 1.6f, 5});
    label.addComponent<TextInversion>().cam = &cam;
    engine.tick(test::kFrame);

    // The customer's bar looks where the camera looks.
    EXPECT_LT(glm::distance(bar.transform().forward(), eye.transform().forward()), 1e-3f);
    // Other markers turn about the vertical only, towards the camera.
    const Vec3 angles = sign.transform().eulerAngles();
    // The camera is 1.6 above the sign, so looking straight at it would tilt the sign; x and z
    // must stay at 0.
    EXPECT_NEAR(angles.x, 0, 1e-3f);
    EXPECT_NEAR(angles.z, 0, 1e-3f);
    // From (3, 3) to the camera at (0, 0) on the ground the direction is (-3, -3), a yaw of 225
    // degrees. normalizeAngle is there because the same yaw can also be read as -135.
    EXPECT_NEAR(normalizeAngle(angles.y), 225, 0.1f);
    // The label looks away from the camera, so its text reads from the camera's side.
    EXPECT_GT(label.transform().forward().z, 0.99f);
}

TEST_F(MotionTest, ArrowBobsAndCanBePaused) {
    GameObject& arrow = engine.createObject("Arrow");
    arrow.transform().setLocalPosition({0, 0, 1});
    auto& bob = arrow.addComponent<DownArrowEffect>();
    bob.autoPlayEffect = true;
    bob.zPosition = 1.5f;
    engine.tick(test::kFrame);
    // Despite its name the field holds the resting z position, here 1, since the arrow bobs along
    // z.
    EXPECT_FLOAT_EQ(bob._defaultYPos, 1.0f);
    // INT_MAX stands for no tween, so any other id means the effect has started.
    EXPECT_NE(bob.tweenId, INT_MAX);
    run(0.5f);
    EXPECT_NEAR(arrow.transform().localPosition().z, 1.5f, 0.02f);
    run(0.5f);  // and back
    EXPECT_NEAR(arrow.transform().localPosition().z, 1.0f, 0.02f);
    bob.PauseEffect();
    const float held = arrow.transform().localPosition().z;
    run(0.3f);
    EXPECT_FLOAT_EQ(arrow.transform().localPosition().z, held);
    // The arrow was paused just after turning at its low end, so on resuming it heads towards 1.5
    // again and gains more than 0.1 in 0.3 s.
    bob.ResumeEffect();
    run(0.3f);
    EXPECT_GT(arrow.transform().localPosition().z, held + 0.1f);
}

TEST_F(MotionTest, WideScreensDoubleTheGridTopPadding) {
    // A ratio of exactly 2.0 already counts as wide here and doubles 20 to 40, whereas the canvas
    // scalers reach their widest match only above 2.0.
    for (auto [w, h, top] :
         {std::tuple{2400, 1080, 40}, std::tuple{2160, 1080, 40}, std::tuple{1920, 1080, 20}}) {
        Engine e;
        device().screenWidth = w;
        device().screenHeight = h;
        GameObject& grid = e.createObject("Grid");
        auto& layout = grid.addComponent<GridLayoutGroup>();
        layout.padding.top = 20;
        grid.addComponent<GridPaddingChecker>();
        e.tick(test::kFrame);
        EXPECT_EQ(layout.padding.top, top) << w << "x" << h;
    }
}

}  // namespace

namespace {

TEST_F(MotionTest, GramsFlyFromTheStrainIconToTheChosenTarget) {
    GameObject& target = engine.createObject("Stock");
    target.transform().setPosition({50, 400, 0});
    GameObject& groupObj = engine.createObject("BudsPlus");
    groupObj.setActive(false);
    auto& group = groupObj.addComponent<CashAndGold>();
    // The start points lie at x = 0, 100 and 200, so the group's later position tells which of
    // them was chosen.
    for (int i = 0; i < 3; ++i) {
        GameObject& from = engine.createObject("From" + std::to_string(i), &groupObj);
        from.transform().setPosition({100.0f * static_cast<float>(i), 100, 0});
        from.setActive(false);
        group.objects.push_back(&from);
    }
    GameObject& iconObj = engine.createObject("Bud", &groupObj);
    auto& icon = iconObj.addComponent<MoveSimpleUIElement>();
    icon.isWeedAnimation = true;
    icon.ignoreStartPos = true;
    icon.dontDestroy = true;
    icon.speed = 30;
    auto& ui = engine.createObject("HUD").addComponent<UIManager>();
    // The trigger is never given this group; it gets to it through the UIManager.
    ui.WeedsPlusAnim = {&groupObj};

    GameObject& trigger = engine.createObject("Harvest");
    trigger.setActive(false);
    auto& anim = trigger.addComponent<EnableAnimation>();
    anim.animationNumber = 2;
    anim.mytarget = &target;
    // Showing the trigger does all the work at once: it activates the group, shows the object at
    // index animationNumber, moves the group there and passes on the target.
    trigger.setActive(true);

    EXPECT_TRUE(groupObj.activeSelf());
    EXPECT_TRUE(group.objects[2]->activeSelf());  // the strain's icon shows
    // Index 2 is the start point at x = 200.
    EXPECT_EQ(groupObj.transform().position(), Vec3(200, 100, 0));
    for (int i = 0; i < 400 && groupObj.activeSelf(); ++i) engine.tick(test::kFrame);
    EXPECT_FALSE(groupObj.activeSelf());
    // The icon has no endPos of its own, so it can only have reached this place through the target
    // given to the group.
    EXPECT_LT(glm::distance(iconObj.transform().position(), target.transform().position()), 0.2f);
    // Hidden again, the group forgets its target and start point.
    EXPECT_FALSE(group.target);
    // The choice goes back to index 0 so that the next showing does not start from this one's
    // icon.
    EXPECT_EQ(group.currentSprite, 0);
    EXPECT_FALSE(group.objects[2]->activeSelf());
}

}  // namespace

namespace {

TEST_F(MotionTest, RepeatableDropSwingsBetweenItsPoints) {
    GameObject& end = engine.createObject("End");
    end.transform().setPosition({0, 0, 2});
    GameObject& marker = engine.createObject("Marker");
    auto& swing = marker.addComponent<DropInMove>();
    swing.endPos = &end;
    swing.repeatable = true;
    swing.duration = 1;
    swing.speed = 2;  // half a second per leg
    engine.tick(test::kFrame);
    // Unlike the single drop, which waits a second, the repeating one sets off at once: z goes
    // from 0 to 2 in the first half second and back in the next.
    run(0.5f);
    EXPECT_NEAR(marker.transform().position().z, 2, 0.05f);
    run(0.5f);
    EXPECT_NEAR(marker.transform().position().z, 0, 0.05f);
}

TEST_F(MotionTest, PartProbeReportsWhatTouchesIt) {
    GameObject& probeObj = engine.createObject("Probe");
    auto& probe = probeObj.addComponent<PotMergeProbe>();
    GameObject& pot = engine.createObject("Pot");
    pot.setTag("Pot");
    GameObject& part = engine.createObject("Part");
    part.setTag("part1");
    part.transform().setPosition({1, 1, 1});

    // check2 records the touch even though the part is moved away, so the flag remains set for the
    // later contacts.
    probe.OnCollisionEnter(part);  // no pot yet: the part is put back up
    EXPECT_TRUE(probe.check2);
    EXPECT_EQ(part.transform().position(), Vec3(0, 5, 0));
    probe.OnCollisionEnter(pot);
    EXPECT_TRUE(probe.check1);
    EXPECT_TRUE(logged("Warr gaye 1"));
    EXPECT_TRUE(logged("A ki cheez hai"));
    // The same part touched again is now merged, because the pot has set check1 in the meantime.
    probe.OnCollisionEnter(part);
    EXPECT_TRUE(logged("Destroy and merge "));
}

}  // namespace
