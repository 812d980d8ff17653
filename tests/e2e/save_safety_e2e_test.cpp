// The saved game under damage, through canopy-sim from data folders left the way a failed copy,
// a backup tool, a full disk or a crash leaves them: nothing of the player's is deleted on a
// guess, every shelf is saved whether it shows or not, a failing save is told on the HUD, and a
// very deep document is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GrowRoomRecords.h"
#include "core/JsonHelper.h"
#include "growroom/GrowthMath.h"
#include "platform/kv_store.h"
#include "sim_process.h"

namespace canopy::e2e {
namespace {

namespace fs = std::filesystem;

// 2027-01-01T00:00:00Z, where every run's simulated wall clock starts.
constexpr double kRunStart = 1798761600.0;

// The shelf file of one empty pot of type 1 at place 2 of `shelf`, harvested once.
std::string shelfFile(int shelf) {
    PotData pot;
    pot.PotType = 1;
    pot.PositionNumber = 2;
    pot.plantHarvestFromPot = 1;
    pot.TotalPlantCost = 12.5f;
    pot.GameExitTime = growth::formatExitTime(kRunStart - 60);
    ShelfData s;
    s.ShelfID = shelf;
    s.ShelfPotData.push_back(pot);
    return JsonHelper::ToJson(std::vector<ShelfData>{s});
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A store of a player past the tutorial, at `level`.
void writeFinishedStore(const fs::path& dir, int level) {
    auto store = KeyValueStore::open(dir / "prefs.db");
    ASSERT_TRUE(store);
    store->setInt("tuotorialComplete", 1);
    store->setInt("currentLevel", level);
    store->setInt("TotalCoins", 480);
    store->setInt("TotalPot0", 2);
}

std::vector<ShelfData> shelvesIn(const fs::path& file) {
    return JsonHelper::FromJson<ShelfData>(slurp(file));
}

// A store that holds no progress beside the shelf files of an earlier game: an empty file (a
// failed copy, a full disk) or one that is not a store at all (moved aside as unreadable). The
// shelf files are moved aside at the first start, with one log line, and stay there through the
// next start, whose first-run wipe finds only the new game's files.
TEST(SaveSafety, AStoreWithoutProgressNeverDeletesTheEarlierRoom) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    struct Case {
        const char* name;
        std::string storeText;
        bool keptAsUnreadable;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"unreadable", std::string("SQLite format 3\0garbage", 23) + std::string(4000, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataDir dir(c.name);
        writeFile(dir.path() / "prefs.db", c.storeText);
        writeFile(dir.path() / "PotNumber0", shelfFile(0));
        writeFile(dir.path() / "PotNumber2", shelfFile(2));

        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            const SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}),
                                      "wait 1\npress Canvas/HomeBtn\nwait 1\n");
            ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
            for (int shelf : {0, 2}) {
                const fs::path kept =
                    dir.path() / ("PotNumber" + std::to_string(shelf) + ".kept-1");
                EXPECT_EQ(slurp(kept), shelfFile(shelf)) << kept;
            }
            EXPECT_FALSE(fs::exists(dir.path() / "PotNumber2"));
            EXPECT_FALSE(fs::exists(dir.path() / "PotNumber0.kept-2"));
            const bool told = run.has("2 shelf files of an earlier game exist; moved them aside");
            EXPECT_EQ(told, start == 1) << run.out;
        }
        EXPECT_EQ(fs::exists(dir.path() / "prefs.db.unreadable-1"), c.keptAsUnreadable);
    }
}

// A store back at level 0 (an old backup) hides shelves 1 to 3; the pots of shelf 1 are restored
// on the hidden shelf, saved again by Home, and come back once the level shows the shelf.
TEST(SaveSafety, PotsOfAHiddenShelfAreSavedAndComeBack) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    DataDir dir;
    writeFinishedStore(dir.path(), 0);
    writeFile(dir.path() / "PotNumber1", shelfFile(1));

    const SimRun hidden = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}),
                                 "wait 1\npress Canvas/HomeBtn\nwait 1\n");
    ASSERT_EQ(hidden.exitCode, 0) << hidden.out << hidden.err;
    const auto saved = shelvesIn(dir.path() / "PotNumber1");
    ASSERT_EQ(saved.size(), 1u) << hidden.out;
    ASSERT_EQ(saved[0].ShelfPotData.size(), 1u);
    const PotData& pot = saved[0].ShelfPotData[0];
    EXPECT_EQ(saved[0].ShelfID, 1);
    EXPECT_EQ(pot.PotType, 1);
    EXPECT_EQ(pot.PositionNumber, 2);
    EXPECT_EQ(pot.plantHarvestFromPot, 1);
    EXPECT_FLOAT_EQ(pot.TotalPlantCost, 12.5f);

    const SimRun shown =
        runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}),
               "kv set currentLevel 1\nscene 2\nwait 1\ntree\npress Canvas/HomeBtn\nwait 1\n");
    ASSERT_EQ(shown.exitCode, 0) << shown.out << shown.err;
    EXPECT_EQ(shelvesIn(dir.path() / "PotNumber1").at(0).ShelfPotData.size(), 1u);
}

// Files nested 100 000 deep are refused as unreadable (kept aside as ".bad"), and the game plays
// on from an empty list.
TEST(SaveSafety, DeeplyNestedFilesAreRefused) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    DataDir dir;
    writeFinishedStore(dir.path(), 0);
    const std::string deep =
        "{\"Items\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    writeFile(dir.path() / "PlantExtractInfo", deep);
    writeFile(dir.path() / "PotNumber0", deep);
    const SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}),
                              "wait 1\npress Canvas/HomeBtn\nwait 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(0, 4000) << run.err;
    EXPECT_EQ(slurp(dir.path() / "PlantExtractInfo.bad"), deep);
    EXPECT_EQ(slurp(dir.path() / "PotNumber0.bad"), deep);
}

// A shelf file far larger than any room holds is moved aside unread (as ".bad"), and the shelf
// starts empty while the other shelves' pots come back.
TEST(SaveSafety, AShelfFileFarLargerThanTheRoomIsRefused) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    DataDir dir;
    writeFinishedStore(dir.path(), 1);
    const std::string good = shelfFile(1);
    const auto shelf0 = JsonHelper::TryFromJson<ShelfData>(shelfFile(0));
    ASSERT_TRUE(shelf0);
    const std::string huge = JsonHelper::ToJson(std::vector<ShelfData>(20000, shelf0->at(0)));
    ASSERT_GT(huge.size(), std::size_t{2} << 20);
    writeFile(dir.path() / "PotNumber0", huge);
    writeFile(dir.path() / "PotNumber1", good);
    const SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}),
                              "wait 1\npress Canvas/HomeBtn\nwait 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.out.substr(0, 4000) << run.err;
    EXPECT_TRUE(run.has("is larger than any room holds; read as empty")) << run.out.substr(0, 4000);
    EXPECT_EQ(slurp(dir.path() / "PotNumber0.bad"), huge);
    EXPECT_EQ(shelvesIn(dir.path() / "PotNumber1").at(0).ShelfPotData.size(), 1u);
}

// Runs canopy-sim with its data folder on a small file system of its own (a user and mount
// namespace, so no privilege is needed): the folder's files are copied in, and `fill` fills what
// space is left before the game starts. False when this machine does not allow the namespace.
bool namespacesWork() {
    return std::system("unshare -rm true >/dev/null 2>&1") == 0;
}

SimRun runOnSmallDisk(const DataDir& dir, const std::string& script, const std::string& fill) {
    const fs::path base = dir.path().string() + ".disk";
    fs::create_directories(base / "mnt");
    writeFile(base / "script.txt", script);
    const std::string mnt = quoted((base / "mnt").string());
    std::string args = " --data-dir " + mnt;
    for (const char* a : {"--content", "", "--seed", "7", "--scene", "2"})
        args += " " + quoted(*a ? a : gameContent());
    const std::string inner = "set -e; mount -t tmpfs -o size=1m tmpfs " + mnt + "; cp -a " +
                              quoted(dir.path().string()) + "/. " + mnt + "; " + fill + "; " +
                              "exec " + quoted(CANOPY_SIM_PATH) + args + " --script " +
                              quoted((base / "script.txt").string());
    const std::string cmd = "unshare -rm sh -c " + quoted(inner) + " > " +
                            quoted((base / "out.txt").string()) + " 2> " +
                            quoted((base / "err.txt").string());
    SimRun run;
    const int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(base / "out.txt");
    run.err = slurp(base / "err.txt");
    fs::remove_all(base);
    return run;
}

// A full disk: the game goes on, and once a save of the room fails the HUD says why, without
// blocking anything. (That the notice goes with the next good write is shown in the HUD tests.)
TEST(SaveSafety, AFullDiskIsToldOnTheHud) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    if (!namespacesWork()) GTEST_SKIP() << "no user namespaces here for a small file system";
    DataDir dir;
    writeFinishedStore(dir.path(), 0);
    const std::string mnt = quoted(dir.path().string() + ".disk/mnt");
    const SimRun run =
        runOnSmallDisk(dir,
                       "wait 1\n"
                       "invoke GrowRoom TestNewJson GenrateDataInFiles\n"
                       "advance 2\n"
                       "print Canvas/SaveNotice/Panel/Message\n"
                       "press Canvas/MarketBtn\n"
                       "wait 1\n",
                       // The store's shared-memory index is given its room first, as a store open
                       // for a while has it; then the filler takes all the rest.
                       "dd if=/dev/zero of=" + mnt + "/prefs.db-shm bs=32k count=1 2>/dev/null; " +
                           "dd if=/dev/zero of=" + mnt + "/filler bs=4k >/dev/null 2>&1 || true");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(
        run.has("text Canvas/SaveNotice/Panel/Message = Progress can't be saved: the "
                "device is out of storage space."))
        << run.out;
    EXPECT_TRUE(run.has("press Canvas/MarketBtn: clicked")) << run.out;
}

}  // namespace
}  // namespace canopy::e2e
