/*
 * Checks the life of a pot in a running room: sowing, watering, growth, feeding, ripening and the
 * button that acts on it. The tests put pots in place without stock, set levels and counts
 * directly to reach a stage, then tick the engine and compare with values worked out from strain
 * 0's 240 s and 8 waterings. Growth moves in steps of many frames, so checks on elapsed time allow
 * for one step, while sums of water and drain are held to much tighter limits.
 */
#include <gtest/gtest.h>

#include "core/InstalledUpgrades.h"
#include "core/StaticVariables.h"
#include "grow_fixture.h"
#include "growroom/GrowthMath.h"
#include "growroom/PourState.h"
#include "growroom/RoomSelection.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/input.h"
#include "platform/world/box_collider.h"
#include "platform/world/material.h"
#include "platform/world/particle_system.h"
#include "platform/world/renderer.h"
#include "player/PickUpButtonPress.h"

using namespace canopy;
using namespace canopy::test;

namespace {

// Waters with the smallest bottle the way a counted pour ends: level, count, growth start.
void water(ShelfPot& pot, float amount) {
    pot.setWaterLevel(pot.waterLevel() + amount);
    pot.bottleAddedinPot += 1;
    pot.startGrowth();
}

}  // namespace

// Eight waterings of 0.25 over 240 s drain 8 * 0.25 / 240 = 1/120 of the bar a second, so one
// watering lasts 0.25 * 120 = 30 steps. The blend shape falls from 100 by 100/240 a step and
// stands near 2.92 after 233.
TEST_F(GrowRoomTest, WorkedExampleRipensAfterStep233) {
    Room& r = build();
    ShelfPot* pot = r.putPot(0, 0, 0);
    ASSERT_NE(pot, nullptr);
    r.sow(*pot, 0);
    ASSERT_TRUE(pot->sr);
    ASSERT_FLOAT_EQ(pot->blendShape(0), 100);
    water(*pot, 0.25f);
    float lowest = 100;
    int preparationsAtWatering = 0;
    std::vector<int> lasted;
    // 20000 frames are 400 s, well over the 240 s needed, so a plant that never ripens fails the
    // assertion below instead of hanging the test.
    for (int frame = 0; frame < 20000 && !pot->isPlantFullGrow(); ++frame) {
        // Watering only a dry pot makes each recorded entry the full life of one watering. The
        // eighth is not recorded, as no watering follows it.
        if (pot->waterLevel() <= 0 && pot->bottleAddedinPot < 8) {
            lasted.push_back(pot->stepPreparations() - preparationsAtWatering);
            preparationsAtWatering = pot->stepPreparations();
            water(*pot, 0.25f);
        }
        // Ripening sets the shape to 0, so zeros are left out to keep the last value before that
        // jump.
        if (pot->blendShape(0) > 0) lowest = std::min(lowest, pot->blendShape(0));
        r.engine.tick(kFrame);
    }
    ASSERT_TRUE(pot->isPlantFullGrow());
    EXPECT_EQ(pot->ActionCount, 3);
    EXPECT_EQ(pot->stepPreparations(), 234);
    // 234 steps at 1/120 are 1.95 of the 2.0 poured: the plant ripens during its last watering.
    EXPECT_NEAR(pot->stepPreparations() * pot->waterAbsorbPerSecond, 1.95f, 1e-4);
    EXPECT_EQ(pot->bottleAddedinPot, 8);
    // 2330 single-precision ticks of 100/2400 each.
    EXPECT_NEAR(lowest, 100 - 233 * 100.0f / 240, 0.01);
    for (int n : lasted) EXPECT_NEAR(n, 30, 1);
    EXPECT_EQ(pot->waterLevel(), 0);
    EXPECT_EQ(pot->blendShape(0), 0);
}

TEST_F(GrowRoomTest, DryPlantPausesAndGoesOnAfterWatering) {
    Room& r = build();
    ShelfPot* pot = r.putPot(0, 1, 0);
    r.sow(*pot, 0);
    // 0.05 of the bar lasts about 6 s at 1/120 a second, so the 10 s run ends dry.
    water(*pot, 0.05f);
    r.run(10);
    ASSERT_EQ(pot->waterLevel(), 0);
    const float t = pot->time, blend = pot->blendShape(0);
    const std::string label = pot->TimeLeft->text;
    r.run(20);
    // Exact equality is meant: a dry plant must not move at all, not even by a rounding error.
    EXPECT_EQ(pot->time, t);
    EXPECT_EQ(pot->blendShape(0), blend);
    EXPECT_EQ(pot->TimeLeft->text, label);
    EXPECT_FALSE(pot->isPlantFullGrow());
    water(*pot, 0.25f);
    r.run(3);
    EXPECT_GT(pot->time, t);
    EXPECT_LT(pot->blendShape(0), blend);
}

// Hiding a shelf (the level display does so at every start) stops the tasks under it; its pots
// grow on once it shows again, also one whose growth was started while it was hidden, and a
// ripe plant's ended growth stays ended.
TEST_F(GrowRoomTest, APotOnAHiddenShelfGrowsOnWhenTheShelfShowsAgain) {
    Room& r = build();
    ShelfPot* pot = r.putPot(0, 0, 0);
    ShelfPot* ripe = r.putPot(0, 1, 0);
    r.sow(*pot, 0);
    r.sow(*ripe, 0);
    water(*pot, 0.5f);
    // Just above the point of ripening: the worked example ripens from about 2.92, and 3 s take
    // off 1.25.
    ripe->setAllBlendShapes(3.5f);
    water(*ripe, 0.5f);
    r.run(3);
    ASSERT_TRUE(ripe->isPlantFullGrow());
    ASSERT_FALSE(ripe->growthTask.running());
    const float ripeTime = ripe->time;
    // The parent of a place is its shelf, so hiding it hides the three pots used here together.
    GameObject& shelf = *r.place(0, 0)->gameObject().parent();

    shelf.setActive(false);
    EXPECT_FALSE(pot->growthTask.running());
    const float t = pot->time, level = pot->waterLevel();
    r.run(5);
    EXPECT_EQ(pot->time, t);
    EXPECT_EQ(pot->waterLevel(), level);
    shelf.setActive(true);
    r.run(5);
    EXPECT_TRUE(pot->growthTask.running());
    EXPECT_NEAR(pot->time, t + 5, 1);
    // Drained water is compared with the time actually grown, not with the 5 s run, so one step
    // more or less does not disturb the tight limit.
    EXPECT_NEAR(level - pot->waterLevel(), (pot->time - t) * pot->waterAbsorbPerSecond, 1e-5);
    EXPECT_FALSE(ripe->growthTask.running());
    EXPECT_EQ(ripe->time, ripeTime);

    // This growth is started while the shelf is hidden, so it has no running task to resume and
    // must begin when the shelf shows.
    ShelfPot* late = r.putPot(0, 2, 0);
    r.sow(*late, 0);
    shelf.setActive(false);
    water(*late, 0.5f);
    r.run(2);
    EXPECT_EQ(late->time, 0);
    shelf.setActive(true);
    r.run(3);
    EXPECT_NEAR(late->time, 3, 1);
}

// The two room-wide upgrades bring the drain to 0.8 of the base on both shelves. The fan belongs
// to shelf 2 alone and takes a further tenth there: 0.8 * 0.9 = 0.72.
TEST_F(GrowRoomTest, UpgradesOfTheShelfChangeDrainAndGrowth) {
    Room& r = build();
    InstalledUpgrades::of(*r.gm).UpgradesCheck[0] = true;      // CO2
    InstalledUpgrades::of(*r.gm).UpgradesCheck[1] = true;      // air conditioner
    InstalledUpgrades::of(*r.gm).UpgradesCheck[2 + 2] = true;  // fan of shelf 2
    ShelfPot* onShelf2 = r.putPot(2, 0, 0);
    ShelfPot* onShelf0 = r.putPot(0, 0, 0);
    r.sow(*onShelf2, 0);
    r.sow(*onShelf0, 0);
    water(*onShelf2, 1);
    water(*onShelf0, 1);
    r.run(0.5f);
    const growth::StepRates base = growth::stepRates(4, 8, {});
    EXPECT_NEAR(onShelf2->waterAbsorbPerSecond, base.waterDrain * 0.72f, 1e-6);
    EXPECT_NEAR(onShelf0->waterAbsorbPerSecond, base.waterDrain * 0.8f, 1e-6);
    EXPECT_NEAR(onShelf2->RatioToGrowPlant, base.ratioToGrow * 1.1f, 1e-7);
    EXPECT_TRUE(onShelf2->FANturnedOn);
    EXPECT_FALSE(onShelf0->FANturnedOn);
}

TEST_F(GrowRoomTest, NutrientShortensTheTimeLeft) {
    Room& r = build();
    ShelfPot* pot = r.putPot(0, 0, 0);
    r.sow(*pot, 0);
    pot->time = 60;
    pot->timeBeforeBooster = 60;
    pot->setWaterLevel(1);
    kvStore().setInt("TotalNiutrients0", 1);
    grow::PotSelection::of(*r.ui).seedinPot = Ref<GameObject>(&pot->gameObject());
    grow::GiveNutrientToPlant(*r.ui, 0, true);
    EXPECT_TRUE(pot->nutrientAdded);
    EXPECT_EQ(kvStore().getInt("TotalNiutrients0", 0), 0);
    // 240 s less the 60 s grown leaves 180 s, and nutrient 0 has the factor 2: 180 / 2 = 90. The
    // label shows these 1.5 minutes as 2.
    EXPECT_FLOAT_EQ(pot->secondsLeft(), 90);
    r.engine.tick(kFrame);
    EXPECT_EQ(pot->TimeLeft->text, "2 Min");
    // A second nutrient for the same plant is refused and costs nothing.
    kvStore().setInt("TotalNiutrients1", 1);
    grow::GiveNutrientToPlant(*r.ui, 1, true);
    EXPECT_EQ(pot->addedNutrientId, 0);
    EXPECT_EQ(kvStore().getInt("TotalNiutrients1", 0), 1);
}

// Both pots draw their granules with one shared material. The first pot is checked after the
// second is fed, so a colour written to the material would show up as the wrong colour on the
// first.
TEST_F(GrowRoomTest, FeedingOnePotKeepsTheGranuleColourOfAnotherPot) {
    Room& r = build();
    ShelfPot* first = r.putPot(0, 0, 0);
    ShelfPot* second = r.putPot(0, 1, 0);
    const auto granuleColour = [](ShelfPot& pot) {
        return pot.Nutrientobj->getComponent<Renderer>()->displayColor();
    };
    const auto particleColour = [](ShelfPot& pot, int id) {
        return pot.Nutrient[static_cast<size_t>(id)]
            ->child(0)
            ->getComponent<ParticleSystem>()
            ->startColor;
    };
    for (ShelfPot* pot : {first, second}) {
        r.sow(*pot, 0);
        pot->setWaterLevel(1);
    }
    for (int id : {0, 1}) kvStore().setInt("TotalNiutrients" + std::to_string(id), 1);
    grow::PotSelection::of(*r.ui).seedinPot = Ref<GameObject>(&first->gameObject());
    grow::GiveNutrientToPlant(*r.ui, 0, true);
    grow::PotSelection::of(*r.ui).seedinPot = Ref<GameObject>(&second->gameObject());
    grow::GiveNutrientToPlant(*r.ui, 1, true);
    // If the two nutrients had the same colour, a mix-up between the pots would go unnoticed.
    ASSERT_NE(particleColour(*first, 0), particleColour(*first, 1));
    EXPECT_EQ(granuleColour(*first), particleColour(*first, 0));
    EXPECT_EQ(granuleColour(*second), particleColour(*second, 1));
    // The shared granule material is left as the content set it.
    EXPECT_EQ(Material::get("pot/Granules").color, Color::white());
}

TEST_F(GrowRoomTest, RipeHandOverRunsOncePerPlant) {
    Room& r = build();
    ShelfPot* pot = r.putPot(0, 0, 0);
    r.sow(*pot, 0);
    pot->bottleAddedinPot = 8;  // dry after all waterings: ripe
    GameObject* mount = pot->plantModel()->parent();
    const float y = mount->transform().localPosition().y;
    r.run(2);
    EXPECT_TRUE(pot->isPlantFullGrow());
    EXPECT_TRUE(pot->ripeHandedOver());
    // The hand-over lowers the mount by 0.1. The run goes on for 2 s, so a second hand-over would
    // lower it again and miss this value.
    EXPECT_NEAR(mount->transform().localPosition().y, y - 0.1f, 1e-5);
    EXPECT_TRUE(pot->plantModel()->child(0)->activeSelf());
}

TEST_F(GrowRoomTest, HoldingTheButtonForSeventyFiveStepsReachesTheHoldAction) {
    // 74 steps is still a tap; 75 steps of 0.02 s make the 1.5 s hold exactly.
    for (const auto& [frames, expectHold] : {std::pair{74, false}, std::pair{75, true}}) {
        SCOPED_TRACE(frames);
        int taps = 0, holds = 0;
        Room& r = build();
        // A button of its own: the look ray hides the HUD's when it sees nothing.
        GameObject& b = r.engine.createObject("HoldButton");
        b.addComponent<Image>();
        b.addComponent<Button>().onClick.addListener([&] { ++taps; });
        b.addComponent<PickUpButtonPress>();
        // The hold listeners are static, so those left by others are cleared before this one is
        // added.
        PickUpButtonPress::remove();
        PickUpButtonPress::listneradd([&] { ++holds; });
        r.engine.tick(kFrame);  // the button's first frame takes the start value
        input().setButton("Interact", true);
        for (int i = 0; i < frames; ++i) {
            r.engine.tick(kFrame);
            input().endFrame();
        }
        input().setButton("Interact", false);
        // The release is seen only on a tick, and that is when a short press counts as a tap.
        r.engine.tick(kFrame);
        input().endFrame();
        EXPECT_EQ(holds, expectHold ? 1 : 0);
        EXPECT_EQ(taps, expectHold ? 0 : 1);
        // The listener refers to this round's `holds`, so it must go before the variable does.
        PickUpButtonPress::remove();
        input().reset();
    }
}

// One pot is taken through its stages in turn, and each block relies on the state the one before
// it left. Panels opened on the way are closed by hand so that the next call starts clean.
TEST_F(GrowRoomTest, DispatcherActsByStage) {
    Room& r = build();
    kvStore().setFloat("Bottle2", 1);
    ShelfPot* pot = r.putPot(0, 0, 0);
    GameObject& obj = pot->gameObject();

    // Empty: the seed cards.
    grow::PotFunction(*r.ui, obj);
    EXPECT_TRUE(r.panel->gameObject().activeSelf());
    EXPECT_EQ(r.panel->actionNumber, 0);
    r.panel->gameObject().setActive(false);

    // Planted and due: pours at once with the largest bottle in stock.
    r.sow(*pot, 0);
    grow::PotFunction(*r.ui, obj);
    EXPECT_TRUE(grow::PourState::of(*r.ui).IsPouring);
    EXPECT_EQ(pot->CurrentBottle, 2);
    EXPECT_EQ(StaticVariables::GetWaterStock(2), 0);
    // The water arrives late in the pour: nothing at 1.1 s, all of it by 1.25 s.
    r.run(1.1f);
    EXPECT_EQ(pot->waterLevel(), 0);
    r.run(0.15f);
    // Growth may already have drained some, so the drain so far is added back to get the 0.5
    // poured.
    EXPECT_NEAR(pot->waterLevel() + pot->waterAbsorbPerSecond * pot->stepPreparations(), 0.5f,
                1e-5);
    EXPECT_EQ(pot->bottleAddedinPot, 1);
    r.run(0.2f);
    EXPECT_FALSE(grow::PourState::of(*r.ui).IsPouring);
    EXPECT_TRUE(pot->growthTask.running());

    // All waterings given, no nutrient: the nutrient choice.
    pot->bottleAddedinPot = 8;
    // A dry pot with all its waterings would count as ripe, so some water is needed to reach the
    // nutrient stage.
    pot->setWaterLevel(0.5f);
    grow::PotFunction(*r.ui, obj);
    EXPECT_EQ(pot->ActionCount, 2);
    EXPECT_EQ(r.panel->actionNumber, 2);
    r.panel->gameObject().setActive(false);
    EXPECT_EQ(pot->ActionCount, 1);  // closing the panel goes back to planted

    // Fed and the shown bar full: the enough-water notice for 1 s.
    pot->nutrientAdded = true;
    pot->addedNutrientId = 0;
    // The notice goes by the shown bar: the real level was last set to 0.5.
    pot->setDisplayedWater(0.8f);
    grow::PotFunction(*r.ui, obj);
    EXPECT_TRUE(pot->EnoughWater->activeSelf());
    r.run(1.1f);
    EXPECT_FALSE(pot->EnoughWater->activeSelf());
}

TEST_F(GrowRoomTest, TutorialPoursRiseByPointThree) {
    // Replaces what SetUp stored, and does so before the room is built, so the room starts in the
    // tutorial.
    kvStore().setInt("tuotorialComplete", 0);
    kvStore().setInt("currentLevel", 0);
    Room& r = build();
    kvStore().setFloat("Bottle3", 4);
    ShelfPot* pot = r.putPot(0, 0, 0);
    r.sow(*pot, 0);
    grow::PotSelection::of(*r.ui).seedinPot = Ref<GameObject>(&pot->gameObject());
    grow::GiveWaterToPlant(*r.ui, 0, true, 0, false);
    r.run(1.4f);
    // The same sum as for a normal pour: level plus drain so far gives the amount poured.
    EXPECT_FLOAT_EQ(pot->waterLevel() + pot->waterAbsorbPerSecond * pot->stepPreparations(), 0.3f);
    EXPECT_EQ(grow::PourState::of(*r.ui).waterinTut, 1);
    // The pour takes 2 of the 4 in stock.
    EXPECT_FLOAT_EQ(StaticVariables::GetWaterStock(3), 2);
}
