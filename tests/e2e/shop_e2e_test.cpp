// The shop floor end to end through canopy-sim, played as a player from a store whose tutorial is
// complete: walk into the shop door, look at the customer at the counter and tap, accept on the
// offer panel and confirm the popup; and a customer left alone until its patience runs out.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "sim_process.h"

namespace canopy::e2e {
namespace {

constexpr int kGameplayScene = 2;

// "kv KEY = VALUE" lines of a run.
std::map<std::string, std::string> kvLines(const std::string& out) {
    std::map<std::string, std::string> kv;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("kv ", 0) != 0) continue;
        const auto eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        kv[line.substr(3, eq - 3)] = line.substr(eq + 3);
    }
    return kv;
}
int number(const std::map<std::string, std::string>& kv, const std::string& key) {
    auto it = kv.find(key);
    return it == kv.end() ? -1000000 : std::stoi(it->second);
}

// The tutorial done on level 1 with stock of the two strains level 1 asks for, then the scene
// again from that store.
const char* kCompletedStore =
    "kv set tuotorialComplete 1\n"
    "kv set currentLevel 1\n"
    "kv set SourDiesel 30\n"
    "kv set DurbanPoison 30\n"
    "kv set PlayerRP 20\n"
    "scene 2\n"
    "wait 1\n";

// The player walks round the end of the counter and into the closed shop door, which slides
// open, then back towards the front slot by the door, where the first customer will stand.
const char* kWalkIntoTheDoor =
    "aim Shop/WalkingPoints/Point2\n"
    "move 0 1 3\n"
    "aim Shop/Door/Panel\n"
    "move 0 1 1.4\n"
    "expect kv ShopDoor 1\n"
    "aim Shop/WaitingSlots/Slot5\n"
    "move 0 1 1.2\n";

class ShopE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    }
    SimRun play(const DataDir& dir, const std::string& script) {
        return runSim(
            dir,
            baseArgs(dir, gameContent(), {"--scene", std::to_string(kGameplayScene), "--quiet"}),
            script);
    }
};

TEST_F(ShopE2E, ACustomerIsServedAWeedOrderAndThePopupPays) {
    DataDir dir;
    std::string script = std::string(kCompletedStore) + kWalkIntoTheDoor;
    script +=
        // The first customer of the batch reaches a front slot (it is alone, so it has one).
        "wait 30\n"
        "kv get TotalCoins\n"
        "kv get TotalEnergy\n"
        // Look at its face and tap the interaction button, which the look ray shows on the
        // frame after it meets the customer.
        "aim Shop/Customers/Customer_1/Head\n"
        "advance 2\n"
        "tap\n"
        "advance 30\n"
        "press Canvas/ShopPanels/OfferPanel/Window/Accept\n"
        "wait 3\n"
        "press Canvas/ShopPanels/Accepted/Window/OK\n"
        "wait 3\n"
        "kv dump\n";
    SimRun run = play(dir, script);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // Two reads of the balances: before the sale (first lines) and the dump after.
    std::map<std::string, std::string> before, after = kvLines(run.out);
    {
        std::istringstream in(run.out);
        std::string line;
        for (int n = 0; n < 2 && std::getline(in, line);)
            if (line.rfind("kv ", 0) == 0) {
                auto m = kvLines(line + "\n");
                before.insert(m.begin(), m.end());
                ++n;
            }
    }
    const int paid = number(after, "CustomerofferSingle");
    ASSERT_GT(paid, 0) << run.out;
    EXPECT_EQ(number(after, "TotalCoins"), number(before, "TotalCoins") + paid) << run.out;
    EXPECT_EQ(number(after, "TotalEnergy"), number(before, "TotalEnergy") - 1) << run.out;
    EXPECT_EQ(number(after, "PlayerRP"), 30) << run.out;
    EXPECT_EQ(number(after, "totalCustomerServed"), 1) << run.out;
    EXPECT_EQ(number(after, "TypeWeed"), 1) << run.out;
    const int strain = number(after, "CustomerID");
    const int left = number(after, strain == 0 ? "SourDiesel" : "DurbanPoison");
    EXPECT_GE(left, 30 - 4) << run.out;  // level 1 orders 1 to 4 grams
    EXPECT_LE(left, 30 - 1) << run.out;
    EXPECT_EQ(number(after, strain == 0 ? "DurbanPoison" : "SourDiesel"), 30) << run.out;
}

TEST_F(ShopE2E, ACustomerLeftAloneLeavesAfterItsPatience) {
    DataDir dir;
    std::string script = std::string(kCompletedStore) + kWalkIntoTheDoor;
    // Level 1: the first customer waits 55 s alone, later ones 80 s; at 95 s only the first has
    // run out.
    script +=
        "wait 20\n"
        "kv get TotalEnergy\n"
        "kv get PlayerRP\n"
        "wait 75\n"
        "expect kv TotalEnergy 29\n"
        "expect kv PlayerRP 15\n"
        "expect kv totalCustomerServed missing\n";
    SimRun run = play(dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("kv TotalEnergy = 30")) << run.out;
    EXPECT_TRUE(run.has("kv PlayerRP = 20")) << run.out;
}

}  // namespace
}  // namespace canopy::e2e
