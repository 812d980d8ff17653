// Advertising over a player's life, through canopy-sim on the simulated network: pauses that
// meet (the connection-error panel, the pause panel, an ad on screen), grants that must be paid
// once or not at all, the not-available panel's retry and countdown, and the interstitial clock
// in a scene without an instruction bar.
#include <gtest/gtest.h>

#include "ads_scripts.h"
#include "sim_process.h"

namespace canopy::e2e {
namespace {

class AdsLifeE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    }
    SimRun play(const DataDir& dir, const std::string& script) {
        return runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2", "--quiet"}), script);
    }
};

// A run whose `ads state` lines must each hold the given fragments, in order.
struct StatesCase {
    const char* name;
    std::string script;
    std::vector<std::vector<std::string>> states;
};

void expectStates(const StatesCase& c, const SimRun& run) {
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto states = adsStates(run.out);
    ASSERT_EQ(states.size(), c.states.size()) << run.out;
    for (std::size_t i = 0; i < states.size(); ++i)
        for (const std::string& fragment : c.states[i])
            EXPECT_NE(states[i].find(fragment), std::string::npos)
                << "state " << i << " lacks " << fragment << "\n"
                << states[i];
}

const std::string kPlaying = "timescale=1 volume=1";

// Each pause lifts only what it set: the game runs again exactly when nothing that pauses is on
// screen, whichever ends first.
TEST_F(AdsLifeE2E, EachPauseLiftsOnlyItselfWhateverEndsFirst) {
    const std::string offline = "ads network off\nwait 1\n";
    const std::string online = "ads network on\n";
    const std::vector<StatesCase> cases = {
        {"a rewarded ad is on screen when the network drops; it closes behind the panel",
         store(2, 0) +
             "ads plays 3\n"
             "press Canvas/ShopBtn\n"
             "wait 1\n"
             "press Canvas/ShopPanel/Window/FreeCash\n"
             "advance 10\n" +
             offline + "ads state\nwait 4\nads state\n" + online +
             "press Canvas/ConnectionError/Window/Retry\n"
             "wait 1\n"
             "ads state\n",
         {{"rewarded=showing", "timescale=0", "connection-error=shown", "paused-by=offline,ad"},
          {"rewarded=none", "timescale=0", "connection-error=shown", "paused-by=offline"},
          {kPlaying, "connection-error=hidden", "paused-by=none"}}},
        {"the pause panel opens while an interstitial plays",
         store(2, 0) + "ads plays 4\n"
                       "press Canvas/MarketBtn\n"
                       "wait 1\n"
                       "press Canvas/StorePanel/Window/Close\n"
                       "advance 10\n"
                       "ads state\n"
                       "press Canvas/PauseBtn\n"
                       "wait 5\n"
                       "ads state\n"
                       "expect active Canvas/PausePanel true\n"
                       "press Canvas/PausePanel/Window/Resume\n"
                       "advance 3\n"
                       "ads state\n",
         {{"interstitial=showing", "timescale=1 volume=0", "paused-by=ad"},
          {"shows=1/0/0", "timescale=0 volume=1", "paused-by=menu"},
          {kPlaying, "paused-by=none"}}},
    };
    for (const StatesCase& c : cases) {
        SCOPED_TRACE(c.name);
        DataDir dir;
        expectStates(c, play(dir, c.script));
    }
}

// The connection-error panel's × with the network back ends its pause as Retry does, and the
// next time the network goes the game pauses again.
TEST_F(AdsLifeE2E, ClosingTheConnectionErrorPanelEndsItsPause) {
    const std::string round =
        "ads network off\n"
        "wait 1\n"
        "ads state\n"
        "ads network on\n"
        "press Canvas/ConnectionError/Window/Close\n"
        "wait 1\n"
        "ads state\n";
    const std::vector<std::string> offline{"timescale=0", "connection-error=shown"},
        back{kPlaying, "connection-error=hidden", "paused-by=none"};
    const StatesCase c{"close", store(2, 0) + round + round, {offline, back, offline, back}};
    DataDir dir;
    expectStates(c, play(dir, c.script));
}

// Collect-double pays the sale's double and nothing else: not the cash of an earlier ad the
// player closed early, and not the same sale again at each press of the not-available panel's
// retry.
TEST_F(AdsLifeE2E, CollectDoublePaysTheSaleOnceAndNothingElse) {
    struct Case {
        const char* name;
        std::string atStart, beforeTheSale, collect;
    };
    const std::vector<Case> cases = {
        {"a cash ad closed early before the sale", "",
         "ads next closed\n"
         "press Canvas/ShopBtn\n"
         "wait 1\n"
         "press Canvas/ShopPanel/Window/FreeCash\n"
         "wait 3\n"
         "press Canvas/ShopPanel/Window/Close\n"
         "wait 1\n",
         "press Canvas/ShopPanels/Accepted/Window/Collect2X\n"
         "wait 3\n"},
        {"no ad at the press; retry once one arrived", "ads fill never\n", "",
         "press Canvas/ShopPanels/Accepted/Window/Collect2X\n"
         "ads fill always\n"
         "wait 12\n"
         "expect active Canvas/RvNotAvailable true\n"
         "press Canvas/RvNotAvailable/Window/Retry\n"
         "wait 3\n"
         // The retry ran the flow: the panel went with it, so there is no second retry.
         "expect active Canvas/RvNotAvailable false\n"
         "wait 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataDir dir;
        SimRun run = play(dir, c.atStart + store(1, 30) + c.beforeTheSale + "kv get TotalCoins\n" +
                                   kToTheFirstCustomer + kTapTheCustomer +
                                   "press Canvas/ShopPanels/OfferPanel/Window/Accept\n"
                                   "wait 3\n"
                                   "kv get CustomerofferDouble\n" +
                                   c.collect +
                                   "kv get TotalCoins\n"
                                   "kv get PlayerRP\n"
                                   "ads state\n");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const auto reads = kvReads(run.out);
        ASSERT_EQ(reads.size(), 4u) << run.out;
        const int doubled = std::stoi(reads[1].second);
        ASSERT_GT(doubled, 0);
        EXPECT_EQ(std::stoi(reads[2].second), std::stoi(reads[0].second) + doubled) << run.out;
        EXPECT_EQ(reads[3].second, "30") << run.out;  // 20 + 10 for the one sale
    }
}

// A shortage panel opened offline covers its ad button; shown again online (Retry on the
// connection-error panel refreshes it), the cover is gone and the button pays.
TEST_F(AdsLifeE2E, TheOfflineCoverOfARewardPanelGoesOnceOnline) {
    DataDir dir;
    SimRun run = play(dir, store(2, 0) +
                               "kv set TotalCoins 0\n"
                               "press Canvas/MarketBtn\n"
                               "wait 1\n"
                               // Offline the moment the too-dear pot is tapped.
                               "ads network off\n"
                               "press Canvas/StorePanel/Window/Strip/Content/Pots/Pot1/Buy\n"
                               "advance 2\n"
                               "expect active Canvas/OutOfCash/Window/Offline true\n"
                               "ads network on\n"
                               "press Canvas/ConnectionError/Window/Retry\n"
                               "advance 2\n"
                               "expect active Canvas/OutOfCash true\n"
                               "expect active Canvas/OutOfCash/Window/Offline false\n"
                               "press Canvas/OutOfCash/Window/WatchAd\n"
                               "wait 3\n"
                               "kv get TotalCoins\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("kv TotalCoins = 100")) << run.out;
}

// The not-available panel's retry runs the flow of the button the player pressed: the offer's
// grams after an earlier not-available panel was closed, the pot of the store card pressed (not
// of the last card shown).
TEST_F(AdsLifeE2E, RetryRunsTheFlowOfTheButtonPressed) {
    {
        SCOPED_TRACE("the offer's grams, asked again after a closed panel");
        DataDir dir;
        SimRun run =
            play(dir, "ads fill never\n" + store(1, 0) + kToTheFirstCustomer + kTapTheCustomer +
                          "print Canvas/ShopPanels/OfferPanel/Window/OrderAmount\n"
                          "press Canvas/ShopPanels/OfferPanel/Window/BudRV\n"
                          "wait 6\n"
                          "press Canvas/RvNotAvailable/Window/Close\n"
                          "wait 1\n"
                          "press Canvas/ShopPanels/OfferPanel/Window/BudRV\n"
                          "ads fill always\n"
                          "wait 6\n"
                          "press Canvas/RvNotAvailable/Window/Retry\n"
                          "wait 3\n"
                          "kv get SourDiesel\n"
                          "kv get DurbanPoison\n");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const auto at = run.out.find("OrderAmount = ");
        ASSERT_NE(at, std::string::npos) << run.out;
        const auto reads = kvReads(run.out);
        ASSERT_EQ(reads.size(), 2u) << run.out;
        EXPECT_EQ(std::stoi(reads[0].second) + std::stoi(reads[1].second),
                  std::stoi(run.out.substr(at + 14)))
            << run.out;
    }
    // The shelf's pot picker chooses the pot offered for an ad; its card for a missing type
    // opens the market on the pots.
    const std::string toTheMarket = "ads fill never\n" + std::string(kToThePotPicker) +
                                    "press Canvas/PotUI/Window/Content/PotUI1/Button\n"
                                    "advance 5\n";
    std::string card;
    {
        DataDir look("_look");
        SimRun run = play(look, toTheMarket + "tree\n");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        card = cardOfferedForAd(run.out, "Pot", "PotScript");
        ASSERT_FALSE(card.empty()) << run.out;
    }
    SCOPED_TRACE("the store card pressed: " + card);
    DataDir dir;
    SimRun run =
        play(dir, toTheMarket + "press Canvas/StorePanel/Window/Strip/Content/Pots/" + card +
                      "/RV\n"
                      "ads fill always\n"
                      "wait 6\n"
                      "press Canvas/RvNotAvailable/Window/Retry\n"
                      "wait 3\n"
                      "kv dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("kv Total" + card + " = 1")) << run.out;
    EXPECT_FALSE(run.has("kv TotalNiutrients")) << run.out;
}

// Closing the not-available panel after its countdown asks for an ad only when none is held:
// the one that arrived meanwhile stays and shows at the next press.
TEST_F(AdsLifeE2E, ClosingTheNotAvailablePanelKeepsTheAdThatArrived) {
    const StatesCase c{"keep",
                       "ads fill never\n" + store(2, 0) +
                           "press Canvas/ShopBtn\n"
                           "wait 1\n"
                           "press Canvas/ShopPanel/Window/FreeCash\n"
                           "ads fill always\n"
                           "wait 12\n"
                           "ads state\n"
                           "press Canvas/RvNotAvailable/Window/Close\n"
                           "advance 1\n"
                           "ads state\n",
                       {{"rewarded=loaded", "not-available=shown", "loads=2/2/0"},
                        {"rewarded=loaded", "not-available=hidden", "loads=2/2/0"}}};
    DataDir dir;
    expectStates(c, play(dir, c.script));
}

// The panel closed early waits for its countdown to ask once more; reopened meanwhile, the new
// countdown ends with the retry shown whichever frame the wait wakes on.
TEST_F(AdsLifeE2E, AReopenedNotAvailablePanelAlwaysReachesItsRetry) {
    for (const int frames : {59, 60, 61, 120}) {
        SCOPED_TRACE(frames);
        DataDir dir;
        SimRun run = play(dir, "ads fill never\n" + store(2, 0) +
                                   "press Canvas/ShopBtn\n"
                                   "wait 1\n"
                                   "press Canvas/ShopPanel/Window/FreeCash\n"
                                   "advance 30\n"
                                   "press Canvas/RvNotAvailable/Window/Close\n"
                                   "advance " +
                                   std::to_string(frames) +
                                   "\n"
                                   "press Canvas/ShopPanel/Window/FreeCash\n"
                                   "wait 7\n"
                                   "expect active Canvas/RvNotAvailable/Window/Retry true\n"
                                   "expect active Canvas/RvNotAvailable/Window/Loading false\n");
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
}

// In the menu, with no instruction bar for the hint, the clock still ends its cycle at the
// countdown's end instead of counting on past its moment.
TEST_F(AdsLifeE2E, TheInterstitialClockCyclesInTheMenuToo) {
    DataDir dir;
    SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--quiet"}),
                        "ads fill never\n"
                        "scene 1\n"
                        "wait 70\n"
                        "ads state\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto states = adsStates(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out;
    const auto at = states[0].find(" clock=");
    ASSERT_NE(at, std::string::npos) << states[0];
    EXPECT_LT(std::stoi(states[0].substr(at + 7)), 60) << states[0];
}

}  // namespace
}  // namespace canopy::e2e
