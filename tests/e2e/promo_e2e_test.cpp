// The menu as shipped, played headless: no cross-promotion address, so nothing is fetched and no
// house ad shows; the more-games button opens its panel and its close button shuts it.
#include <gtest/gtest.h>

#include "sim_process.h"

namespace canopy::e2e {
namespace {

TEST(PromoE2E, ShippedMenuFetchesNothingAndTheMoreGamesPanelOpensAndCloses) {
    if (!gameScenesExist()) GTEST_SKIP() << "content/scenes/build.json is not there yet";
    DataDir dir;
    SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "1"}),
                        "wait 3\n"
                        "expect kv houseAdCounter missing\n"
                        "press MenuCanvas/MoreGamesBtn\n"
                        "wait 0.5\n"
                        "tree\n"
                        "press MenuCanvas/MoreGamesPanel/Window/CloseBtn\n"
                        "wait 0.5\n"
                        "tree\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("house ads off: no cross-promotion address is set")) << run.out;
    EXPECT_FALSE(run.has("WebRequestCreated")) << run.out;
    // Open in the first tree, shut in the second.
    const auto opened = run.out.find("MoreGamesPanel");
    ASSERT_NE(opened, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(opened, run.out.find('\n', opened) - opened).find("[inactive]"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(run.has("MoreGamesPanel [inactive]")) << run.out;
    EXPECT_TRUE(run.has("HouseAdPanel [inactive]")) << run.out;
    EXPECT_FALSE(run.has("ERROR")) << run.out;
}

}  // namespace
}  // namespace canopy::e2e
