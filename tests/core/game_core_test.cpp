/*
 * Checks the game core's rules on money, energy, RP, harvest averages, stock and the gold exchange
 * in a small scene built by hand. A test puts its starting values in the key-value store, builds
 * the scene, ticks the engine through simulated time and then compares the store and the HUD texts
 * with what it expects. Values the scene start should find must be stored before the first tick.
 * The store and the texts are checked separately because a text follows a change over later
 * frames, so most tests run the engine on before reading one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "core/GrowTallies.h"
#include "core/ReferenceManager.h"
#include "game/game_composition.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/kv_store.h"
#include "platform/ui/text.h"
#include "ui/UIManager.h"
#include "unique_folder.h"

using namespace canopy;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Adding 0.5 rounds to the nearest frame, so 0.45 s gives 27 frames even if the float division
// lands just below 27.
void run(Engine& e, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) e.tick(kFrame);
}

// A gameplay controller with a HUD of three balance texts, two strains and a temporary data folder.
class GameCore : public ::testing::Test {
  protected:
    // The engine member already exists here, so the store and the folder go to it. A new in-memory
    // store for each test keeps balances from carrying over.
    void SetUp() override {
        setKvStore(KeyValueStore::openInMemory());
        folder = uniqueTestFolder("canopy-core-");
        FileHandler::SetDataFolder(folder);
        installGameHooks(engine);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Text& text(const char* name) { return engine.createObject(name).addComponent<Text>(); }

    // Builds the scene; `complete` marks the tutorial as done before the start.
    GameController& build(bool complete = false) {
        // Written before the controller is created, so that its start finds the key.
        if (complete) kvStore().setInt("tuotorialComplete", 1);
        auto& hud = engine.createObject("HUD").addComponent<UIManager>();
        hud.CashText = Ref<Text>(&text("Cash"));
        hud.GoldText = Ref<Text>(&text("Gold"));
        hud.EnergyText = Ref<Text>(&text("Energy"));
        outOfEnergy = &engine.createObject("OutOfEnergy");
        // The panels begin closed, so one found open later was opened by the game.
        outOfEnergy->setActive(false);
        hud.OutOfEnergy = Ref<GameObject>(outOfEnergy);
        outOfGold = &engine.createObject("OutofGold");
        outOfGold->setActive(false);
        hud.OutofGold = Ref<GameObject>(outOfGold);
        ui = &hud;
        auto& g = engine.createObject("GameManager").addComponent<GameController>();
        // The strains get the default costs 2.5 and 3.5, and their stock is kept under the keys
        // Strain0 and Strain1.
        for (int i = 0; i < 2; ++i) {
            LoadedItems s;
            s.itemName = "Strain" + std::to_string(i);
            s.MyPrefName = "Strain" + std::to_string(i);
            s.DefaultCost = 2.5f + static_cast<float>(i);
            g.BMItems1.push_back(s);
            g.WeedExtrectPlantWise.push_back(10);
        }
        // The first entries here, 8, 4 and 2, differ from the 2, 0 and 1 that the first-start test
        // expects, so that test sees the start replace them.
        g.totalRequiredBotle = {8, 10};
        g.CustomerGenrationDelay = {{4, 8}};
        g.maxAllowedCustomersInSingleTimeLevelwise = {2, 3, 4, 5};
        player = &engine.createObject("Player");
        // Away from the shop position, so the move there can be seen.
        player->transform().setPosition({1, 3, 2});
        g.player = Ref<GameObject>(player);
        gm = &g;
        return g;
    }

    // A key that was never written reads as 0, the same as a stored 0.
    int stored(const char* key) { return kvStore().getInt(key, 0); }

    // Owns the objects that the pointers below refer to; those are null until build() sets them.
    Engine engine;
    std::filesystem::path folder;
    GameController* gm = nullptr;
    UIManager* ui = nullptr;
    GameObject* outOfEnergy = nullptr;
    GameObject* outOfGold = nullptr;
    GameObject* player = nullptr;
};

}  // namespace

// The unit is chosen before rounding: 999950 is below a million, so it is shown in thousands, and
// 999.95 rounds up to 1000.0K. Below a thousand, and for the negative value, the plain number is
// shown.
TEST(CountText, FinalFormats) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1.0K"},
        {1500, "1.5K"},
        {999950, "1000.0K"},
        {2500000, "2.5M"},
        {1240000000, "1.2B"},
        {-40, "-40"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GameController::FormatCount(value), text) << value;
}

TEST_F(GameCore, FirstStartGives120Cash0Gold30EnergyAndOpensNoPanel) {
    // Left-over gold without a finished tutorial: the first start has to overwrite the 7 with 0.
    kvStore().setInt("TotalGold", 7);
    build();
    run(engine, 2.0f);
    EXPECT_EQ(stored("TotalCoins"), 120);
    EXPECT_EQ(stored("TotalGold"), 0);
    EXPECT_EQ(stored("TotalEnergy"), 30);
    EXPECT_EQ(ui->CashText->text, "120");
    EXPECT_EQ(ui->EnergyText->text, "30");
    EXPECT_EQ(gm->CustomerGenrationDelay[0].x, 0.0f);
    EXPECT_EQ(gm->maxAllowedCustomersInSingleTimeLevelwise[0], 1);
    EXPECT_EQ(gm->totalRequiredBotle[0], 2);
    EXPECT_FALSE(outOfEnergy->activeSelf());
    // Statistics start with one empty record per strain and are not written yet.
    ASSERT_EQ(GrowTallies::of(*gm).TotalPlantCut.size(), 2u);
    // With no plants cut yet the cost is the strain's default, 2.5 + 1.
    EXPECT_EQ(gm->BMItems1[1].ActualCost, 3.5f);
    EXPECT_FALSE(std::filesystem::exists(folder / "PlantExtractInfo"));
}

TEST_F(GameCore, AfterTheTutorialThePlayerStartsAtTheShopAndBalancesStay) {
    kvStore().setInt("TotalCoins", 500);
    kvStore().setInt("TotalGold", 12);
    // Energy is the one balance that does not stay: the start fills it from 4 to 30.
    kvStore().setInt("TotalEnergy", 4);
    kvStore().setInt("PlayerRP", 77);
    build(true);
    run(engine, 2.0f);
    EXPECT_EQ(stored("TotalCoins"), 500);
    EXPECT_EQ(stored("TotalGold"), 12);
    EXPECT_EQ(stored("TotalEnergy"), 30);
    EXPECT_EQ(gm->RP, 77);
    const Vec3 p = player->transform().position();
    EXPECT_NEAR(p.x, 2.64f, 1e-4);
    EXPECT_NEAR(p.y, 0.5894f, 1e-4);
    EXPECT_NEAR(p.z, -0.499f, 1e-4);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3);
}

TEST_F(GameCore, AReloadShowsTheStoredBalancesFromTheFirstFrame) {
    kvStore().setInt("TotalCoins", 4321);
    kvStore().setInt("TotalGold", 12);
    kvStore().setInt("Strain1", 7);
    build(true);
    // Attached after build() but before the first tick, in time for the scene start to fill it.
    gm->BMItems1[1].itemDisplayField = Ref<Text>(&text("Strain1Count"));
    engine.tick(kFrame);  // the first frame: the count animations still wait
    EXPECT_EQ(ui->CashText->text, "4.3K");
    EXPECT_EQ(ui->GoldText->text, "12");
    EXPECT_EQ(gm->BMItems1[1].itemDisplayField->text, "7");
}

TEST_F(GameCore, EnergyIsClampedAndEmptyOpensThePanel) {
    build(true);
    // Lets the start finish filling the energy to 30 first, so that it does not overwrite the
    // values of the first case.
    run(engine, 1.5f);
    struct Case {
        int start, change, stored;
        bool panel;
    };
    // 20 + 25 is cut to 30, and 3 - 5 is raised to 0. Reaching 0 exactly opens the panel too,
    // while 10 - 4 leaves 6 and keeps it closed.
    for (const Case c : {Case{20, 25, 30, false}, Case{3, -5, 0, true}, Case{3, -3, 0, true},
                         Case{10, -4, 6, false}}) {
        kvStore().setInt("TotalEnergy", c.start);
        // Closed again by hand, or a panel opened by one case would still be open in the next.
        outOfEnergy->setActive(false);
        gm->UpdateEnergy(c.change);
        run(engine, 1.5f);
        EXPECT_EQ(stored("TotalEnergy"), c.stored) << c.start << " + " << c.change;
        EXPECT_EQ(outOfEnergy->activeSelf(), c.panel) << c.start << " + " << c.change;
        EXPECT_EQ(ui->EnergyText->text, std::to_string(c.stored));
    }
}

TEST_F(GameCore, CountAnimationStepsAndReplacement) {
    build(true);
    run(engine, 2.0f);
    kvStore().setInt("TotalCoins", 0);
    gm->UpdateCurrency(100);
    std::vector<std::string> seen;
    // Two seconds of frames, keeping a text only when it differs from the last one kept.
    for (int i = 0; i < 120; ++i) {
        engine.tick(kFrame);
        if (seen.empty() || seen.back() != ui->CashText->text) seen.push_back(ui->CashText->text);
    }
    // The old text, nine steps of 10, then the final value.
    const std::vector<std::string> expected = {"0",  "10", "20", "30", "40", "50",
                                               "60", "70", "80", "90", "100"};
    // Compares the last ten texts, 10 to 100, so it does not matter what the HUD showed before the
    // first step.
    EXPECT_EQ(std::vector<std::string>(seen.end() - 10, seen.end()),
              std::vector<std::string>(expected.begin() + 1, expected.end()));

    // A second change replaces the running animation; the text ends on the stored value.
    gm->UpdateCurrency(50);
    run(engine, 0.7f);
    // The store has 100 + 50 by now, and this brings it to 2500000.
    gm->UpdateCurrency(2499850);
    run(engine, 2.0f);
    EXPECT_EQ(stored("TotalCoins"), 2500000);
    EXPECT_EQ(ui->CashText->text, "2.5M");

    // A change of 0 just shows the formatted value after half a second.
    ui->CashText->text = "x";
    gm->UpdateCurrency(0);
    // The two runs enclose the half second: after 27 frames the marker is still there, after 33 it
    // has been replaced.
    run(engine, 0.45f);
    EXPECT_EQ(ui->CashText->text, "x");
    run(engine, 0.1f);
    EXPECT_EQ(ui->CashText->text, "2.5M");
}

TEST_F(GameCore, NegativeRPIsRefused) {
    build(true);
    run(engine, 1.0f);
    gm->RP = 30;
    // 30 - 50 would be negative, so the whole change is refused; unlike energy, the value is not
    // cut to 0. Taking exactly 30 is allowed.
    gm->SetRP(-50);
    EXPECT_EQ(gm->RP, 30);
    gm->SetRP(-30);
    EXPECT_EQ(gm->RP, 0);
    EXPECT_EQ(stored("PlayerRP"), 0);
}

TEST_F(GameCore, HarvestStatisticsAverageAndAreSavedWholeAndSized) {
    // A file from an older catalogue with three records is cut to the two strains.
    ASSERT_TRUE(FileHandler::SaveToJSON(std::vector<PlantExtractInfo>{{1, 4.0f}, {0, 0}, {2, 9}},
                                        "PlantExtractInfo"));
    build(true);
    run(engine, 0.5f);
    std::vector<PlantExtractInfo>& cut = GrowTallies::of(*gm).TotalPlantCut;
    ASSERT_EQ(cut.size(), 2u);
    // The first strain takes its cost from the saved average. The second has a record with no
    // plants, so its default of 3.5 applies.
    EXPECT_EQ(gm->BMItems1[0].ActualCost, 4.0f);
    EXPECT_EQ(gm->BMItems1[1].ActualCost, 3.5f);

    // One plant at 2 and one at 4 average to 3. The full list is passed along because each save
    // writes every record, as the file text below shows.
    cut[1].UpdateAvrg(2.0f, 1, cut);
    cut[1].UpdateAvrg(4.0f, 1, cut);
    EXPECT_EQ(cut[1].NumberOfPlantsCut, 2.0f);
    EXPECT_EQ(cut[1].avrgCost, 3.0f);
    EXPECT_EQ(gm->BMItems1[1].ActualCost, 3.0f);
    EXPECT_EQ(
        *files::read(folder / "PlantExtractInfo"),
        R"({"Items":[{"NumberofPlantsCut":1.0,"avrgCost":4.0},{"NumberofPlantsCut":2.0,"avrgCost":3.0}]})");

    // A cost that is not a number (a yield of 0) is not averaged in and the file stays readable.
    cut[0].UpdateAvrg(1.0f / 0.0f, 0, cut);
    // 1.0f / 0.0f is infinity. Once averaged in it would stay in the average for good, and JSON
    // has no number for it.
    EXPECT_EQ(cut[0].avrgCost, 4.0f);
    EXPECT_EQ(FileHandler::ReadListFromJSON<PlantExtractInfo>("PlantExtractInfo").size(), 2u);
}

TEST_F(GameCore, StockRecordsChangeTheStoreAndRedraw) {
    build(true);
    Text& count = text("Count");
    gm->BMItems1[0].itemDisplayField = Ref<Text>(&count);
    run(engine, 1.0f);
    kvStore().setInt("Strain0", 5);
    gm->BMItems1[0].UpdateMyPrefData(-2, false);
    EXPECT_EQ(stored("Strain0"), 3);
    // A change of 0 leaves the stock at 3 and just asks for the redraw, which shows after half a
    // second.
    gm->BMItems1[0].UpdateMyPrefData(0, true);
    run(engine, 0.55f);
    EXPECT_EQ(count.text, "3");

    AccessoryItem papers;
    papers.Name = "Rolling Papers";
    papers.PurchaseQuantity = 5;
    papers.Purchase();
    // The key is the prefix followed by the item's name, space included.
    EXPECT_EQ(stored("AccessoryItemRolling Papers"), 5);
}

TEST_F(GameCore, GoldExchangeTakesBothBalancesAtOnce) {
    build(true);
    auto& refs = engine.createObject("Refs").addComponent<ReferenceManager>();
    // The two lists are matched by index: offer 0 gives 100 cash for 10 gold.
    refs.GoldOfferWise = {10, 50};
    refs.CashOfferWise = {100, 600};
    run(engine, 1.0f);
    kvStore().setInt("TotalGold", 10);
    kvStore().setInt("TotalCoins", 0);
    // Two quick taps with gold for one offer: the second finds the gold already taken.
    refs.purchaseCashByGold(0);
    // No frame passes between the taps, so the gold has to be taken within the first call. Were it
    // taken later, both taps would find 10 gold and the cash would reach 200.
    refs.purchaseCashByGold(0);
    EXPECT_EQ(stored("TotalGold"), 0);
    EXPECT_EQ(stored("TotalCoins"), 100);
    EXPECT_EQ(stored("No_ADS"), 1);
    // Opened by the second tap, which found no gold left.
    EXPECT_TRUE(outOfGold->activeSelf());
    run(engine, 3.0f);
    EXPECT_EQ(ui->GoldText->text, "0");
    EXPECT_EQ(ui->CashText->text, "100");
}
