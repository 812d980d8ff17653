// Labels over the world laid out on screen: kept inside the safe area while their point is in
// view, spread so that nearer ones win, and steady from frame to frame.
#include "platform/render/label_layout.h"

#include <gtest/gtest.h>

using namespace canopy;
using namespace canopy::render;

namespace {

const ScreenBox kWindow{0, 0, 1280, 720};
const ScreenBox kSafe{0, 90, 1280, 720};  // below an HUD bar 90 high

LabelPlace label(float x0, float y0, float w, float h, float depth, int key) {
    LabelPlace l;
    l.box = {x0, y0, x0 + w, y0 + h};
    l.anchor = {x0 + w / 2, y0 + h};
    l.depth = depth;
    l.key = reinterpret_cast<const void*>(static_cast<intptr_t>(key));
    return l;
}

ScreenBox placedBox(const LabelPlace& l, Vec2 offset) {
    return l.box.moved(offset);
}

TEST(LabelLayout, KeepsALabelInsideTheSafeAreaWhileItsPointIsInView) {
    struct Case {
        const char* what;
        LabelPlace l;
        Vec2 offset;
    };
    LabelPlace leaving = label(-150, 300, 100, 40, 5, 4);
    leaving.anchor = {-100, 340};  // its point 100 left of the window
    LabelPlace tall = label(500, 40, 100, 700, 5, 5);
    const Case cases[] = {
        {"inside: untouched", label(500, 300, 100, 40, 5, 1), {0, 0}},
        {"over the top bar: below it", label(500, 20, 100, 40, 5, 2), {0, 70}},
        {"off the right edge: back in", label(1220, 300, 100, 40, 5, 3), {-40, 0}},
        // Pinned to the edge it would move by 150; it keeps its place beside its point instead.
        {"its point out of the window: goes with it", leaving, {50, 0}},
        {"taller than the area: its top shows", tall, {0, 50}},
    };
    for (const Case& c : cases) {
        LabelLayout layout;
        const auto offsets = layout.place({c.l}, kWindow, kSafe);
        ASSERT_EQ(offsets.size(), 1u);
        EXPECT_FLOAT_EQ(offsets[0].x, c.offset.x) << c.what;
        EXPECT_FLOAT_EQ(offsets[0].y, c.offset.y) << c.what;
    }
}

TEST(LabelLayout, TheNearerLabelStaysAndTheFartherMovesClear) {
    // Given in either order, the nearer (depth 3) keeps its place.
    for (bool nearFirst : {true, false}) {
        const LabelPlace nearL = label(500, 300, 120, 40, 3, 1);
        const LabelPlace farL = label(530, 310, 100, 36, 6, 2);
        std::vector<LabelPlace> in =
            nearFirst ? std::vector{nearL, farL} : std::vector{farL, nearL};
        LabelLayout layout;
        auto out = layout.place(in, kWindow, kSafe);
        const Vec2 nearOff = out[nearFirst ? 0 : 1], farOff = out[nearFirst ? 1 : 0];
        EXPECT_EQ(nearOff, Vec2(0, 0));
        EXPECT_EQ(farOff.x, 0) << "room above: straight up";
        EXPECT_LT(farOff.y, 0);
        EXPECT_EQ(placedBox(nearL, nearOff).overlap(placedBox(farL, farOff)), 0);
        EXPECT_GE(placedBox(nearL, nearOff).y0 - placedBox(farL, farOff).y1, layout.gap - 0.01f);
    }
    // Under the top bar there is no room above: it goes sideways instead, still inside.
    const LabelPlace nearL = label(500, 95, 120, 40, 3, 1);
    const LabelPlace farL = label(560, 100, 100, 36, 6, 2);
    LabelLayout layout;
    auto out = layout.place({nearL, farL}, kWindow, kSafe);
    const ScreenBox a = placedBox(nearL, out[0]), b = placedBox(farL, out[1]);
    EXPECT_EQ(a.overlap(b), 0);
    EXPECT_NE(out[1].x, 0);
    EXPECT_GE(b.y0, kSafe.y0);

    // A hint across the view above them: the farther one is not moved up under it, while a
    // label already under it stays.
    const ScreenBox hint{300, 200, 1000, 250};
    const LabelPlace under = label(800, 210, 100, 30, 4, 3);
    const LabelPlace front = label(500, 260, 120, 40, 3, 1);
    const LabelPlace behind = label(520, 262, 100, 36, 6, 2);
    LabelLayout hinted;
    out = hinted.place({under, front, behind}, kWindow, kSafe, {}, {hint});
    EXPECT_EQ(out[0], Vec2(0, 0));
    EXPECT_EQ(placedBox(behind, out[2]).overlap(hint), 0);
    EXPECT_EQ(placedBox(behind, out[2]).overlap(placedBox(front, out[1])), 0);
}

TEST(LabelLayout, ACrowdEndsWithNoOverlapAndEveryLabelInside) {
    std::vector<LabelPlace> crowd;
    for (int i = 0; i < 8; ++i)
        crowd.push_back(label(560 + 14.0f * i, 100 + 6.0f * i, 110, 60, 2.0f + 0.5f * i, i));
    LabelLayout layout;
    const auto out = layout.place(crowd, kWindow, kSafe);
    for (size_t i = 0; i < crowd.size(); ++i) {
        const ScreenBox b = placedBox(crowd[i], out[i]);
        EXPECT_GE(b.y0, kSafe.y0 - 0.01f) << i;
        EXPECT_LE(b.x1, kSafe.x1 + 0.01f) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_EQ(b.overlap(placedBox(crowd[j], out[j])), 0) << i << " and " << j;
    }
    EXPECT_EQ(out[0], Vec2(0, 0)) << "the nearest stays where it is";
}

TEST(LabelLayout, StaysSteadyAsPeopleShuffleAndWalk) {
    // Two people at nearly the same distance, their depths trading places every frame, walking
    // slowly right: the one drawn farther keeps being the one moved, on the same side.
    LabelLayout layout;
    Vec2 first{}, firstOther{};
    for (int frame = 0; frame < 60; ++frame) {
        const float wobble = frame % 2 ? 0.1f : -0.1f;
        const float walk = 0.5f * static_cast<float>(frame);
        const LabelPlace a = label(600 + walk, 300, 100, 40, 5 + wobble, 1);
        const LabelPlace b = label(600 + walk, 305, 100, 40, 5 - wobble, 2);
        const auto out = layout.place({a, b}, kWindow, kSafe);
        if (frame == 0) {
            first = out[0];
            firstOther = out[1];
            ASSERT_NE(first, firstOther);
        }
        EXPECT_EQ(out[0], first) << "frame " << frame;
        EXPECT_NEAR(out[1].x, firstOther.x, 0.01f) << "frame " << frame;
        EXPECT_NEAR(out[1].y, firstOther.y, 0.01f) << "frame " << frame;
    }

    // A label pushed up goes home once the label in its way has gone by more than a hair.
    LabelLayout back;
    const LabelPlace farL = label(500, 300, 100, 40, 6, 2);
    auto out = back.place({label(500, 300, 100, 40, 3, 1), farL}, kWindow, kSafe);
    const Vec2 up = out[1];
    ASSERT_LT(up.y, 0);
    // The near one walks right until its box is clear of the far one's home by the gap and
    // 2 px: the far one stays up...
    const float clear = 500 + 100 + back.gap;
    out = back.place({label(clear + 2, 300, 100, 40, 3, 1), farL}, kWindow, kSafe);
    EXPECT_EQ(out[1], up);
    // ...and by the gap and 20 px it is home.
    out = back.place({label(clear + 20, 300, 100, 40, 3, 1), farL}, kWindow, kSafe);
    EXPECT_EQ(out[1], Vec2(0, 0));

    // A real change of distance does change who wins.
    LabelLayout swap;
    out = swap.place({label(500, 300, 100, 40, 3, 1), label(500, 300, 100, 40, 6, 2)}, kWindow,
                     kSafe);
    EXPECT_EQ(out[0], Vec2(0, 0));
    out = swap.place({label(500, 300, 100, 40, 7, 1), label(500, 300, 100, 40, 2, 2)}, kWindow,
                     kSafe);
    EXPECT_NE(out[0], Vec2(0, 0));
    EXPECT_EQ(out[1], Vec2(0, 0));
}

}  // namespace
