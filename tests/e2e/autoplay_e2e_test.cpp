// canopy-sim --autoplay end to end: a persona plays a session through the player's own inputs
// and the referee's life checks hold on every frame; the same seed plays the same session; and
// the restart check catches a room that lost what the last session left in it.
#include <gtest/gtest.h>

#include <regex>

#include "sim_process.h"

namespace canopy::e2e {
namespace {

class AutoplayE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    }
    // One session of the steady player, ended through the home button.
    SimRun session(const DataDir& dir, bool quiet = true) {
        std::vector<std::string> more{"--autoplay", "steady", "--session-end", "home"};
        if (quiet) more.push_back("--quiet");
        return runSim(dir, baseArgs(dir, gameContent(), more));
    }
    // How often the named rule was evaluated, from the session's closing figures.
    static long evaluated(const SimRun& run, const std::string& rule) {
        std::smatch m;
        const std::regex line("autoplay rule " + rule + " ([0-9]+)");
        return std::regex_search(run.out, m, line) ? std::stol(m[1]) : 0;
    }
};

TEST_F(AutoplayE2E, ASessionPlaysTheRoomAndTheShopAndHoldsEveryLifeCheck) {
    DataDir dir;
    SimRun run = session(dir);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("autoplay session 1 ended by home")) << run.out;
    EXPECT_FALSE(run.has("LIFE CHECK BROKEN")) << run.out;
    // Every frame was judged, and the session bought, sowed, watered, harvested and sold.
    EXPECT_GT(evaluated(run, "pause-only-behind-a-pausing-screen"), 30000) << run.out;
    for (const char* rule : {"ledger-pots", "ledger-seeds", "grams-credited-once-per-harvest",
                             "spending-buys-something", "watered-pots-drink-and-grow"})
        EXPECT_GT(evaluated(run, rule), 0) << rule << "\n" << run.out;
    const std::string life = slurp(dir.path() / "autoplay-life.json");
    EXPECT_NE(life.find("\"endedBy\":\"home\""), std::string::npos) << life;
}

TEST_F(AutoplayE2E, TheSameSeedPlaysTheSameSessionFrameForFrame) {
    DataDir a, b;
    SimRun first = session(a, false), second = session(b, false);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(AutoplayE2E, AStockThatChangedAfterTheLastSessionBreaksTheRestartCheck) {
    DataDir dir;
    ASSERT_EQ(session(dir).exitCode, 0);
    // Between the sessions, seven pots appear in stock from nowhere (the menu only: the room
    // is not touched).
    SimRun tamper = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "1", "--quiet"}),
                           "kv set TotalPot0 7\n");
    ASSERT_EQ(tamper.exitCode, 0) << tamper.out;
    SimRun next = session(dir);
    EXPECT_EQ(next.exitCode, 1) << next.out;
    EXPECT_TRUE(
        next.has("rule restart-nothing-lost-or-duplicated: ended by home; changed "
                 "TotalPot0"))
        << next.out;
}

}  // namespace
}  // namespace canopy::e2e
