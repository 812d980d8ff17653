// The gameplay scene started headless: the balances of a first start, and the wipe of a start
// before the tutorial was ever completed.
#include <gtest/gtest.h>

#include "sim_process.h"

namespace canopy::e2e {
namespace {

// The script in StoredNumbersAtTheirLimitsAreHeldThere loads this scene by its literal number, so
// the two must change together.
constexpr int kGameplayScene = 2;

class GameStart : public ::testing::Test {
  protected:
    // A skip raised here keeps the test body from running, so without the scenes the tests report
    // as skipped instead of failing on a driver that has nothing to load.
    void SetUp() override {
        if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    }
    // Each call is one whole run of the driver. Calling it again with the same dir is a restart on
    // what the previous run stored. The tests see a failed expect line only through exitCode, so
    // each one has to check it.
    SimRun play(const DataDir& dir, const std::string& script) {
        return runSim(
            dir, baseArgs(dir, gameContent(), {"--scene", std::to_string(kGameplayScene)}), script);
    }
};

TEST_F(GameStart, FirstStartFromAnEmptyFolderGivesTheStartingBalances) {
    DataDir dir;
    SimRun run = play(dir,
                      "wait 5\n"
                      "expect kv TotalCoins 120\n"
                      "expect kv TotalGold 0\n"
                      "expect kv TotalEnergy 30\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(GameStart, SecondStartBeforeTheTutorialIsCompleteWipesAndStartsAgain) {
    DataDir dir;
    // 777 and 9 differ from the starting 120 and 0, so the second run can meet its expectations
    // for coins and gold only if both were wiped. Energy is left alone here.
    SimRun first = play(dir,
                        "wait 5\n"
                        "expect kv TotalCoins 120\n"
                        "kv set TotalCoins 777\n"
                        "kv set TotalGold 9\n");
    // An assert, because the second start proves nothing if the values to be wiped were never
    // stored.
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;

    SimRun second = play(dir,
                         "wait 5\n"
                         "expect kv TotalCoins 120\n"
                         "expect kv TotalGold 0\n"
                         "expect kv TotalEnergy 30\n");
    EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
}

// The amounts are deltas: 120 + 2,499,880 stores 2,500,000, and taking 2,499,000 off leaves 1,000,
// shown as "1.0K". Each wait gives the counting text time to reach the stored value before it is
// read.
TEST_F(GameStart, BalanceTextsCountToTheStoredValueInTheirShortForm) {
    DataDir dir;
    // From the first run's 120 cash: +2,499,880 shows "2.5M"; gold 999 shows "999"; energy counts
    // down to the clamp and shows "30" again after +100.
    SimRun run = play(dir,
                      "wait 3\n"
                      "expect text Canvas/Balances/Cash/Value 120\n"
                      "invoke GameManager GameManager1 UpdateCurrency 2499880\n"
                      "invoke GameManager GameManager1 UpdateGold 999\n"
                      "invoke GameManager GameManager1 UpdateEnergy 100\n"
                      "wait 2\n"
                      "expect kv TotalCoins 2500000\n"
                      "expect text Canvas/Balances/Cash/Value 2.5M\n"
                      "expect text Canvas/Balances/Gold/Value 999\n"
                      "expect text Canvas/Balances/Energy/Value 30\n"
                      "invoke GameManager GameManager1 UpdateCurrency -2499000\n"
                      "wait 2\n"
                      "expect text Canvas/Balances/Cash/Value 1.0K\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// Every stored count and balance at an end of int's range: the gameplay starts and plays, and
// the balances stay at their ends instead of overflowing.
TEST_F(GameStart, StoredNumbersAtTheirLimitsAreHeldThere) {
    const char* keys[] = {
        "TotalCoins",       "TotalGold",          "TotalEnergy",         "PlayerRP",
        "currentLevel",     "totalWeedExtract",   "totalCustomerServed", "TotalSeedPlaced",
        "plantsExtracted",  "TotalWater",         "PotAvaliable",        "ShopDoor",
        "namesCounterMale", "namesCounterFemale", "CustomerCount",       "reviewRequest",
        "CustomerID",       "TypeWeed",           "CustomerofferSingle", "CustomerofferDouble",
        "houseAdCounter"};
    struct Case {
        const char* value;
        const char* afterChanges;  // what the script expects once cash +5, gold -5, energy -5
    };
    // At the top, coins + 5 stay at the limit, gold - 5 moves off it, and energy is first clamped
    // to 30, then drops to 25. At the bottom, coins + 5 move up to -2147483643, gold - 5 stays at
    // the limit, and energy ends at 0.
    const Case cases[] = {
        {"2147483647",
         "expect kv TotalCoins 2147483647\nexpect kv TotalGold 2147483642\n"
         "expect kv TotalEnergy 25\nexpect text Canvas/Balances/Cash/Value 2.1B\n"},
        {"-2147483648",
         "expect kv TotalCoins -2147483643\nexpect kv TotalGold -2147483648\n"
         "expect kv TotalEnergy 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh folder for each case, so the second limit does not start from what the first one
        // left.
        DataDir dir;
        // Without this flag the start would wipe the numbers set below, as the second start above
        // does.
        std::string script = "kv set tuotorialComplete 1\n";
        for (const char* key : keys) script += std::string("kv set ") + key + " " + c.value + "\n";
        // The driver is already in the gameplay scene when the keys are set, so the scene is
        // loaded again to make its start read them.
        script +=
            "scene 2\n"
            "wait 8\n"
            "invoke GameManager GameManager1 UpdateCurrency 5\n"
            "invoke GameManager GameManager1 UpdateGold -5\n"
            "invoke GameManager GameManager1 UpdateEnergy -5\n"
            "wait 2\n";
        script += c.afterChanges;
        SimRun run = play(dir, script);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
}

TEST_F(GameStart, SameSeedPlaysTheSameInAnyFolder) {
    const std::string script = "wait 10\nkv dump\nevents\ntree\n";
    // Two separate folders, so output that depends on the folder, such as a printed path, would
    // break the comparison.
    DataDir a("_a"), b("_b");
    SimRun first = play(a, script);
    SimRun second = play(b, script);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    // The whole text is compared, so stored values, events and the scene tree must match in
    // content and in order.
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
}  // namespace canopy::e2e
