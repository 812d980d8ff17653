// The grow room end to end through canopy-sim, played as a player would: walk from the counter
// into the grow room, look at a shelf place and tap the interaction button, take a pot and a seed
// from the HUD cards, water by tapping the pot, harvest the ripe plant; then leave through the
// Home button and come back after time away, and the pot left growing has grown by exactly the
// seconds its water lasted.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "growroom/GrowthMath.h"
#include "platform/json.h"
#include "sim_process.h"

namespace canopy::e2e {
namespace {

// Stock for two pots of the smallest kind, two seeds of strain 0 ("SourDiesel"), 10 litres of
// the smallest water bottle, from a store whose tutorial is complete.
const char* kStore =
    "kv set tuotorialComplete 1\n"
    "kv set TotalPot0 2\n"
    "kv set TotalSeads0 2\n"
    "kv set Bottle0 10.0\n"
    "scene 2\n"
    "wait 1\n";

// From behind the counter, through the doorway beside it, up to shelf 0; then a pot on place 3
// through the look-ray's button and the pot card, sown through the seed card, and four pours of
// the smallest bottle (a full water bar), each a tap on the pot.
const char* kFirstPot =
    "turn 180 0\n"
    "move 1 0 0.12\n"
    "move 0 1 1.2\n"
    "aim GrowRoom/Shelf0/Place3\n"
    "move 0 1 0.6\n"
    "aim GrowRoom/Shelf0/Place3\n"
    "advance 2\n"
    "tap\n"
    "advance 2\n"
    "press Canvas/PotUI/Window/Content/PotUI/Button\n"
    "wait 2\n"
    "aim GrowRoom/Shelf0/Place3\n"
    "tap\n"
    "advance 2\n"
    "press Canvas/SeadUI/Window/Content/SeedUI/Button\n"
    "wait 5\n"
    "tap\nwait 2\ntap\nwait 2\ntap\nwait 2\ntap\nwait 2\n";

// The same on place 2 (a second pot, left growing at the end).
const char* kSecondPot =
    "aim GrowRoom/Shelf0/Place2\n"
    "tap\n"
    "advance 2\n"
    "press Canvas/PotUI/Window/Content/PotUI/Button\n"
    "wait 2\n"
    "aim GrowRoom/Shelf0/Place2\n"
    "tap\n"
    "advance 2\n"
    "press Canvas/SeadUI/Window/Content/SeedUI/Button\n"
    "wait 5\n"
    "tap\nwait 2\ntap\nwait 2\ntap\nwait 2\ntap\nwait 2\n";

// The first pot gets its other four pours of the eight strain 0 asks for, each once its bar is
// below three quarters (a tap on a fuller bar would open the nutrient choice instead); once
// that water is drunk the plant is ripe, and a tap harvests it. The balances are read just
// before. Then three pours on the second pot, whose water ran out meanwhile, and Home.
const char* kHarvestAndLeave =
    "wait 20\n"
    "aim GrowRoom/Shelf0/Place3\n"
    "tap\nwait 32\ntap\nwait 32\ntap\nwait 32\ntap\nwait 2\n"
    "wait 150\n"
    "kv get TotalEnergy\n"
    "kv get PlayerRP\n"
    "kv get SourDiesel\n"
    "kv get totalWeedExtract\n"
    "tap\n"
    "wait 5\n"
    "aim GrowRoom/Shelf0/Place2\n"
    "tap\nwait 2\ntap\nwait 2\ntap\nwait 2\n"
    "press Canvas/HomeBtn\n"
    "wait 1\n"
    "kv dump\n";

// Back from the menu after time away: the room is rebuilt on the first frame of the gameplay
// scene and saved again at once through Home, before any growth in play.
std::string comeBackAfter(double seconds) {
    std::ostringstream s;
    s << "clock " << seconds << "\n"
      << "scene 2\n"
         "advance 1\n"
         "pose GrowRoom/Shelf0/Anchors/Basic\n"
         "press Canvas/HomeBtn\n"
         "wait 1\n";
    return s.str();
}

// "kv KEY = VALUE" lines: the first value printed for each key, and the last.
struct KvLines {
    std::map<std::string, std::string> first, last;
    explicit KvLines(const std::string& out) {
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("kv ", 0) != 0) continue;
            const auto eq = line.find(" = ");
            const std::string key =
                line.substr(3, (eq == std::string::npos ? line.find(" missing") : eq) - 3);
            const std::string value = eq == std::string::npos ? "missing" : line.substr(eq + 3);
            first.emplace(key, value);
            last[key] = value;
        }
    }
    static std::string of(const std::map<std::string, std::string>& m, const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? "(not printed)" : it->second;
    }
};

int asInt(const std::string& v) {
    return v == "missing" ? 0 : std::stoi(v);
}

// The one pot of the shelf-0 file.
Json onlyPot(const DataDir& dir) {
    const auto text = slurp(dir.path() / "PotNumber0");
    auto doc = parseJson(text);
    if (!doc || !(*doc)["Items"].is_array() || (*doc)["Items"].size() != 1) return Json();
    Json& shelf = (*doc)["Items"][0];
    if (shelf["ShelfID"] != 0 || shelf["ShelfPotData"].size() != 1) return Json();
    return shelf["ShelfPotData"][0];
}

double exitTime(const Json& pot) {
    auto t = growth::parseExitTime(pot["GameExitTime"].get<std::string>());
    return t ? *t : NAN;
}

// Strain 0 grows in T = 4 minutes on B = 8 waterings: the base rate r = B / (T x 60) = 1/30 per
// second; every wet second drains r/4 of the bar and takes r/B of full growth (100 blend points).
constexpr double kDrainPerSecond = 1.0 / 120;
constexpr double kBlendPerSecond = 100.0 / 240;

class GrowRoomE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    }
    SimRun play(const DataDir& dir, int scene, const std::string& script) {
        return runSim(dir,
                      baseArgs(dir, gameContent(), {"--scene", std::to_string(scene), "--quiet"}),
                      script);
    }
    SimRun firstVisit(const DataDir& dir) {
        return play(dir, 2, std::string(kStore) + kFirstPot + kSecondPot + kHarvestAndLeave);
    }
};

TEST_F(GrowRoomE2E, APotIsPlacedSownWateredAndHarvestedThroughTheLookRayAndTheHud) {
    DataDir dir;
    SimRun run = firstVisit(dir);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    KvLines kv(run.out);
    auto before = [&](const std::string& k) { return KvLines::of(kv.first, k); };
    auto after = [&](const std::string& k) { return KvLines::of(kv.last, k); };

    // Nothing harvested before the tap; the harvest pays the strain's 10 grams, costs one energy
    // and gives 10 RP.
    ASSERT_EQ(before("SourDiesel"), "missing") << run.out;
    ASSERT_EQ(before("totalWeedExtract"), "missing") << run.out;
    EXPECT_EQ(after("SourDiesel"), "10") << run.out;
    EXPECT_EQ(after("totalWeedExtract"), "10") << run.out;
    EXPECT_EQ(after("plantsExtracted"), "1") << run.out;
    EXPECT_EQ(asInt(after("TotalEnergy")), asInt(before("TotalEnergy")) - 1) << run.out;
    EXPECT_EQ(asInt(after("PlayerRP")), asInt(before("PlayerRP")) + 10) << run.out;
    // Both pots and seeds came from stock; 15 pours of half a litre (8 + 4 + 3).
    EXPECT_EQ(after("TotalPot0"), "0") << run.out;
    EXPECT_EQ(after("TotalSeads0"), "0") << run.out;
    EXPECT_EQ(after("Bottle0"), "2.5 (real)") << run.out;
    EXPECT_EQ(after("PotAvaliable"), "1") << run.out;

    // One plant of strain 0 cut; its cost (pot 10, seed 5, eight pours of 1) over 10 grams.
    auto info = parseJson(slurp(dir.path() / "PlantExtractInfo"));
    ASSERT_TRUE(info && (*info)["Items"].is_array() && !(*info)["Items"].empty())
        << slurp(dir.path() / "PlantExtractInfo");
    EXPECT_EQ((*info)["Items"][0]["NumberofPlantsCut"].get<double>(), 1.0);
    EXPECT_NEAR((*info)["Items"][0]["avrgCost"].get<double>(), 2.3, 1e-5);

    // Home saved the pot left growing on place 2, and only shelf 0 has a file.
    const Json pot = onlyPot(dir);
    ASSERT_FALSE(pot.is_null()) << slurp(dir.path() / "PotNumber0");
    EXPECT_EQ(pot["PotType"], 0);
    EXPECT_EQ(pot["PositionNumber"], 2);
    EXPECT_EQ(pot["SeedType"], 0);
    EXPECT_EQ(pot["TotalActionOnPot"], 1);
    EXPECT_EQ(pot["waterBottleAddedInPot"], 7);
    EXPECT_GT(pot["sliderValue"].get<double>(), 0.5);
    EXPECT_EQ(pot["TotalPlantCost"].get<double>(), 22.0);
    EXPECT_EQ(pot["plantHarvestFromPot"], 0);
    for (int k = 1; k < 4; ++k)
        EXPECT_FALSE(std::filesystem::exists(dir.path() / ("PotNumber" + std::to_string(k))));
}

TEST_F(GrowRoomE2E, ThePotComesBackGrownByExactlyTheWetSecondsAway) {
    DataDir dir;
    SimRun first = firstVisit(dir);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const Json saved = onlyPot(dir);
    ASSERT_FALSE(saved.is_null()) << slurp(dir.path() / "PotNumber0");
    const double level = saved["sliderValue"].get<double>();
    const double blend = saved["SeedBlendValue"].get<double>();
    const double grown = saved["timeTOPlantSead"].get<double>();

    // Away for less time than the water lasts: every second away was wet. The first run took
    // about 313 s of its clock, so 360 s on this run's clock is under a minute later.
    SimRun back = play(dir, 1, comeBackAfter(360));
    ASSERT_EQ(back.exitCode, 0) << back.out << back.err;
    EXPECT_TRUE(back.has("pose GrowRoom/Shelf0/Anchors/Basic = position (-1.60, 0.85, -3.20)"))
        << back.out;
    const Json restored = onlyPot(dir);
    ASSERT_FALSE(restored.is_null()) << slurp(dir.path() / "PotNumber0");
    const double away = exitTime(restored) - exitTime(saved);
    const double wet = std::floor(away);
    ASSERT_GT(wet, 10) << "away " << away;
    ASSERT_LT(wet * kDrainPerSecond, level) << "the water must outlast the time away";
    EXPECT_EQ(restored["timeTOPlantSead"].get<double>(), grown + wet);
    EXPECT_NEAR(restored["sliderValue"].get<double>(), level - wet * kDrainPerSecond, 1e-4);
    EXPECT_NEAR(restored["SeedBlendValue"].get<double>(), blend - wet * kBlendPerSecond, 1e-3);
    for (const char* same : {"PotType", "PositionNumber", "SeedType", "TotalActionOnPot",
                             "waterBottleAddedInPot", "TotalPlantCost", "plantHarvestFromPot"})
        EXPECT_EQ(restored[same], saved[same]) << same;

    // Away for a day: the plant grew only while its water lasted and waits dry, not ripe.
    SimRun later = play(dir, 1, comeBackAfter(90000));
    ASSERT_EQ(later.exitCode, 0) << later.out << later.err;
    const Json dry = onlyPot(dir);
    ASSERT_FALSE(dry.is_null()) << slurp(dir.path() / "PotNumber0");
    const double lasted = restored["sliderValue"].get<double>() / kDrainPerSecond;
    EXPECT_NEAR(dry["timeTOPlantSead"].get<double>(),
                restored["timeTOPlantSead"].get<double>() + lasted, 1e-2);
    EXPECT_EQ(dry["sliderValue"].get<double>(), 0.0);
    EXPECT_NEAR(dry["SeedBlendValue"].get<double>(),
                restored["SeedBlendValue"].get<double>() - lasted * kBlendPerSecond, 1e-2);
    EXPECT_GT(dry["SeedBlendValue"].get<double>(), 3.0);
}

// From behind the counter to shelf 0's place 3 by turning and walking only, as a player does:
// about, a step right, through the doorway, half right towards the shelf and a step on, eyes
// down on the place.
const char* kWalkToPlace3 =
    "turn 180 0\n"
    "move 1 0 0.12\n"
    "move 0 1 1.2\n"
    "turn -81.66 10.63\n"
    "move 0 1 0.6\n"
    "turn 0 9.75\n"
    "advance 2\n";

// Looking at place 3: a pot of the first kind on it, and a seed of the first strain sown.
const char* kPlaceAndSow =
    "tap\n"
    "advance 2\n"
    "press Canvas/PotUI/Window/Content/PotUI/Button\n"
    "wait 2\n"
    "tap\n"
    "advance 2\n"
    "press Canvas/SeadUI/Window/Content/SeedUI/Button\n"
    "wait 5\n";

// A pot on place 3, sown and given two of the smallest bottles (half a bar); the session then
// ends the way the case says.
std::string sowAndWaterTwice(const std::string& end) {
    return std::string(kStore) + kWalkToPlace3 + kPlaceAndSow + "tap\nwait 2\ntap\nwait 2\n" + end;
}

// Every start hides the shelves and shows the unlocked ones again; a restored plant must go on
// drinking and growing in play, and drink the pours given after the restore, whether the last
// session ended through Home or by quitting, and whatever the time away.
TEST_F(GrowRoomE2E, ARestoredPlantGoesOnGrowingAndDrinksTheNextPour) {
    struct Case {
        const char* name;
        const char* end;   // how each session ends ("" quits at the end of the script)
        double away;       // wall-clock seconds between the sessions (0: none)
        double minInPlay;  // wet seconds of play at least: all of it, or from the pour on
    };
    const Case cases[] = {
        {"home, a day away", "press Canvas/HomeBtn\nwait 1\n", 90000, 20},
        {"quit, no time away", "", 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataDir dir;
        SimRun first = play(dir, 2, sowAndWaterTwice(c.end));
        ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
        const Json saved = onlyPot(dir);
        ASSERT_FALSE(saved.is_null()) << slurp(dir.path() / "PotNumber0");
        ASSERT_EQ(saved["waterBottleAddedInPot"], 2);
        const double level = saved["sliderValue"].get<double>();
        ASSERT_GT(level, 0.4);

        // Back from the menu: 40 s in the room, then to the pot again and one more pour, 20 s.
        std::string back = c.away > 0 ? "clock " + std::to_string(c.away) + "\n" : "";
        back += "scene 2\nwait 40\n" + std::string(kWalkToPlace3) + "tap\nwait 22\n" + c.end;
        SimRun second = play(dir, 1, back);
        ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
        const Json restored = onlyPot(dir);
        ASSERT_FALSE(restored.is_null()) << slurp(dir.path() / "PotNumber0");
        EXPECT_EQ(restored["waterBottleAddedInPot"], 3);
        EXPECT_EQ(restored["SeedType"], 0);

        // The time away grew the plant as long as its water lasted (a day: all of it; none: the
        // saved time is not in the past), the rest is growth in play.
        const double catchUp = c.away > 0 ? level / kDrainPerSecond : 0;
        const double grown =
            restored["timeTOPlantSead"].get<double>() - saved["timeTOPlantSead"].get<double>();
        EXPECT_GE(grown - catchUp, c.minInPlay);
        // Each second grown drank its share of the two bottles and the pour after the restore.
        EXPECT_NEAR(level + 0.25 - restored["sliderValue"].get<double>(), grown * kDrainPerSecond,
                    1e-4);
        EXPECT_GT(restored["sliderValue"].get<double>(), 0.0);
        // The plant's shapes follow within the step under way at each save.
        EXPECT_NEAR(
            saved["SeedBlendValue"].get<double>() - restored["SeedBlendValue"].get<double>(),
            grown * kBlendPerSecond, kBlendPerSecond);
    }
}

// A tap on a sown pot with no water in stock flies the view to the pot and opens the market on
// its bottles; with no pour to end, the player must still get the view and the walk back.
TEST_F(GrowRoomE2E, APotTappedWithNoWaterInStockGivesThePlayerBackWithTheMarket) {
    DataDir dir;
    const std::string script =
        "kv set tuotorialComplete 1\n"
        "kv set TotalCoins 200\n"
        "kv set TotalPot0 1\n"
        "kv set TotalSeads0 1\n"
        "scene 2\n"
        "wait 1\n" +
        std::string(kWalkToPlace3) + kPlaceAndSow +
        "tap\n"
        "wait 2\n"
        "expect active Canvas/StorePanel true\n"
        "press Canvas/StorePanel/Window/Strip/Content/Water/Water0/Buy\n"
        "wait 1\n"
        "press Canvas/StorePanel/Window/Close\n"
        "wait 2\n"
        "pose Player\n"
        "turn 30 0\n"
        "move 0 1 0.5\n"
        "pose Player\n";
    SimRun run = play(dir, 2, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<std::string> poses;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("pose Player = ", 0) == 0) poses.push_back(line);
    ASSERT_EQ(poses.size(), 2u) << run.out;
    EXPECT_NE(poses[0], poses[1]) << "the player neither turned nor walked after the market";
}

}  // namespace
}  // namespace canopy::e2e
