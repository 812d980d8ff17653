// The touch routing's broad fingers: a finger just beside a small button presses it, the mouse
// and a finger farther off do not, and a finger on other UI stays there; a stick hidden under
// the thumb is back at rest when it shows again.
#include "common/touch_router.h"

#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/world/joystick.h"

using namespace canopy;

namespace {

class TouchRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device().screenWidth = 800;
        device().screenHeight = 600;
        canvas_ = &e_.createObject("Canvas");
        canvas_->addComponent<Canvas>();
        auto& scaler = canvas_->addComponent<CanvasScaler>();
        scaler.referenceResolution = {800, 600};
        // A button 20 x 10 pixels at the centre of the screen (400, 300) and a panel beside it.
        button_ = &element("Small", {0, 0}, {20, 10}).addComponent<Button>();
        button_->onClick.addListener([this] { ++clicks_; });
        element("Panel", {0, -40}, {200, 40});
        e_.tick(1.0f / 60);
    }
    GameObject& element(const char* name, Vec2 pos, Vec2 size) {
        GameObject& o = e_.createObject(name, canvas_);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        o.addComponent<Image>();
        return o;
    }
    void tap(TouchRouter& router, Vec2 at, bool finger) {
        if (finger)
            router.pressFinger(1, at);
        else
            router.press(1, at);
        router.move(1, at + Vec2(1, 0));
        router.release(1, at + Vec2(1, 0));
        e_.tick(1.0f / 60);
    }

    Engine e_;
    GameObject* canvas_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

}  // namespace

TEST_F(TouchRouterTest, AFingerBesideASmallButtonPressesItAsIfTheButtonWereTheMinimumSize) {
    TouchRouter router(e_);
    router.setMinimumTarget(44);
    struct Case {
        Vec2 at;
        bool finger;
        int clicks;
    };
    // 44 x 44 around the centre reaches 22 pixels out; the button itself 10 and 5.
    for (Case c :
         {Case{{400, 300}, true, 1}, Case{{400, 320}, true, 1}, Case{{418, 286}, true, 1},
          Case{{400, 325}, true, 0}, Case{{430, 300}, true, 0}, Case{{400, 318}, false, 0}}) {
        clicks_ = 0;
        tap(router, c.at, c.finger);
        EXPECT_EQ(clicks_, c.clicks)
            << c.at.x << "," << c.at.y << (c.finger ? " finger" : " mouse");
    }
    // A finger on the panel below stays on the panel; with no minimum, a finger is a point.
    clicks_ = 0;
    tap(router, {400, 279}, true);
    router.setMinimumTarget(0);
    tap(router, {400, 318}, true);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(TouchRouterTest, AStickHiddenUnderTheThumbComesBackAtRest) {
    // A stick at the bottom left (its centre at 100, 100) with its knob as first child.
    GameObject& stickObject = e_.createObject("Stick", canvas_);
    auto& rt = stickObject.addComponent<RectTransform>();
    rt.anchoredPosition = {-300, -200};
    rt.sizeDelta = {100, 100};
    auto& stick = stickObject.addComponent<Joystick>();
    stick.radius = 50;
    auto& knob = e_.createObject("Knob", &stickObject).addComponent<RectTransform>();
    e_.tick(1.0f / 60);
    TouchRouter router(e_);
    for (bool hide : {false, true}) {
        router.pressFinger(1, {100, 100});
        router.move(1, {140, 100});
        EXPECT_GT(stick.Horizontal(), 0.5f);
        EXPECT_GT(knob.anchoredPosition.x, 30);
        if (hide) {
            stickObject.setActive(false);
            router.move(1, {145, 100});
        }
        router.release(1, {145, 100});
        stickObject.setActive(true);
        EXPECT_EQ(stick.axes(), Vec2(0)) << (hide ? "hidden" : "shown");
        EXPECT_EQ(knob.anchoredPosition, Vec2(0)) << (hide ? "hidden" : "shown");
    }
}
