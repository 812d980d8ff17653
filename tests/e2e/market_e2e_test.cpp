// The market end to end through canopy-sim, from a store whose tutorial is complete: the HUD's
// market button, a pot and a seed bought by touch, the stock and the cash as stored.
#include <gtest/gtest.h>

#include "sim_process.h"

namespace canopy::e2e {
namespace {

// Passed as the start scene of each run; the scripts also spell it out as "scene 2", so the two
// must change together.
constexpr int kGameplayScene = 2;

class MarketE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so absent content is reported as
        // skipped, not as a failed purchase.
        if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    }
    // Each test passes its own DataDir, so stock and cash from one purchase cannot reach the other
    // test.
    SimRun play(const DataDir& dir, const std::string& script) {
        return runSim(
            dir,
            baseArgs(dir, gameContent(), {"--scene", std::to_string(kGameplayScene), "--quiet"}),
            script);
    }
};

TEST_F(MarketE2E, APotAndASeedAreBoughtFromTheHudMarket) {
    DataDir dir;
    const std::string cards = "Canvas/StorePanel/Window/Strip/Content/";
    // The run has already started in scene 2 when the kv lines execute, so "scene 2" loads it
    // again from the prepared store. Starting from 100, the pot at 20 and the seed at 8 leave 72.
    const std::string script =
        "kv set tuotorialComplete 1\n"
        "kv set currentLevel 1\n"
        "kv set TotalCoins 100\n"
        "scene 2\n"
        "wait 1\n"
        "press Canvas/MarketBtn\n"
        "advance 2\n"
        "expect text " +
        cards +
        "Pots/Pot1/Price 20\n"
        "press " +
        cards +
        "Pots/Pot1/Buy\n"
        "advance 2\n"
        "press Canvas/StorePanel/Window/Tabs/Tab1\n"
        "advance 2\n"
        "expect text " +
        cards +
        "Seeds/Seed1/Price 8\n"
        "press " +
        cards +
        "Seeds/Seed1/Buy\n"
        "wait 3\n"
        "expect text " +
        cards +
        "Pots/Pot1/Owned 1\n"
        "expect text " +
        cards +
        "Seeds/Seed1/Owned 1\n"
        "expect text Canvas/Balances/Cash/Value 72\n"
        "press Canvas/StorePanel/Window/Close\n"
        "advance 2\n"
        "kv get TotalCoins\n"
        "kv get TotalPot1\n"
        "kv get TotalSeads1\n";
    SimRun run = play(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The script checks the labels on screen; these lines check the stored values, read after the
    // panel is closed.
    EXPECT_TRUE(run.has("kv TotalCoins = 72")) << run.out;
    EXPECT_TRUE(run.has("kv TotalPot1 = 1")) << run.out;
    EXPECT_TRUE(run.has("kv TotalSeads1 = 1")) << run.out;
}

TEST_F(MarketE2E, ShortCashOpensTheNoticeAndKeepsTheStore) {
    DataDir dir;
    // The pot's price must stay above the 5 coins set here, or the purchase would go through.
    const std::string script =
        "kv set tuotorialComplete 1\n"
        "kv set currentLevel 1\n"
        "kv set TotalCoins 5\n"
        "scene 2\n"
        "wait 1\n"
        "press Canvas/MarketBtn\n"
        "advance 2\n"
        "press Canvas/StorePanel/Window/Strip/Content/Pots/Pot3/Buy\n"
        "advance 2\n"
        "kv get TotalCoins\n"
        "kv get TotalPot3\n"
        "events\n";
    SimRun run = play(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("kv TotalCoins = 5")) << run.out;
    // "missing" means the key was never written, which is stricter than a stock of 0.
    EXPECT_TRUE(run.has("kv TotalPot3 missing")) << run.out;
    EXPECT_TRUE(run.has("OutOffCash_Level_2_Pot_ID_3")) << run.out;
}

}  // namespace
}  // namespace canopy::e2e
