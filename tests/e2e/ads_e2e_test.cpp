// Rewarded offers end to end through canopy-sim on the simulated ad network, played as a player:
// the shortage panels' rewards, collect-double on the sale popup, a short weed order filled by an
// ad, a free pot from the shelf picker, and the cash reward of the stated level.
#include <gtest/gtest.h>

#include "ads_scripts.h"
#include "sim_process.h"

namespace canopy::e2e {
namespace {

class AdsE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    }
    SimRun play(const DataDir& dir, const std::string& script) {
        return runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2", "--quiet"}), script);
    }
};

TEST_F(AdsE2E, ShortagePanelsPayGoldAndEnergyAndCollectDoublePaysTwiceAtOnce) {
    DataDir dir;
    std::string script = store(1, 30) +
                         // The scene start refills energy; one left for the sale.
                         "kv set TotalEnergy 1\n"
                         "kv set TotalGold 0\n" +
                         kToTheFirstCustomer + kTapTheCustomer +
                         // Haggling with no gold opens the out-of-gold panel; its ad pays 2.
                         "press Canvas/ShopPanels/OfferPanel/Window/Negotiate\n"
                         "wait 1\n"
                         "press Canvas/OutofGold/Window/WatchAd\n"
                         "wait 2\n"
                         "kv get TotalGold\n" +
                         kTapTheCustomer +
                         // The sale takes the last energy: the out-of-energy panel's ad refills.
                         "press Canvas/ShopPanels/OfferPanel/Window/Accept\n"
                         "wait 3\n"
                         "kv get TotalEnergy\n"
                         "press Canvas/OutOfEnergy/Window/WatchAd\n"
                         "wait 2\n"
                         "kv get TotalEnergy\n"
                         "kv get TotalCoins\n"
                         "kv get CustomerofferSingle\n"
                         "kv get CustomerofferDouble\n"
                         // Collect-double pays at once, while the ad still plays.
                         "press Canvas/ShopPanels/Accepted/Window/Collect2X\n"
                         "advance 2\n"
                         "kv get TotalCoins\n"
                         "wait 3\n"
                         "tree\n"
                         "kv get TotalCoins\n"
                         "kv get PlayerRP\n"
                         "ads state\n";
    SimRun run = play(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto reads = kvReads(run.out);
    ASSERT_EQ(reads.size(), 9u) << run.out;
    EXPECT_EQ(reads[0], (std::pair<std::string, std::string>{"TotalGold", "2"})) << run.out;
    EXPECT_EQ(reads[1].second, "0") << run.out;   // energy after the sale
    EXPECT_EQ(reads[2].second, "30") << run.out;  // after the ad
    const int before = std::stoi(reads[3].second);
    const int single = std::stoi(reads[4].second);
    const int doubled = std::stoi(reads[5].second);
    ASSERT_GT(single, 0);
    EXPECT_EQ(doubled, 2 * single);
    EXPECT_EQ(std::stoi(reads[6].second), before + doubled) << run.out;
    // The popup closed with the payment: its OK is gone and nothing more is paid.
    EXPECT_TRUE(run.has("Accepted [inactive] (")) << run.out;
    EXPECT_EQ(std::stoi(reads[7].second), before + doubled) << run.out;
    EXPECT_EQ(reads[8].second, "30") << run.out;  // 20 + 10 for the sale
    EXPECT_TRUE(run.has("timescale=1 volume=1")) << run.out;
}

TEST_F(AdsE2E, AShortWeedOrderIsFilledByAnAdAndThenSold) {
    DataDir dir;
    std::string script = store(1, 0) + kToTheFirstCustomer + kTapTheCustomer +
                         "print Canvas/ShopPanels/OfferPanel/Window/OrderAmount\n"
                         "press Canvas/ShopPanels/OfferPanel/Window/BudRV\n"
                         "wait 3\n"
                         "kv get SourDiesel\n"
                         "kv get DurbanPoison\n"
                         // The reopened panel now sells.
                         "press Canvas/ShopPanels/OfferPanel/Window/Accept\n"
                         "wait 3\n"
                         "press Canvas/ShopPanels/Accepted/Window/OK\n"
                         "wait 2\n"
                         "kv get SourDiesel\n"
                         "kv get DurbanPoison\n"
                         "kv get totalCustomerServed\n";
    SimRun run = play(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto at = run.out.find("OrderAmount = ");
    ASSERT_NE(at, std::string::npos) << run.out;
    const int ordered = std::stoi(run.out.substr(at + 14));
    const auto reads = kvReads(run.out);
    ASSERT_EQ(reads.size(), 5u) << run.out;
    // Exactly the ordered grams of one strain arrive, and the sale takes them.
    const int granted = std::stoi(reads[0].second) + std::stoi(reads[1].second);
    EXPECT_EQ(granted, ordered) << run.out;
    EXPECT_TRUE(reads[0].second == "0" || reads[1].second == "0") << run.out;
    EXPECT_EQ(reads[2].second, "0");
    EXPECT_EQ(reads[3].second, "0");
    EXPECT_EQ(reads[4].second, "1") << run.out;
}

TEST_F(AdsE2E, AFreePotFromTheShelfPickerLandsOnTheShelfWithTheOwnedCountUnchanged) {
    const std::string toThePicker = kToThePotPicker;
    std::string card;
    {
        DataDir look("_look");
        SimRun run = play(look, toThePicker + "tree\n");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        card = cardOfferedForAd(run.out, "PotUI", "ItemCard");
        ASSERT_FALSE(card.empty()) << run.out;
    }
    DataDir dir;
    SimRun run = play(dir, toThePicker + "press Canvas/PotUI/Window/Content/" + card +
                               "/RV\n"
                               "wait 3\n"
                               "kv get TotalPot0\n"
                               "kv get TotalPot1\n"
                               "kv get TotalPot2\n"
                               "kv get TotalPot3\n"
                               "tree\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("kv TotalPot0 = 1")) << run.out;
    for (int type = 1; type <= 3; ++type) {
        const std::string key = "kv TotalPot" + std::to_string(type);
        EXPECT_TRUE(run.has(key + " = 0") || run.has(key + " missing")) << type;
    }
    // The place is taken (its box off) and a pot stands on the shelf; the picker has closed.
    EXPECT_TRUE(run.has("Place3 (ShelfEvent, BoxCollider [disabled])")) << run.out;
    EXPECT_TRUE(run.has(" #Pot (IntrectionScript")) << run.out;
    EXPECT_TRUE(run.has("PotUI [inactive] (RectTransform, Image, PotTypes)")) << run.out;
}

TEST_F(AdsE2E, TheCashRewardPaysTheStatedLevelsEntryAsItsLabelsSay) {
    DataDir dir;
    // Level 3 pays the fourth entry of the table, 150.
    const std::string script = store(3, 0) +
                               "wait 1\n"
                               "kv get TotalCoins\n"
                               "print Canvas/OutOfCash/Window/WatchAd/Label\n"
                               "print Canvas/ShopPanel/Window/FreeCash/Label\n"
                               "press Canvas/ShopBtn\n"
                               "wait 1\n"
                               "press Canvas/ShopPanel/Window/FreeCash\n"
                               "wait 3\n"
                               "kv get TotalCoins\n";
    SimRun run = play(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto reads = kvReads(run.out);
    ASSERT_EQ(reads.size(), 2u) << run.out;
    EXPECT_EQ(std::stoi(reads[1].second), std::stoi(reads[0].second) + 150) << run.out;
    EXPECT_TRUE(run.has("WatchAd/Label = Get x150 Cash")) << run.out;
    EXPECT_TRUE(run.has("FreeCash/Label = Get x150 Cash")) << run.out;
}

// The pause after the tutorial brings an interstitial; the player asked for the pause panel, so
// the ad waits behind it until Resume, and leaving for the menu drops it.
TEST_F(AdsE2E, ThePausePanelStaysOnTopAndItsInterstitialWaitsForResume) {
    const std::string pause =
        "wait 2\n"
        "press Canvas/PauseBtn\n"
        "wait 2\n"
        "expect active Canvas/PausePanel true\n"
        "ads state\n";
    struct Ending {
        const char* button;
        const char* after;
        bool adShown;
    };
    for (const Ending& e :
         {Ending{"Resume", "advance 2\n", true}, Ending{"Home", "wait 3\n", false}}) {
        SCOPED_TRACE(e.button);
        DataDir dir;
        SimRun run = play(dir, store(2, 0) + pause + "press Canvas/PausePanel/Window/" + e.button +
                                   "\n" + e.after + "ads state\n");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_TRUE(run.has("interstitial=loaded")) << run.out;
        EXPECT_TRUE(run.has("timescale=0 ")) << run.out;
        EXPECT_TRUE(run.has(" shows=0/0/0")) << run.out;  // none over the pause panel
        EXPECT_EQ(run.has(" shows=1/0/0"), e.adShown) << run.out;
    }
}

TEST_F(AdsE2E, WithNoFillTheOfferOpensThePanelAndRetryPaysOnceAnAdArrives) {
    DataDir dir;
    const std::string script = "ads fill never\n" + store(2, 0) +
                               "kv get TotalCoins\n"
                               "press Canvas/ShopBtn\n"
                               "wait 1\n"
                               "press Canvas/ShopPanel/Window/FreeCash\n"
                               "wait 6\n"
                               "ads state\n"
                               "kv get TotalCoins\n"
                               "ads fill always\n"
                               // Retry before an ad arrived: another countdown and request.
                               "press Canvas/RvNotAvailable/Window/Retry\n"
                               "wait 6\n"
                               "press Canvas/RvNotAvailable/Window/Retry\n"
                               "wait 3\n"
                               "kv get TotalCoins\n";
    SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}), script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("not-available=shown")) << run.out;
    const auto reads = kvReads(run.out);
    ASSERT_EQ(reads.size(), 3u) << run.out;
    EXPECT_EQ(reads[1].second, reads[0].second);
    EXPECT_EQ(std::stoi(reads[2].second), std::stoi(reads[0].second) + 100) << run.out;
}

}  // namespace
}  // namespace canopy::e2e

namespace canopy::e2e {
namespace {

// The stored setting that lets the house ads show interstitials (off for a new player).
const std::string kInterstitialsOn = "kv set Settings.HouseInterstitials 1\n";

// The desktop's house ads, headless: drawn by the game, offline, paid only when played through.
class HouseAdsE2E : public AdsE2E {
  protected:
    SimRun playHouse(const DataDir& dir, const std::string& script) {
        return runSim(dir,
                      baseArgs(dir, gameContent(), {"--scene", "2", "--quiet", "--ads", "house"}),
                      script);
    }
};

TEST_F(HouseAdsE2E, ARewardedHouseAdPaysOnlyWhenPlayedToTheEnd) {
    DataDir dir;
    const std::string script = store(2, 0) +
                               "wait 1\n"
                               "press Canvas/ShopBtn\n"
                               "wait 1\n"
                               "press Canvas/ShopPanel/Window/FreeCash\n"
                               "wait 5\n"
                               "ads state\n"
                               "print HouseAd/Card/Countdown\n"
                               // Closed early: forfeited.
                               "ads close\n"
                               "wait 1\n"
                               "kv get TotalCoins\n"
                               "ads state\n"
                               "press Canvas/ShopPanel/Window/FreeCash\n"
                               "wait 16\n"
                               "print HouseAd/Card/Countdown\n"
                               "ads close\n"
                               "wait 1\n"
                               "kv get TotalCoins\n"
                               "ads state\n";
    SimRun run = playHouse(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("provider=house")) << run.out;
    EXPECT_TRUE(run.has("rewarded=showing")) << run.out;
    EXPECT_TRUE(run.has("timescale=0 volume=0")) << run.out;
    EXPECT_TRUE(run.has("Countdown = Reward in 1")) << run.out;
    EXPECT_TRUE(run.has("Countdown = Reward earned")) << run.out;
    const auto reads = kvReads(run.out);
    ASSERT_EQ(reads.size(), 2u) << run.out;
    EXPECT_EQ(reads[0].second, "0") << run.out;
    EXPECT_EQ(reads[1].second, "100") << run.out;
    EXPECT_TRUE(run.has("timescale=1 volume=1")) << run.out;
}

TEST_F(HouseAdsE2E, AnInterstitialHouseAdClosesOnlyAfterItsCountdownAndNeedsNoNetwork) {
    DataDir dir;
    const std::string script = kInterstitialsOn + store(2, 0) +
                               // Offline: the house ads need nothing, so the game plays on.
                               "ads network off\n"
                               "wait 2\n"
                               "ads state\n"
                               "press Canvas/MarketBtn\n"
                               "wait 1\n"
                               "press Canvas/StorePanel/Window/Close\n"
                               "wait 1\n"
                               "print HouseAd/Card/Countdown\n"
                               "wait 5\n"
                               "ads close\n"
                               "wait 1\n"
                               "ads state\n";
    SimRun run = playHouse(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("network=off init=yes interstitial=loaded")) << run.out;
    EXPECT_TRUE(run.has("connection-error=hidden")) << run.out;
    EXPECT_FALSE(run.has("connection-error=shown")) << run.out;
    EXPECT_TRUE(run.has("Countdown = Close in ")) << run.out;
    EXPECT_TRUE(run.has("gate=closed")) << run.out;

    // Before the countdown ends there is no close button to press.
    DataDir early("_early");
    SimRun tooSoon = playHouse(early, kInterstitialsOn + store(2, 0) +
                                          "press Canvas/MarketBtn\n"
                                          "wait 1\n"
                                          "press Canvas/StorePanel/Window/Close\n"
                                          "wait 2\n"
                                          "ads close\n");
    EXPECT_EQ(tooSoon.exitCode, 2) << tooSoon.out;
    EXPECT_TRUE(tooSoon.has("no close button on screen")) << tooSoon.out;
}

// A new player meets no interstitial on the house ads (the moments that ask for one pass by), and
// the rewarded ads they choose still play; the setting turns interstitials on.
TEST_F(HouseAdsE2E, InterstitialsAreOffUntilTheSettingTurnsThemOn) {
    const std::string play = store(2, 0) +
                             "press Canvas/MarketBtn\n"
                             "wait 1\n"
                             "press Canvas/StorePanel/Window/Close\n"
                             "wait 1\n"
                             "ads state\n"
                             "press Canvas/ShopBtn\n"
                             "wait 1\n"
                             "press Canvas/ShopPanel/Window/FreeCash\n"
                             "wait 16\n"
                             "ads close\n"
                             "wait 1\n"
                             "kv get TotalCoins\n";
    DataDir dir;
    SimRun run =
        playHouse(dir, play + "kv set Settings.HouseInterstitials 1\nwait 11\nads state\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("interstitial=none")) << run.out;
    EXPECT_TRUE(run.has("gate=open")) << run.out;
    EXPECT_TRUE(run.has("kv TotalCoins = 100")) << run.out;
    // Turned on, the next load brings one.
    EXPECT_TRUE(run.has("interstitial=loaded")) << run.out;
}

}  // namespace
}  // namespace canopy::e2e
