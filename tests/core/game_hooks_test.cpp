// The game core alone, and with its questions answered by a part installed on its engine only.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/StoredKeys.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/task.h"
#include "platform/ui/text.h"
#include "unique_folder.h"

using namespace canopy;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GameHooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setKvStore(KeyValueStore::openInMemory());
        folder = uniqueTestFolder("canopy-hooks-");
        FileHandler::SetDataFolder(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void run(Engine& e, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) e.tick(kFrame);
    }

    std::filesystem::path folder;
};

// Balances change and are stored with no HUD, no rooms and no levels: every question answers as
// if the scene had nothing to show or ask.
TEST_F(GameHooksTest, TheCoreRunsWithNothingInstalled) {
    Engine engine;
    kvStore().setInt("tuotorialComplete", 1);
    kvStore().setInt(keys::currentLevel, 2);
    GameController& gm = engine.createObject("GameManager").addComponent<GameController>();
    run(engine, 1.5f);  // the scene start: full energy
    kvStore().setInt("TotalCoins", 0);
    kvStore().setInt("TotalEnergy", 3);
    gm.UpdateEnergy(-5);
    gm.UpdateCurrency(40);
    gm.SetRP(10);
    gm.startTask(customerSchedule(gm));
    run(engine, 1.5f);
    EXPECT_EQ(kvStore().getInt("TotalEnergy", -1), 0);
    EXPECT_EQ(kvStore().getInt("TotalCoins", -1), 40);
    EXPECT_EQ(hudBalanceText(HudBalance::Cash), nullptr);
    EXPECT_EQ(lookRayBody(), nullptr);
    EXPECT_EQ(currentLevel(), 2);
    EXPECT_EQ(seedsUnlocked(), 1);
    EXPECT_EQ(marketPrice(MarketItem::Seed, 0), 0);
    EXPECT_FALSE(potPickerPresent());
    EXPECT_FALSE(tutorialWatered());
    int grams = -1, customers = -1;
    EXPECT_FALSE(levelQuotas(1, grams, customers));
    EXPECT_EQ(grams, -1);
}

// What the HUD installs answers for its own engine: the balance text counts up to the stored
// value, running out of energy is told once, and the next engine starts with no HUD.
TEST_F(GameHooksTest, AnInstalledPartAnswersForItsEngineOnly) {
    int ranOut = 0;
    {
        Engine engine;
        Text& energy = engine.createObject("Energy").addComponent<Text>();
        HudHooks hud;
        hud.balanceText = [&](HudBalance b) { return b == HudBalance::Energy ? &energy : nullptr; };
        hud.showOutOfEnergy = [&] { ++ranOut; };
        installHudHooks(engine, std::move(hud));
        kvStore().setInt("tuotorialComplete", 1);
        GameController& gm = engine.createObject("GameManager").addComponent<GameController>();
        run(engine, 1.5f);
        EXPECT_EQ(energy.text, "30");
        kvStore().setInt("TotalEnergy", 3);
        gm.UpdateEnergy(-5);
        run(engine, 1.5f);
        EXPECT_EQ(ranOut, 1);
        EXPECT_EQ(energy.text, "0");
        gm.UpdateEnergy(4);
        run(engine, 1.5f);
        EXPECT_EQ(ranOut, 1);
        EXPECT_EQ(energy.text, "4");
    }
    Engine next;
    hudShowOutOfEnergy();
    EXPECT_EQ(ranOut, 1);
    EXPECT_EQ(hudBalanceText(HudBalance::Energy), nullptr);
}

}  // namespace
