/*
 * Builds small HUD scenes in a test engine, drives them, and reads back label text, active flags,
 * bar fill, canvas matching and played clips. Input comes from stored keys, the device's screen
 * size or component fields; a test then calls a method directly or lets time pass with run or
 * tick. Keys and fields are set before the frame or activation that reads them, so objects that
 * act on being shown are created inactive, filled in, and only then activated. The screen-shape
 * tests make their own Engine but still set the size through the shared device().
 */
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "core/ReferenceManager.h"
#include "core/StoredKeys.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/audio_source.h"
#include "ui/GoldAnimation.h"
#include "ui/ScreenResolutionHandler.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui_fixture.h"

using namespace canopy;

namespace {

class HudTest : public test::UiTest {
  protected:
    // The component stays with its object in the engine, so a test can pass its address to a
    // UIManager field and keep reading it.
    Text& text(const char* name) { return engine.createObject(name).addComponent<Text>(); }
};

TEST_F(HudTest, CashLabelsShowWhatTheCashRewardPaysAtTheStoredLevel) {
    auto& ads = engine.createObject("Ads").addComponent<AdsManager>();
    ads.CashLevelWise = {50, 60, 70, 80, 90, 100, 110, 120};
    auto& ui = engine.createObject("HUD").addComponent<UIManager>();
    ui.CashRewardText = &text("Reward");
    ui.CashRewardShop = &text("Shop");
    ui.CashRewardMarket = &text("Market");
    struct Case {
        int level;
        const char* cash;
    };
    // The level is the index into the table: level 3 reads the fourth entry, 80. Level 9 lies past
    // the eight entries and falls back to the last one, 120, the same as level 7.
    for (Case c : {Case{0, "50"}, Case{3, "80"}, Case{5, "100"}, Case{7, "120"}, Case{9, "120"}}) {
        kvStore().setInt(keys::currentLevel, c.level);
        ui.SetCashTexts();
        EXPECT_EQ(ui.CashRewardText->text, std::string("Get x") + c.cash + " Cash") << c.level;
        EXPECT_EQ(ui.CashRewardShop->text, std::string("Get x") + c.cash + " Cash") << c.level;
        // The market label breaks the line and leaves out the word Cash, so it needs its own
        // expected string.
        EXPECT_EQ(ui.CashRewardMarket->text, std::string("Get\n   ") + c.cash) << c.level;
    }
    // A table shorter than the level uses its last entry.
    ads.CashLevelWise = {50, 60};
    kvStore().setInt(keys::currentLevel, 4);
    ui.SetCashTexts();
    EXPECT_EQ(ui.CashRewardText->text, "Get x60 Cash");
}

TEST_F(HudTest, CashLabelsAreWrittenOneSecondAfterTheHudStarts) {
    // With one entry the expected amount is 50 at level 0 and also at higher levels, because a
    // level past the end takes the last entry.
    engine.createObject("Ads").addComponent<AdsManager>().CashLevelWise = {50};
    auto& ui = engine.createObject("HUD").addComponent<UIManager>();
    ui.CashRewardText = &text("Reward");
    // The two runs bracket the one-second delay: 0.9 s is still too early, and 0.2 s more brings
    // the total to 1.1 s.
    run(0.9f);
    EXPECT_EQ(ui.CashRewardText->text, "");
    run(0.2f);
    EXPECT_EQ(ui.CashRewardText->text, "Get x50 Cash");
}

TEST_F(HudTest, RpDisplayDrawsEveryStoredValue) {
    auto& ui = engine.createObject("HUD").addComponent<UIManager>();
    ui.RPtext = &text("RP");
    GameObject& barObj = engine.createObject("RPBar");
    auto& bar = barObj.addComponent<Image>();
    ui.RPBar = &barObj;

    // The fill starts at 0.2 so that the 0.04 expected later can only come from renderRP setting
    // it.
    bar.setFillAmount(0.2f);
    // No stored RP: nothing drawn, and the line written at debug level (a first start).
    const log::Level was = log::level();
    // The level has to be lowered before the call for the debug line to be recorded. It is shared
    // state, so it is put back straight afterwards.
    log::setLevel(log::Level::Debug);
    ui.renderRP();
    log::setLevel(was);
    EXPECT_EQ(ui.RPtext->text, "");
    EXPECT_TRUE(logged("404 Error"));

    // 404 is also the number in the message for a missing value, yet as a stored RP it must be
    // drawn like any other.
    kvStore().setInt(keys::PlayerRP, 404);
    ui.renderRP();
    EXPECT_EQ(ui.RPtext->text, "404");
    // The bar shows the part of the RP above the last full hundred: 404 leaves 4, which is a fill
    // of 0.04.
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.04f);

    kvStore().setInt(keys::PlayerRP, 414);
    // renderRP_2 takes the label from the store but moves the bar by its argument: 0.04 plus 10
    // hundredths gives 0.14.
    ui.renderRP_2(10);
    EXPECT_EQ(ui.RPtext->text, "414");
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.14f);
    // The store still holds 414, yet the next call ends at 0.1 and not 0.14, so the result depends
    // on the bar's current fill and the argument.
    bar.setFillAmount(1);
    ui.renderRP_2(10);  // a full bar starts again from empty
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.1f);
}

TEST_F(HudTest, ShortagePanelsOpenAndCloseTogether) {
    auto& ui = engine.createObject("HUD").addComponent<UIManager>();
    GameObject& energy = engine.createObject("OutOfEnergy");
    GameObject& cash = engine.createObject("OutOfCash");
    GameObject& gold = engine.createObject("OutofGold");
    for (GameObject* o : {&energy, &cash, &gold}) o->setActive(false);
    ui.OutOfEnergy = &energy;
    ui.OutOfCash = &cash;
    ui.OutofGold = &gold;
    ui.ActiveOutofEnergy();
    EXPECT_TRUE(energy.activeSelf());
    // Opened without going through UIManager, to show that closing does not depend on which call
    // opened a panel. The gold panel is already hidden, and closing it again changes nothing.
    cash.setActive(true);
    ui.AllOutofEnergyCashandGoldPanelsOff();
    EXPECT_FALSE(energy.activeSelf());
    EXPECT_FALSE(cash.activeSelf());
    EXPECT_FALSE(gold.activeSelf());
}

TEST_F(HudTest, CanvasScalersFollowTheScreenShape) {
    struct Case {
        int w, h;
        float match;
    };
    // Width over height decides the match. 2400x1080 is about 2.22 and gives 1.0; 2160x1080 is
    // exactly 2.0 and still gives 0.8, as 1.78 does; 1600x1200 is about 1.33 and keeps the
    // scaler's own 0.3.
    for (Case c : {Case{2400, 1080, 1.0f}, Case{1920, 1080, 0.8f}, Case{1600, 1200, 0.3f},
                   Case{1280, 720, 0.8f}, Case{2160, 1080, 0.8f}}) {
        Engine e;
        device().screenWidth = c.w;
        device().screenHeight = c.h;
        GameObject& shown = e.createObject("Canvas");
        shown.addComponent<Canvas>();
        auto& a = shown.addComponent<CanvasScaler>();
        a.matchWidthOrHeight = 0.3f;
        GameObject& hidden = e.createObject("Hidden");
        hidden.addComponent<Canvas>();
        auto& b = hidden.addComponent<CanvasScaler>();
        b.matchWidthOrHeight = 0.3f;
        // A canvas that is hidden when the handler runs must be adjusted too, or it would show
        // with the wrong match when opened later.
        hidden.setActive(false);
        e.createObject("Adapter").addComponent<ScreenResolutionHandler>();
        e.tick(test::kFrame);
        EXPECT_FLOAT_EQ(a.matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
}

TEST_F(HudTest, CanvasScalersFollowEveryChangeOfShapeAndGetTheScenesOwnMatchBack) {
    Engine e;
    device().screenWidth = 2400;
    device().screenHeight = 1080;
    GameObject& shown = e.createObject("Canvas");
    shown.addComponent<Canvas>();
    auto& scaler = shown.addComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 0.3f;
    e.createObject("Adapter").addComponent<ScreenResolutionHandler>();
    struct Step {
        int w, h;
        float match;
    };
    // One handler lives through all the steps. The first already overwrites the scaler with 1.0,
    // so the 0.3 expected at 1600x1200 and in portrait must come from a remembered value.
    for (Step s : {Step{2400, 1080, 1.0f}, Step{1600, 1200, 0.3f}, Step{1920, 1080, 0.8f},
                   Step{1080, 2400, 0.3f}, Step{2400, 1080, 1.0f}}) {
        device().screenWidth = s.w;
        device().screenHeight = s.h;
        e.tick(test::kFrame);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, s.match) << s.w << "x" << s.h;
    }
}

TEST_F(HudTest, TutorialHudAndOneCurrencyDisplayPerLevel) {
    kvStore().setInt(keys::tuotorialComplete, 1);
    // Level 1 turns on the displays at index 0 and 1, so index 2 must stay hidden.
    kvStore().setInt(keys::currentLevel, 1);
    auto& refs = engine.createObject("Refs").addComponent<ReferenceManager>();
    for (int i = 0; i < 4; ++i) {
        GameObject& d = engine.createObject("Currency" + std::to_string(i));
        d.setActive(false);
        refs.currencyType.push_back(&d);
    }
    GameObject& stickObj = engine.createObject("Joystick");
    auto& stick = stickObj.addComponent<Image>();
    stick.setEnabled(false);
    refs.joystick = &stick;
    GameObject& trail = engine.createObject("Trail");
    trail.setActive(false);
    refs.fOOTstepCounterToShelf = &trail;
    engine.tick(test::kFrame);
    EXPECT_TRUE(refs.currencyType[0]->activeSelf());
    EXPECT_TRUE(refs.currencyType[1]->activeSelf());
    EXPECT_FALSE(refs.currencyType[2]->activeSelf());
    EXPECT_FALSE(stick.enabled());
    EXPECT_FALSE(trail.activeSelf());
}

// This test stores no completion flag, which counts as the tutorial still running, and no level,
// which shows the first currency display.
TEST_F(HudTest, TutorialModeShowsTheTintedJoystickAndTheTrail) {
    auto& refs = engine.createObject("Refs").addComponent<ReferenceManager>();
    GameObject& d = engine.createObject("Currency0");
    d.setActive(false);
    refs.currencyType.push_back(&d);
    GameObject& stickObj = engine.createObject("Joystick");
    auto& stick = stickObj.addComponent<Image>();
    stick.setEnabled(false);
    refs.joystick = &stick;
    refs.clr = Color{1, 0.5f, 0, 1};
    GameObject& trail = engine.createObject("Trail");
    trail.setActive(false);
    refs.fOOTstepCounterToShelf = &trail;
    engine.tick(test::kFrame);
    EXPECT_TRUE(stick.enabled());
    EXPECT_EQ(stick.color, (Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(trail.activeSelf());
    EXPECT_TRUE(d.activeSelf());
}

TEST_F(HudTest, DelayedButtonWorksAgainAfterThreeSeconds) {
    auto& refs = engine.createObject("Refs").addComponent<ReferenceManager>();
    auto& btn = engine.createObject("Buy").addComponent<Button>();
    // The button is never handed to refs; it is looked up by its object name, so the string must
    // match the one given to createObject.
    refs.delayBtnAt("Buy");
    EXPECT_FALSE(btn.interactable);
    run(2.9f);
    EXPECT_FALSE(btn.interactable);
    run(0.2f);
    EXPECT_TRUE(btn.interactable);
}

TEST_F(HudTest, FlyingCurrencySounds) {
    GameObject& root = engine.createObject("Managers");
    auto& sm = root.addComponent<SoundManager>();
    // The clip takes the object's name, so plays can be counted by it. playOnAwake is off so that
    // a source does not add a play of its own.
    auto source = [&](const char* clip) {
        auto& s = engine.createObject(clip, &root).addComponent<AudioSource>();
        s.clip = clip;
        s.playOnAwake = false;
        return &s;
    };
    sm.CoinAdding = source("coin");
    sm.CashAddingSound = source("cashAdd");
    sm.CashSubtractingSound = source("cashSub");
    sm.EnergyAdd = source("energy");
    // The list of played clips keeps growing through the test, so these counts are running totals.
    auto count = [&](const std::string& clip) {
        const auto& p = audio().played();
        return std::count(p.begin(), p.end(), clip);
    };

    GameObject& goldFly = engine.createObject("GoldFly");
    goldFly.setActive(false);
    goldFly.addComponent<GoldAnimation>().SoundOf = AnimationSound::Gold;
    goldFly.setActive(true);
    // The coin sound is delayed: nothing 0.5 s after the object shows, one play by 0.7 s.
    run(0.5f);
    EXPECT_EQ(count("coin"), 0);
    run(0.2f);
    EXPECT_EQ(count("coin"), 1);
    goldFly.setActive(false);
    EXPECT_FALSE(sm.CoinAdding->isPlaying());

    GameObject& cashFly = engine.createObject("CashFly");
    cashFly.setActive(false);
    auto& cash = cashFly.addComponent<GoldAnimation>();
    cash.SoundOf = AnimationSound::cash;
    cash.addOrsub = false;
    cashFly.setActive(true);
    // Cash has no such delay: the sound is chosen and played during activation, before any frame
    // runs.
    EXPECT_EQ(count("cashSub"), 1);
    EXPECT_EQ(count("cashAdd"), 0);
    // addOrsub is read when the object shows, so it has to be hidden and shown again for the new
    // value to count.
    cashFly.setActive(false);
    cash.addOrsub = true;
    cashFly.setActive(true);
    EXPECT_EQ(count("cashAdd"), 1);
}

}  // namespace
