/*
 * Plays levels from quota to reward: harvests and sales fill two counters, meeting both quotas
 * raises the level, and the popup then leads to a new shelf or straight to a scene reload. The
 * tests keep the running totals and the store in step, since the results are read back from both
 * the store and the interface. Delays are checked by running frames up to just before and just
 * after the expected moment. Reloads are only recorded, so the scene stays in place for further
 * checks.
 */
#include <gtest/gtest.h>

#include "core/StoredKeys.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "progression_fixture.h"

using namespace canopy;

namespace {

class Levels : public progtest::GameplayScene {
  protected:
    // A finished tutorial on `level` with the quotas of the worked example.
    void start(int level) {
        kvStore().setInt(keys::tuotorialComplete, 1);
        kvStore().setInt(keys::currentLevel, level);
        build();
        // The manager exists only after build(), so the quotas are replaced here, and
        // SetinitialValues() follows to work from them instead of the scene's own.
        levels->SeadToCompleteEachLevel = {10, 20, 30, 40};
        levels->CustomerCompleteEachLevel = {2, 3, 4, 5};
        levels->SetinitialValues();
    }
    void harvest(int grams) {
        // The running total and its stored copy change together before the level check, as the
        // game does not see a harvest made here by itself.
        gm->totalWeedExtract += grams;
        kvStore().setInt(keys::totalWeedExtract, gm->totalWeedExtract);
        levels->UpdateLevelBar();
        levels->LevelUpPlant();
    }
    void serve() {
        ++gm->totalCustomerServedInThisLevel;
        kvStore().setInt(keys::totalCustomerServed, gm->totalCustomerServedInThisLevel);
        levels->UpdateLevelBar();
        levels->LevelUpCustomer();
    }
    GameObject* popup() { return ui->levelupPopup.levelUpPop.get(); }
    // A null object counts as a failed tap, so a missing button fails the test instead of crashing
    // it.
    bool tap(GameObject* o) { return o && UiInput(engine).tap(*o); }
};

TEST(LevelQuota, EntriesBeyondTheTableRepeatTheLast) {
    const std::vector<int> table{10, 20, 30, 40};
    struct Case {
        // Level 3 is the last index, so 7 also gives 40. A negative level gives the first entry,
        // and an empty table gives 0.
        int level, expected;
    } cases[] = {{0, 10}, {3, 40}, {7, 40}, {-1, 10}};
    for (auto c : cases) EXPECT_EQ(LevelManager::quotaAt(table, c.level), c.expected) << c.level;
    EXPECT_EQ(LevelManager::quotaAt({}, 2), 0);
}

TEST_F(Levels, BothQuotasLevelUpOnceAndCarryTheSurplus) {
    start(0);
    EXPECT_EQ(ui->LevelNo->text, "1");
    // 12 g passes the quota of 10 and the bar stops at full, but with 0 of 2 customers served the
    // level must wait.
    harvest(12);
    EXPECT_TRUE(levels->plantLevelUp);
    EXPECT_FALSE(popup()->activeInHierarchy());
    EXPECT_FLOAT_EQ(ui->PlantLevelProgression->fillAmount(), 1.0f);
    serve();
    EXPECT_EQ(kvStore().getInt(keys::currentLevel, 0), 0);
    EXPECT_FLOAT_EQ(ui->CustomerLevelProgression->fillAmount(), 0.5f);
    // The second sale meets the other quota. The quotas are subtracted, not the counters cleared:
    // 12 - 10 leaves 2 g and 2 - 2 leaves 0 customers.
    serve();
    EXPECT_EQ(kvStore().getInt(keys::currentLevel, 0), 1);
    EXPECT_EQ(kvStore().getInt(keys::totalWeedExtract, -1), 2);
    EXPECT_EQ(kvStore().getInt(keys::totalCustomerServed, -1), 0);
    EXPECT_TRUE(popup()->activeInHierarchy());
    EXPECT_TRUE(sent("Total_Customer_Served_2"));

    // Play goes on under the popup: further sales and harvests do not level up again, and the
    // counters written back are the reduced ones.
    harvest(30);
    serve();
    serve();
    EXPECT_EQ(kvStore().getInt(keys::currentLevel, 0), 1);
    EXPECT_EQ(kvStore().getInt(keys::totalWeedExtract, -1), 32);
    EXPECT_EQ(kvStore().getInt(keys::totalCustomerServed, -1), 2);
}

TEST_F(Levels, ALevelMetWhileClosedLevelsUpAfterTheLoad) {
    // Both counters start above the level 0 quotas, so 15 - 10 = 5 g and 3 - 2 = 1 customer should
    // be left over.
    kvStore().setInt(keys::totalWeedExtract, 15);
    kvStore().setInt(keys::totalCustomerServed, 3);
    start(0);
    // The level-up waits about a second after the load: not yet at 0.9 seconds, done by 1.2.
    run(0.9f);
    EXPECT_EQ(kvStore().getInt(keys::currentLevel, 0), 0);
    run(0.3f);
    EXPECT_EQ(kvStore().getInt(keys::currentLevel, 0), 1);
    EXPECT_EQ(kvStore().getInt(keys::totalWeedExtract, -1), 5);
    EXPECT_EQ(kvStore().getInt(keys::totalCustomerServed, -1), 1);
}

TEST_F(Levels, NewShelfCostsFiveGoldAndPlaysItsAnimation) {
    // Exactly the level 1 quotas of 20 and 3, so the level rises with no surplus.
    kvStore().setInt(keys::totalWeedExtract, 20);
    kvStore().setInt(keys::totalCustomerServed, 3);
    kvStore().setInt("TotalGold", 7);
    start(1);
    // Level 1 shows two shelves.
    EXPECT_EQ(levels->maxshelfunlock, 1);
    run(1.2f);
    ASSERT_EQ(kvStore().getInt(keys::currentLevel, 0), 2);
    ASSERT_TRUE(popup()->activeInHierarchy());
    GameObject* collect = ui->levelupPopup.LevelUpButton.get();
    // Collecting pays 10 gold once, 7 + 10 = 17. The frame between the taps lets the first one
    // take effect before the second is tried.
    ASSERT_TRUE(tap(collect));
    engine.tick(progtest::kFrame);
    // A second tap pays nothing more.
    tap(collect);
    EXPECT_FALSE(collect->getComponent<Button>()->interactable);
    EXPECT_EQ(kvStore().getInt("TotalGold", 0), 17);
    run(3.6f);
    EXPECT_FALSE(popup()->activeInHierarchy());
    ASSERT_TRUE(ui->NewShelfPanel->activeInHierarchy());
    // The shelf costs 5, 17 - 5 = 12, and again the second tap must not charge twice.
    ASSERT_TRUE(tap(ui->ShelfButton.get()));
    engine.tick(progtest::kFrame);
    tap(ui->ShelfButton.get());
    EXPECT_EQ(kvStore().getInt("TotalGold", 0), 12);
    run(4.1f);
    EXPECT_FALSE(ui->NewShelfPanel->activeSelf());
    EXPECT_TRUE(gm->ShelfAnims[1]->activeSelf());
    EXPECT_FALSE(gm->ShelfAnims[0]->activeSelf());
    // The reload waits for the shelf animation, so nothing may be recorded until its length has
    // passed.
    EXPECT_TRUE(loads.empty());
    run(levels->shelfAnimationSeconds + 0.1f);
    EXPECT_EQ(loads, std::vector<int>{2});
    // The label still shows the level played before the reload.
    EXPECT_TRUE(sent("Level_Started2"));
    EXPECT_TRUE(kvStore().hasKey("PlayerXPos"));
    EXPECT_TRUE(kvStore().hasKey("RotXPos"));
}

TEST_F(Levels, AboveLevelThreeTheSceneReloadsWithoutAShelf) {
    kvStore().setInt(keys::totalWeedExtract, 40);
    kvStore().setInt(keys::totalCustomerServed, 5);
    start(3);
    run(1.2f);
    ASSERT_EQ(kvStore().getInt(keys::currentLevel, 0), 4);
    ASSERT_TRUE(tap(ui->levelupPopup.LevelUpButton.get()));
    // The reload falls between 3.4 and 3.6 seconds after the tap.
    run(3.4f);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(ui->NewShelfPanel->activeSelf());
    run(0.2f);
    // The scene was reloaded straight away, no new-shelf panel in between.
    EXPECT_EQ(loads, std::vector<int>{2});
    EXPECT_EQ(kvStore().getInt("TotalGold", 0), 10);
}

TEST_F(Levels, LateLevelsUseTheLastQuotasForBarsAndDetail) {
    // Level 7 lies past the four quotas, so the last pair, 40 and 5, applies: 20 / 40 = 0.5 and 1
    // / 5 = 0.2.
    kvStore().setInt(keys::totalWeedExtract, 20);
    kvStore().setInt(keys::totalCustomerServed, 1);
    start(7);
    levels->UpdateLevelBar();
    EXPECT_EQ(ui->LevelNo->text, "8");
    EXPECT_FLOAT_EQ(ui->PlantLevelProgression->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(ui->CustomerLevelProgression->fillAmount(), 0.2f);
    EXPECT_EQ(ui->LevelProgress->text, "20g / 40g");
    EXPECT_EQ(ui->CustomerLevelProgressText->text, "1/5");
    EXPECT_FLOAT_EQ(ui->LevelDetail.PlantFiller->fillAmount(), 0.5f);
    EXPECT_FALSE(ui->LevelDetail.levelDetail->activeSelf());
    gm->onClickLevelDetail();
    EXPECT_TRUE(ui->LevelDetail.levelDetail->activeSelf());
    // Past levels: 10+20+30+40+40+40+40 grams.
    EXPECT_EQ(levels->totalWeedExtractInPastLevel, 220);
    // Both sides include the past levels: 220 + 20 harvested, out of 220 + 40 needed.
    EXPECT_EQ(levels->totalProgressionPlants, "240/260");
    // Past the strain list the popup says "Level Up" with the Next picture.
    levels->LevelUpPlant();
    EXPECT_FALSE(levels->plantLevelUp);
}

TEST_F(Levels, RpBarFillsPerHundredPoints) {
    start(1);
    Image* bar = ui->RPBar->getComponentInChildren<Image>(true);
    ASSERT_NE(bar, nullptr);
    struct Case {
        int rp;
        float fill;
    } cases[] = {{195, 0.95f}, {250, 0.5f}, {404, 0.04f}};
    for (auto c : cases) {
        // Emptied before each case, because the fill already on the bar affects the next change,
        // as the full bar below shows.
        bar->setFillAmount(0);
        kvStore().setInt(keys::PlayerRP, c.rp);
        ui->renderRP();
        EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-5) << c.rp;
        EXPECT_EQ(ui->RPtext->text, std::to_string(c.rp));
    }
    // A full bar restarts from empty on the next change.
    bar->setFillAmount(1);
    gm->SetRP(10);
    EXPECT_NEAR(bar->fillAmount(), 0.1f, 1e-5);
    kvStore().deleteKey(keys::PlayerRP);
    // The level is lowered so that the message reaches the sink, then put back, since TearDown()
    // resets the sink but not the level.
    const log::Level was = log::level();
    log::setLevel(log::Level::Debug);
    ui->renderRP();
    log::setLevel(was);
    EXPECT_TRUE(logged("404 Error"));
}

}  // namespace
