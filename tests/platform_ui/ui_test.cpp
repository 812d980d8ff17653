/*
 * Drives the UI components through a live engine and checks where they land, what a pointer
 * reaches and which events fire. The fixture builds a canvas, the tests hang elements under it,
 * and presses, moves and taps go in through one pointer input in screen pixels. Rectangles are
 * worked out from anchors, layout groups and canvas scale, and the pointer is then matched against
 * them. A layout group's result can be read only after the canvas is refreshed or the engine has
 * ticked. The screen size sits in a global device shared by the tests, while the engine and canvas
 * are new for each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprites.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/vertical_layout_group.h"

using namespace canopy;

namespace {

// A rectangle is given by its lower left corner and its size, with y growing upwards. The
// tolerance of 0.001 absorbs rounding from the canvas scale.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

// Holds one engine, one root canvas and one pointer input per test, with helpers that take
// positions and sizes in canvas units.
class UiTest : public ::testing::Test {
  protected:
    // The screen size is set again for each test because the device outlives the fixture, and the
    // last test leaves it at 800 by 600.
    void SetUp() override {
        device().screenWidth = 1600;
        device().screenHeight = 1200;
        canvas_ = &makeCanvas("Canvas", 0);
    }

    GameObject& makeCanvas(const char* name, int order) {
        GameObject& c = e_.createObject(name);
        c.addComponent<Canvas>().sortingOrder = order;
        auto& scaler = c.addComponent<CanvasScaler>();
        // 1600/800 and 1200/600 are both 2, so the scale is 2 however width and height are weighed
        // against each other.
        scaler.referenceResolution = {800, 600};
        return c;
    }
    // Anchors and pivot keep their defaults at the centre, so pos runs from the parent's centre to
    // the element's own centre until a test changes them. The engine owns the object; the
    // reference is only borrowed.
    GameObject& element(const char* name, GameObject& parent, Vec2 pos, Vec2 size) {
        GameObject& o = e_.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return o;
    }
    // The image is what the pointer hits; without a raycast target the button cannot be reached.
    // The listener keeps the clicks pointer, so the counter must live as long as the button can be
    // pressed. Null means no counting.
    Button& button(const char* name, GameObject& parent, Vec2 pos, Vec2 size, int* clicks) {
        GameObject& o = element(name, parent, pos, size);
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        if (clicks) b.onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
    // Screen pixel of a canvas point (canvas scale 2, centre at 800, 600).
    static Vec2 at(float x, float y) { return {800 + 2 * x, 600 + 2 * y}; }

    // Declared ahead of the input, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    Engine e_;
    GameObject* canvas_ = nullptr;
    UiInput input_{e_};
};

}  // namespace

// Checks the path from anchors to screen pixels and back. For the box, the centre is at 800 + 2 *
// 10 = 820 and half its width is 100 pixels, so it starts at x 720; in y, 600 + 2 * 20 - 50 = 590.
TEST_F(UiTest, RectanglesFollowAnchorsPivotAndCanvasScale) {
    EXPECT_FLOAT_EQ(canvas_->getComponent<Canvas>()->effectiveScale(), 2.0f);
    GameObject& box = element("Box", *canvas_, {10, 20}, {100, 50});
    expectRect(box.getComponent<RectTransform>()->screenRect(), 720, 590, 200, 100);

    GameObject& fill = element("Fill", *canvas_, {0, 0}, {-20, -20});
    auto& frt = *fill.getComponent<RectTransform>();
    // With anchors on the parent's opposite corners, sizeDelta is added to the parent's size: 800
    // - 20 = 780 wide and 600 - 20 = 580 high, leaving a margin of 10 on each side.
    frt.anchorMin = {0, 0};
    frt.anchorMax = {1, 1};
    expectRect(frt.rect(), -390, -290, 780, 580);

    // Bottom-left corner child, pivot at its own corner.
    GameObject& corner = element("Corner", fill, {5, 5}, {10, 10});
    auto& crt = *corner.getComponent<RectTransform>();
    crt.anchorMin = crt.anchorMax = crt.pivot = {0, 0};
    // The fill's margin of 10 plus the child's own offset of 5 is 15 canvas units, or 30 pixels
    // from the screen's corner.
    expectRect(crt.screenRect(), 2 * (10 + 5), 2 * (10 + 5), 20, 20);
    // Asks for a final width. The anchors are stretched, so sizeDelta alone is not the width here.
    frt.setWidth(380);
    EXPECT_FLOAT_EQ(frt.size().x, 380);

    // The transform follows the rectangle, and a tween through the transform moves it back.
    EXPECT_NEAR(box.transform().position().x, 820, 1e-3);
    // The target is in screen pixels: (900 - 800) / 2 = 50 and (640 - 600) / 2 = 20 in canvas
    // units. Six ticks of 0.02 s make 0.12 s, enough to finish the 0.1 s tween.
    tween::move(box, {900, 640, 0}, 0.1f);
    for (int i = 0; i < 6; ++i) e_.tick(0.02f);
    auto& brt = *box.getComponent<RectTransform>();
    EXPECT_NEAR(brt.anchoredPosition.x, 50, 1e-3);
    EXPECT_NEAR(brt.anchoredPosition.y, 20, 1e-3);
    // Once the tween is over, a position written to the rectangle must win again over the one left
    // in the transform.
    brt.anchoredPosition = {0, 0};
    expectRect(brt.screenRect(), 700, 550, 200, 100);
}

// Uses a scaler on no object, since the factor depends only on its settings and the screen size
// passed in.
TEST_F(UiTest, ScalerMatchesWidthOrHeightOnALogScale) {
    CanvasScaler s;
    s.referenceResolution = {1920, 1080};
    struct Case {
        float match;
        Vec2 screen;
        float scale;
    };
    // The width ratio is 2400 / 1920 = 1.25 and the height ratio 1. Halfway on a log scale is
    // sqrt(1.25), about 1.118, where a plain average would give 1.125. In the last case both
    // ratios are 0.5, so the match value has no effect.
    const Case cases[] = {{0, {2400, 1080}, 1.25f},
                          {1, {2400, 1080}, 1.0f},
                          {0.5f, {2400, 1080}, std::sqrt(1.25f)},
                          {0.8f, {960, 540}, 0.5f}};
    for (const auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.computeScaleFactor(c.screen), c.scale, 1e-5);
    }
    // Expand takes the smaller ratio, here the height's 1, so the whole reference area still fits
    // on the screen.
    s.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_NEAR(s.computeScaleFactor({2400, 1080}), 1.0f, 1e-6);
}

// Peels the stack from the top down, one layer at a time, clicking the same point to see which
// button answers next.
TEST_F(UiTest, PointerFindsTheTopmostTargetAndSkipsWhatTakesNoPointers) {
    int under = 0, over = 0, popup = 0;
    // Lower spans x -50 to 50 and Upper -30 to 70, so x 0 lies in both and x -40 in Lower alone.
    Button& lower = button("Lower", *canvas_, {0, 0}, {100, 100}, &under);
    Button& upper = button("Upper", *canvas_, {20, 0}, {100, 100}, &over);
    // A label inside the upper button passes the click up to it.
    GameObject& label = element("Label", upper.gameObject(), {0, 0}, {40, 20});
    label.addComponent<Text>().text = "Buy";

    input_.click(at(0, 0));
    EXPECT_EQ(over, 1);  // later sibling on top, reached through its label
    input_.click(at(-40, 0));
    EXPECT_EQ(under, 1);

    GameObject& top = makeCanvas("Popup", 5);
    button("Cover", top, {0, 0}, {400, 400}, &popup);
    input_.click(at(0, 0));
    EXPECT_EQ(popup, 1);  // higher sorting order wins whatever the hierarchy order
    // The group sits on the popup's root and so covers the button below it: clicks fall through to
    // the canvas underneath.
    top.addComponent<CanvasGroup>().blocksRaycasts = false;
    input_.click(at(0, 0));
    EXPECT_EQ(over, 2);

    // Both must be switched off. The label alone would still catch the pointer and hand the click
    // up to the upper button.
    upper.gameObject().getComponent<Image>()->raycastTarget = false;
    label.getComponent<Text>()->raycastTarget = false;
    input_.click(at(0, 0));
    EXPECT_EQ(under, 2);
    // Scaled to zero it has no area left to hit. With the upper button's targets off and the popup
    // letting pointers through, nothing remains at this point.
    lower.gameObject().transform().setLocalScale({0, 0, 1});
    EXPECT_EQ(input_.raycast(at(0, 0)), nullptr);
    EXPECT_EQ(under, 2);
}

// Separates three ways to press a button: click() respects its state, invoking onClick skips the
// checks, and a tap goes through the pointer and reports whether the button was reached, not
// whether it clicked.
TEST_F(UiTest, ButtonsClickOnlyWhenUsableAndReleasedOverThemselves) {
    int clicks = 0;
    Button& b = button("Buy", *canvas_, {0, 0}, {100, 50}, &clicks);
    EXPECT_TRUE(b.click());
    b.interactable = false;
    EXPECT_FALSE(b.click());
    b.onClick.invoke();  // code pressing it for the player goes through
    // One from the first click() and one from the direct invoke; the refused click() added
    // nothing.
    EXPECT_EQ(clicks, 2);
    b.interactable = true;
    auto& group = canvas_->addComponent<CanvasGroup>();
    // A group on an ancestor locks the button although its own interactable flag is still true.
    group.interactable = false;
    EXPECT_TRUE(input_.tap(b.gameObject()));  // reached, but locked
    EXPECT_EQ(clicks, 2);
    group.interactable = true;
    EXPECT_TRUE(input_.tap(b.gameObject()));
    EXPECT_EQ(clicks, 3);

    // The press is remembered by the button, which spans x -50 to 50, so a release at x 300 must
    // still reach it to clear its pressed state.
    input_.press(at(0, 0));
    EXPECT_TRUE(b.pressed());
    input_.release(at(300, 0));  // let go elsewhere: released, not clicked
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(clicks, 3);

    b.gameObject().setActive(false);
    EXPECT_FALSE(b.click());
    EXPECT_FALSE(input_.tap(b.gameObject()));

    // Pointer events report press and release to scene bindings and code hooks.
    GameObject& pad = element("Pad", *canvas_, {0, 0}, {100, 100});
    pad.addComponent<Image>();
    auto& pe = pad.addComponent<PointerEvents>();
    int downs = 0, ups = 0;
    pe.onPointerDown.addListener([&] { ++downs; });
    // Adds 1 only when the data carries the release point, otherwise 100. A total of 1 therefore
    // proves a single call with the right position.
    pe.upHook = [&](const PointerData& d) { ups += d.position == at(10, 0) ? 1 : 100; };
    input_.press(at(0, 0));
    input_.release(at(10, 0));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

// Covers clamping, rounding and change events, first from code and then through the pointer.
TEST_F(UiTest, SliderAndToggleKeepTheirValuesInRange) {
    GameObject& so = element("Water", *canvas_, {0, 0}, {200, 20});
    so.addComponent<Image>();
    auto& s = so.addComponent<Slider>();
    s.minValue = 10;
    s.maxValue = 20;
    int events = 0;
    float last = 0;
    s.onValueChanged.addListener([&] { ++events; });
    s.valueChanged = [&](float v) { last = v; };
    // 25 is clamped to the maximum of 20 and counts as a change. The 30 that follows is clamped to
    // 20 as well, so it raises no event.
    s.setValue(25);
    EXPECT_FLOAT_EQ(s.value(), 20);
    s.setValue(30);
    EXPECT_EQ(events, 1);  // no change, no event
    s.setValue(-5);
    EXPECT_FLOAT_EQ(last, 10);
    s.wholeNumbers = true;
    s.setValue(12.6f);
    EXPECT_FLOAT_EQ(s.value(), 13);
    s.wholeNumbers = false;
    // The slider spans x -100 to 100, so x 50 is (50 + 100) / 200 = 0.75 of the way, and 10 + 0.75
    // * 10 = 17.5.
    input_.press(at(50, 0));  // three quarters along
    input_.release(at(50, 0));
    EXPECT_NEAR(s.value(), 17.5f, 1e-3);
    EXPECT_NEAR(s.normalizedValue(), 0.75f, 1e-4);

    auto& fillImage = so.addComponent<Image>();
    fillImage.setFillAmount(1.4f);
    EXPECT_FLOAT_EQ(fillImage.fillAmount(), 1.0f);  // a full bar stays full
    // Native size comes from this table of sizes by sprite name. A name without an entry makes
    // setNativeSize return false.
    sprites::setSize("pot_icon", {64, 32});
    fillImage.sprite = "pot_icon";
    EXPECT_TRUE(fillImage.setNativeSize());
    EXPECT_EQ(so.getComponent<RectTransform>()->sizeDelta, Vec2(64, 32));
    fillImage.sprite = "unknown";
    EXPECT_FALSE(fillImage.setNativeSize());

    GameObject& to = element("Sound", *canvas_, {0, 100}, {40, 40});
    to.addComponent<Image>();
    auto& t = to.addComponent<Toggle>();
    GameObject& check = element("Check", to, {0, 0}, {20, 20});
    t.graphic = &check.addComponent<Image>();
    // Starts the toggle off before the hook is attached, so seen can become true only through the
    // tap below.
    t.setIsOnWithoutNotify(false);
    bool seen = false;
    t.valueChanged = [&](bool on) { seen = on; };
    // The check mark lies over the toggle's middle and has no handler of its own; the click still
    // flips the toggle, which then shows the mark by enabling its image.
    input_.tap(to);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(check.getComponent<Image>()->enabled());
    t.interactable = false;
    input_.tap(to);
    EXPECT_TRUE(t.isOn());
}

// Checks row, column and grid in turn. Each is refreshed by hand because no tick runs in this
// test.
TEST_F(UiTest, LayoutGroupsPlaceActiveChildren) {
    GameObject& row = element("Row", *canvas_, {0, 0}, {400, 100});
    auto& h = row.addComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. A starts at -200 + 10 = -190 with its top at 50 - 5 =
    // 45, so its lower edge is at 45 - 30 = 15.
    h.padding = {10, 10, 5, 5};
    h.spacing = 20;
    h.childForceExpandWidth = false;
    h.childForceExpandHeight = false;
    GameObject& a = element("A", row, {}, {50, 30});
    GameObject& hidden = element("Hidden", row, {}, {50, 30});
    GameObject& b = element("B", row, {}, {60, 40});
    // An inactive child takes neither width nor spacing: B starts at -190 + 50 + 20 = -120, where
    // counting the hidden one would put it at -50.
    hidden.setActive(false);
    canvas_->getComponent<Canvas>()->refresh();
    // Row spans canvas x -200..200, y -50..50.
    expectRect(a.getComponent<RectTransform>()->screenRect(), at(-190, 15).x, at(-190, 15).y, 100,
               60);
    expectRect(b.getComponent<RectTransform>()->screenRect(), at(-120, 5).x, at(-120, 5).y, 120,
               80);

    GameObject& column = element("Column", *canvas_, {0, 0}, {200, 300});
    auto& v = column.addComponent<VerticalLayoutGroup>();
    v.childControlWidth = v.childControlHeight = true;
    v.spacing = 10;
    GameObject& c1 = element("C1", column, {}, {1, 1});
    element("C2", column, {}, {1, 1});
    canvas_->getComponent<Canvas>()->refresh();
    // The group sets the sizes here, replacing the children's 1 by 1: (300 - 10) / 2 = 145 high
    // each, over the full width of 200.
    EXPECT_EQ(c1.getComponent<RectTransform>()->size(), Vec2(200, 145));  // shared height

    GameObject& grid = element("Grid", *canvas_, {0, 0}, {300, 300});
    auto& g = grid.addComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 2;
    g.startCorner = GridLayoutGroup::Corner::UpperRight;
    std::vector<GameObject*> cells;
    for (const char* n : {"G0", "G1", "G2"}) cells.push_back(&element(n, grid, {}, {1, 1}));
    auto& fitter = grid.addComponent<ContentSizeFitter>();
    // The fitter shrinks the grid to what its cells need. Three cells in two columns make two
    // rows: 2 * 100 + 10 = 210 by 2 * 50 + 10 = 110.
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    canvas_->getComponent<Canvas>()->refresh();
    EXPECT_EQ(grid.getComponent<RectTransform>()->size(), Vec2(210, 110));
    // Grid spans canvas x -105..105, y -55..55; the first cell is at the upper right.
    expectRect(cells[0]->getComponent<RectTransform>()->screenRect(), at(5, 5).x, at(5, 5).y, 200,
               100);
    // Filling starts at the right, so the third cell opens the second row under the first: 5 - 50
    // - 10 = -55.
    expectRect(cells[2]->getComponent<RectTransform>()->screenRect(), at(5, -55).x, at(5, -55).y,
               200, 100);
}

// The content is 600 wide in a view of 200, so 400 units are hidden and a normalized position of 1
// means an offset of 400.
TEST_F(UiTest, ScrollViewsScrollClipAndLetDragsWinOverClicks) {
    GameObject& view = element("Store", *canvas_, {0, 0}, {200, 100});
    view.addComponent<Image>();
    auto& sr = view.addComponent<ScrollRect>();
    sr.vertical = false;
    GameObject& content = element("Content", view, {}, {600, 100});
    auto& crt = *content.getComponent<RectTransform>();
    crt.anchorMin = crt.anchorMax = crt.pivot = {0, 0.5f};
    sr.content = &crt;
    int clicks = 0, far = 0;
    // Positions run from the content's centre at 300: First covers 50 to 150 of the content and
    // Far 450 to 550. At offset 0 only the first 200 units are in view.
    button("First", content, {-200, 0}, {100, 80}, &clicks);
    button("Far", content, {200, 0}, {100, 80}, &far);

    sr.setHorizontalNormalizedPosition(0);
    EXPECT_FALSE(input_.tap(*e_.find("Canvas/Store/Content/Far")));  // outside the view
    EXPECT_EQ(far, 0);
    sr.setHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(sr.horizontalNormalizedPosition(), 0.5f);
    // Half of the hidden 400 is 200, so the content's left edge moves from the view's edge at -100
    // to -300.
    EXPECT_NEAR(content.getComponent<RectTransform>()->screenRect().x, at(-300, 0).x, 1e-3);

    sr.setHorizontalNormalizedPosition(0);
    input_.press(at(0, 0));  // on "First"
    input_.move(at(-10, 0));
    input_.move(at(-100, 0));  // dragged 100 canvas units left
    input_.release(at(-100, 0));
    // The press began on the button, but once it turned into a drag the button must not fire. The
    // content moved 100 of its 400 hidden units, hence 0.25.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(sr.horizontalNormalizedPosition(), 0.25f, 1e-3);

    sr.setEnabled(false);  // scrolling switched off
    input_.press(at(0, 0));
    input_.move(at(-100, 0));
    input_.release(at(-100, 0));
    EXPECT_NEAR(sr.horizontalNormalizedPosition(), 0.25f, 1e-3);
}

// A strip of cards in two groups (three cards of 100 at a step of 120, then a group of two),
// 260 of 600 units in view: steps go card by card across the groups, a drag let go settles on
// the nearest card, and a strip switched off still keeps its far cards from taking taps.
TEST_F(UiTest, ACardStripStepsAndSettlesOnWholeCards) {
    GameObject& view = element("Strip", *canvas_, {0, 0}, {260, 100});
    view.addComponent<Image>();
    auto& sr = view.addComponent<ScrollRect>();
    sr.vertical = false;
    sr.snapToItems = true;
    GameObject& content = element("Content", view, {}, {600, 100});
    auto& crt = *content.getComponent<RectTransform>();
    crt.anchorMin = crt.anchorMax = crt.pivot = {0, 0.5f};
    sr.content = &crt;
    // Left pivots make x the left edge. Card i starts 10 + 120 * i into its group, so group A has
    // cards at 10, 130 and 250.
    auto group = [&](const char* name, float x, int cards) {
        GameObject& g = element(name, content, {x, 0}, {cards * 120.0f, 100});
        auto& rt = *g.getComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0.5f};
        for (int i = 0; i < cards; ++i) {
            Button& b = button("Card", g, {10 + i * 120.0f, 0}, {100, 80}, nullptr);
            auto& brt = b.rectTransform();
            brt.anchorMin = brt.anchorMax = brt.pivot = {0, 0.5f};
        }
    };
    group("A", 0, 3);
    group("B", 380, 2);  // cards at 390 and 510
    // Settling advances only with engine ticks. The cap of 120 ticks, two seconds, ends the loop
    // even if the strip never comes to rest.
    auto settle = [&] {
        for (int i = 0; i < 120 && sr.settling(); ++i) e_.tick(1.0f / 60);
    };
    const float hidden = 600 - 260;
    // Turns the normalized position into canvas units scrolled, so 1 is an offset of 340.
    auto offset = [&] { return sr.horizontalNormalizedPosition() * hidden; };

    // A rest leaves a card's pad of 10 at the view's left edge: 130 - 10 = 120 and 250 - 10 = 240.
    // The next would be 390 - 10 = 380, which is held at the end, 340.
    const float rests[] = {120, 240, hidden};  // the last group's rests lie past the end
    for (float r : rests) {
        EXPECT_TRUE(sr.stepItems(1));
        settle();
        EXPECT_NEAR(offset(), r, 0.5f);
    }
    EXPECT_FALSE(sr.stepItems(1)) << "at the end";
    EXPECT_FALSE(sr.moreToward(1));
    EXPECT_TRUE(sr.moreToward(-1));
    // Two rests back from 340: past 240 to 120.
    EXPECT_TRUE(sr.stepItems(-2));
    settle();
    EXPECT_NEAR(offset(), 120, 0.5f);

    // Dragged 70 units on from 120 (past half a card towards 240): settles on 240.
    input_.press(at(0, 0));
    input_.move(at(-10, 0));
    input_.move(at(-80, 0));
    input_.release(at(-80, 0));
    EXPECT_TRUE(sr.settling());
    settle();
    EXPECT_NEAR(offset(), 240, 0.5f);

    // With group B one card shorter, the strip's end shows empty strip: the last rest is the
    // first that shows B's last card whole, and past it there is nothing more to see.
    content.child(1)->child(1)->setActive(false);
    // Puts the strip at 340, beyond its last rest of 240. One step back must therefore land on 240
    // and not skip to 120.
    sr.setHorizontalNormalizedPosition(1);
    EXPECT_FALSE(sr.moreToward(1));
    EXPECT_TRUE(sr.stepItems(-1));
    settle();
    EXPECT_NEAR(offset(), 240, 0.5f);  // 240 + 260 holds B's first card (390..490) and its pad
    EXPECT_FALSE(sr.moreToward(1));
    content.child(1)->child(1)->setActive(true);

    sr.setHorizontalNormalizedPosition(0);
    EXPECT_TRUE(sr.moreToward(1));
    EXPECT_FALSE(sr.moreToward(-1));
    sr.setEnabled(false);
    EXPECT_FALSE(sr.stepItems(1));
    // The group B's first card lies beyond the view's right edge: no tap reaches it.
    EXPECT_FALSE(input_.tap(*content.child(1)->child(0)));
}

// Apart from the fixture's setup, nothing here asks for a layout: the canvas must notice each kind
// of change during a tick and have the new places ready within one frame.
TEST_F(UiTest, CanvasLaysOutAgainWhenWhatItReadsChanges) {
    GameObject& column = element("Column", *canvas_, {0, 0}, {200, 300});
    auto& v = column.addComponent<VerticalLayoutGroup>();
    v.childForceExpandHeight = false;
    std::vector<RectTransform*> kids;
    for (const char* n : {"A", "B", "C"})
        kids.push_back(element(n, column, {}, {50, 40}).getComponent<RectTransform>());
    GameObject& loose = element("Loose", *canvas_, {10, 10}, {20, 20});
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) e_.tick(1.0f / 60);
    };
    frames(3);
    // The later checks are offsets from this place, each building on the change before it.
    const Vec2 cAt = kids[2]->anchoredPosition;
    EXPECT_EQ(kids[1]->anchoredPosition.y - kids[2]->anchoredPosition.y, 40);

    kids[1]->gameObject().setActive(false);  // an activity
    frames(1);
    // Without B, C moves up by B's height of 40. A then grows by 20, leaving +20, and the one gap
    // left between A and C takes 5 more, leaving +15.
    EXPECT_EQ(kids[2]->anchoredPosition.y, cAt.y + 40);
    kids[0]->sizeDelta.y = 60;  // a rectangle, changed by code
    frames(1);
    EXPECT_EQ(kids[2]->anchoredPosition.y, cAt.y + 20);
    v.spacing = 5;  // a group's setting
    frames(1);
    EXPECT_EQ(kids[2]->anchoredPosition.y, cAt.y + 15);
    // Moved through its transform (as a tween does): the rectangle takes the new place.
    loose.transform().setLocalPosition({30, 40, 0});
    frames(1);
    EXPECT_EQ(loose.getComponent<RectTransform>()->anchoredPosition, Vec2(30, 40));
    // The screen: the canvas takes its new size.
    device().screenWidth = 800;
    // The screen now equals the reference resolution, so the scale drops to 1 and a canvas unit is
    // one pixel.
    device().screenHeight = 600;
    frames(1);
    EXPECT_EQ(canvas_->getComponent<Canvas>()->size(), Vec2(800, 600));
    EXPECT_EQ(canvas_->getComponent<RectTransform>()->sizeDelta, Vec2(800, 600));
    // Nothing changed: nothing moves.
    const Vec3 before = kids[2]->transform().position();
    // The place to compare was taken after the resize, because transform positions are in pixels
    // and depend on the scale. The match must be exact: repeated frames may not drift.
    frames(5);
    EXPECT_EQ(kids[2]->transform().position(), before);
}
