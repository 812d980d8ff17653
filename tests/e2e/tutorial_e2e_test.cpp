// The first-run tutorial end to end through canopy-sim, from an empty data folder, played as a
// new player: follow the instruction line into the grow room, look at a shelf, take the pot
// from the pot panel (which sends the player to the market for it), sow the seed bought the same
// way, water twice, hold the pot for the nutrient, wait for the harvest and cut it, walk into the
// shop, open its door, serve the tutorial customer and press the tutorial-complete button. Then
// the store must hold the finished tutorial and the next start must keep it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "sim_process.h"

namespace canopy::e2e {
namespace {

const std::string kLine = "Canvas/InstructionBar/Text";
const std::string kStore = "Canvas/StorePanel/Window/";
const std::string kCards = kStore + "Strip/Content/";

std::string expectLine(const std::string& text) {
    return "expect text " + kLine + " " + text + "\n";
}

// Into the grow room: the first trigger area stops the walk and asks to look around; looking at a
// shelf place shows the interaction button, which moves the guide on to the pot.
std::string walkIn() {
    return "wait 1.5\n" + expectLine("Go in the Grow Room") +
           "expect active Progression/Tutorial/Footsteps true\n"
           "move 0 1 0.5\n"
           "wait 1.5\n" +
           expectLine("Look around: aim at a shelf") +
           "aim GrowRoom/Shelf0/Place3\n"
           "advance 3\n" +
           expectLine("Tap to Buy a Pot from market.") +
           // The market is where the pot is bought: a hand points at its button.
           "expect active Canvas/TutorialHints/HandOnMarket true\n";
}

// A tap on the empty place opens the pot panel; the first card with no pot in stock opens the
// market on its pots, where pot 0 is bought; back on the panel the card places it.
std::string potOnTheShelf() {
    return "tap\n"
           "advance 3\n" +
           expectLine("Choose a pot to place on the shelf") +
           "press Canvas/PotUI/Window/Content/PotUI/Button\n"
           "advance 5\n"
           "press " +
           kCards +
           "Pots/Pot0/Buy\n"
           "wait 1\n"
           "expect active Canvas/TutorialHints/HandOnMarket false\n"
           "press " +
           kStore +
           "Close\n"
           "advance 3\n"
           "press Canvas/PotUI/Window/Content/PotUI/Button\n"
           "wait 3\n" +
           expectLine("Buy a seed in the market and plant it");
}

// The same round for the seed, then water 0 bought from the pot's tap and poured twice.
std::string seedAndWater() {
    const std::string atPot = "aim GrowRoom/Shelf0/Anchors/Basic\nadvance 2\n";
    return "tap\n"
           "advance 3\n"
           "press Canvas/SeadUI/Window/Content/SeedUI/Button\n"
           "advance 5\n"
           "press " +
           kCards +
           "Seeds/Seed0/Buy\n"
           "wait 1\n"
           "press " +
           kStore +
           "Close\n"
           "advance 3\n"
           "press Canvas/SeadUI/Window/Content/SeedUI/Button\n"
           "wait 5\n" +
           expectLine("Buy water and water your plant") + atPot +
           "tap\n"
           "advance 3\n"
           "press " +
           kCards +
           "Water/Water0/Buy\n"
           "wait 1\n"
           "press " +
           kStore +
           "Close\n"
           "advance 3\n" +
           atPot + "tap\nwait 2\n" + atPot + "tap\nwait 2\n" +
           expectLine("Tap and hold the pot to add nutrients");
}

// Holding the interaction button on the pot opens the nutrient choice; nutrient 0 is bought the
// same way and fed; the plant ripens, and a tap cuts it.
std::string nutrientAndHarvest() {
    return "aim GrowRoom/Shelf0/Anchors/Basic\n"
           "advance 2\n"
           "hold 2\n"
           "advance 3\n" +
           expectLine("Add booster to increase growth of plant") +
           "press Canvas/SeadUI/Window/Content/SeedUI/Button\n"
           "advance 5\n"
           "press " +
           kCards +
           "Nutrients/Nutrient0/Buy\n"
           "wait 1\n"
           "press " +
           kStore +
           "Close\n"
           "advance 3\n"
           "press Canvas/SeadUI/Window/Content/SeedUI/Button\n"
           "wait 2\n" +
           expectLine("Waiting...") + "kv get TotalCoins\n" + "wait 20\n" +
           expectLine("Your plant is ready: tap it to harvest") +
           "aim GrowRoom/Shelf0/Anchors/Basic\n"
           "advance 2\n"
           "tap\n"
           "wait 4\n" +
           expectLine("Follow the footprints to the shop door") + "expect kv SourDiesel 10\n" +
           // The trail it speaks of is down on the floor.
           "expect active Progression/Trails/ShelfToDoor true\n";
}

// Out through the grow-room doorway (the end of the walk guide), round the counter and into the
// shop door, which opens now; back to the front slot by the door, where the customer comes.
std::string toTheShop() {
    return "aim GrowRoom/ShopDoorway\n"
           "move 0 1 1.5\n"
           "aim Shop/WalkingPoints/Point2\n"
           "move 0 1 2.5\n"
           "aim Shop/Door/Panel\n"
           "move 0 1 1.4\n"
           "expect kv ShopDoor 1\n" +
           expectLine("Follow the footprints behind the counter and wait") +
           // One trail at a time: the one to the door gives way to the one to the counter.
           "expect active Progression/Trails/ShelfToDoor false\n"
           "expect active Progression/Trails/DoorToCounter true\n" +
           "aim Shop/WaitingSlots/Slot5\n"
           "move 0 1 1.2\n"
           "wait 30\n" +
           expectLine("A customer is here: look at them and tap");
}

// Serve it: tap the customer, accept, confirm the result popup; the complete panel shows 3 s
// later and the game pauses 5 s after that, until its button reloads the scene.
std::string serveAndFinish() {
    return "aim Shop/Customers/Customer_1/Head\n"
           "advance 2\n"
           "tap\n"
           "advance 30\n" +
           expectLine("Accept the order") +
           "press Canvas/ShopPanels/OfferPanel/Window/Accept\n"
           // The accepted order's instruction goes with it, not through the popups after.
           "expect active Canvas/InstructionBar false\n"
           "wait 3\n"
           "press Canvas/ShopPanels/Accepted/Window/OK\n"
           "wait 3\n"
           "expect kv tuotorialComplete 1\n"
           "kv get CustomerofferSingle\n"
           "kv get TotalCoins\n"
           "wait 6\n"
           "press Canvas/TutorialComplete/Window/Continue\n"
           "advance 5\n"
           "kv get TotalCoins\n"
           "kv get currentLevel\n"
           "pose Player\n";
}

// Every "kv KEY = VALUE" line of a run, in order.
std::vector<std::pair<std::string, std::string>> kvLines(const std::string& out) {
    std::vector<std::pair<std::string, std::string>> kv;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("kv ", 0) != 0) continue;
        const auto eq = line.find(" = ");
        if (eq != std::string::npos) kv.emplace_back(line.substr(3, eq - 3), line.substr(eq + 3));
    }
    return kv;
}
std::vector<int> valuesOf(const std::string& out, const std::string& key) {
    std::vector<int> v;
    for (const auto& [k, value] : kvLines(out))
        if (k == key) v.push_back(std::stoi(value));
    return v;
}

// The x of the last "pose Player = position (x, y, z)" line.
double playerX(const std::string& out) {
    const std::string tag = "pose Player = position (";
    const auto at = out.rfind(tag);
    return at == std::string::npos ? -1000 : std::stod(out.substr(at + tag.size()));
}

class TutorialE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    }
    SimRun play(const DataDir& dir, const std::string& script, int scene = 2) {
        return runSim(dir,
                      baseArgs(dir, gameContent(), {"--scene", std::to_string(scene), "--quiet"}),
                      script);
    }
};

TEST_F(TutorialE2E, ANewPlayerFinishesTheWholeTutorialAndKeepsIt) {
    DataDir dir;
    SimRun run = play(dir, walkIn() + potOnTheShelf() + seedAndWater() + nutrientAndHarvest() +
                               toTheShop() + serveAndFinish());
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    // 120 to start; pot 10, seed 5, water 2 and nutrient 6 from the market.
    const auto cash = valuesOf(run.out, "TotalCoins");
    ASSERT_EQ(cash.size(), 3u) << run.out;
    EXPECT_EQ(cash[0], 120 - 10 - 5 - 2 - 6) << run.out;
    const auto paid = valuesOf(run.out, "CustomerofferSingle");
    ASSERT_EQ(paid.size(), 1u) << run.out;
    EXPECT_GT(paid[0], 0);
    EXPECT_EQ(cash[1], cash[0] + paid[0]) << run.out;
    // The complete panel's button adds 100 and reloads at level 0: the tutorial's sale does not
    // complete the first level.
    EXPECT_EQ(cash[2], cash[1] + 100) << run.out;
    EXPECT_TRUE(run.has("kv currentLevel missing")) << run.out;
    // The reloaded scene puts the player in the shop, behind the counter.
    EXPECT_GT(playerX(run.out), 0.5) << run.out;
    EXPECT_LT(playerX(run.out), 3.4) << run.out;

    // The next start (from the menu, after time away) keeps the store and the position; the walk
    // guide is gone.
    SimRun again = play(dir,
                        "clock 200\n"
                        "scene 2\n"
                        "wait 2\n"
                        "expect kv tuotorialComplete 1\n"
                        "kv get TotalCoins\n"
                        "expect kv potTutorial 1\n"
                        "pose Player\n"
                        "tree\n",
                        1);
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(valuesOf(again.out, "TotalCoins"), std::vector<int>{cash[2]}) << again.out;
    EXPECT_GT(playerX(again.out), 0.5) << again.out;
    EXPECT_LT(playerX(again.out), 3.4) << again.out;
    EXPECT_TRUE(again.has("Tutorial [inactive] (TutorialSteps)")) << again.out;
}

// Every "pose PATH = position (x, y, z) rotation (pitch, yaw, roll)" line of a run, as the six
// numbers.
std::vector<std::vector<double>> posesOf(const std::string& out, const std::string& path) {
    std::vector<std::vector<double>> poses;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("pose " + path + " = ", 0) != 0) continue;
        for (char& ch : line)
            if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-') ch = ' ';
        std::istringstream numbers(line.substr(path.size() + 5));
        std::vector<double> v;
        for (double x; numbers >> x;) v.push_back(x);
        poses.push_back(v);
    }
    return poses;
}

// Placing the tutorial's pot stops the look while the pot glows in; the unlock that follows
// gives it back, so the new player turns and walks again with the look and the stick alone. A
// picker closed with its X unlocks the player as the HUD's Back does.
TEST_F(TutorialE2E, AfterPlacingThePotThePlayerTurnsAndWalksAgain) {
    DataDir dir;
    const std::string camera = "Player/Camera";
    const std::string pose = "pose " + camera + "\n";
    // In through the trigger area, then half left and a little down, onto shelf 0's place 3.
    const std::string toTheShelf =
        "wait 1.5\nmove 0 1 0.5\nwait 1.5\n" + expectLine("Look around: aim at a shelf") +
        "turn -72.54 9.88\nadvance 3\n" + expectLine("Tap to Buy a Pot from market.");
    // A step back and forth, a look about and back onto the pot, whose tap asks for the seed;
    // the picker closed with its X, another look about.
    const std::string walkAndLook = pose + "move 0 -1 0.4\n" + pose +
                                    "move 0 1 0.4\n"
                                    "turn 20 -5\nadvance 2\n" +
                                    pose +
                                    "turn -20 5\nadvance 2\n"
                                    "tap\nadvance 3\n"
                                    "expect active Canvas/SeadUI true\n"
                                    "press Canvas/SeadUI/Window/Close\n"
                                    "wait 1.5\n"
                                    "turn 15 0\nadvance 2\n" +
                                    pose;
    SimRun run = play(dir, toTheShelf + potOnTheShelf() + walkAndLook);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto poses = posesOf(run.out, camera);
    ASSERT_EQ(poses.size(), 4u) << run.out;
    for (const auto& p : poses) ASSERT_EQ(p.size(), 6u) << run.out;
    // The stick walked the player; each turn moved the view by what it asked.
    EXPECT_GT(std::hypot(poses[1][0] - poses[0][0], poses[1][2] - poses[0][2]), 0.5) << run.out;
    EXPECT_NEAR(poses[2][4] - poses[0][4], 20, 0.02) << run.out;
    EXPECT_NEAR(poses[2][3] - poses[0][3], -5, 0.02) << run.out;
    EXPECT_NEAR(poses[3][4] - poses[0][4], 15, 0.02) << run.out;
}

}  // namespace
}  // namespace canopy::e2e
