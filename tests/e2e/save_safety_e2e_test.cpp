// The saved game under damage, through canopy-sim from data folders left the way a failed copy,
// a backup tool, a full disk or a crash leaves them: nothing of the player's is deleted on a
// guess, every shelf is saved whether it shows or not, a failing save is told on the HUD, and a
// very deep document is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/GrowRoomRecords.h"
#include "core/JsonHelper.h"
#include "growroom/GrowthMath.h"
#include "platform/folder_lock.h"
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

std::vector<ShelfData> shelvesOf(const std::string& text) {
    return JsonHelper::FromJson<ShelfData>(text);
}

std::vector<ShelfData> shelvesIn(const fs::path& file) {
    return shelvesOf(slurp(file));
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

// Files nested 100 000 deep are refused as unreadable (kept aside as ".bad-1"), and the game plays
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
    EXPECT_EQ(slurp(dir.path() / "PlantExtractInfo.bad-1"), deep);
    EXPECT_EQ(slurp(dir.path() / "PotNumber0.bad-1"), deep);
}

// Every file of the folder with its content.
std::map<std::string, std::string> folderContent(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = slurp(e);
    return out;
}

// A second game on a folder another process holds says so, ends with "could not start" and
// leaves the folder as it was: no store opened, no file made, the room not saved over. Once the
// holder is gone the game plays there again.
TEST(SaveSafety, ASecondGameOnAHeldFolderWritesNothing) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    DataDir dir;
    writeFinishedStore(dir.path(), 0);
    writeFile(dir.path() / "PotNumber0", shelfFile(0));
    const std::string script = "wait 1\npress Canvas/HomeBtn\nwait 1\n";
    {
        const DataFolderLock holder = DataFolderLock::take(dir.path());
        ASSERT_TRUE(holder.held()) << holder.reason();
        const auto before = folderContent(dir.path());
        const SimRun refused = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}), script);
        EXPECT_EQ(refused.exitCode, 3) << refused.out << refused.err;
        EXPECT_TRUE(
            refused.has("ERROR the game could not start: another copy of the game is "
                        "already running on the data folder $DATA\n"))
            << refused.out;
        EXPECT_EQ(folderContent(dir.path()), before);
    }
    const SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}), script);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// The notice's text as the driver prints it.
std::string keptAsideNotice(const SimRun& run) {
    const std::string head = "text Canvas/KeptAsideNotice/Panel/Message = ";
    const auto at = run.out.find(head);
    if (at == std::string::npos) return {};
    const auto end = run.out.find('\n', at);
    return run.out.substr(at + head.size(), end - at - head.size());
}

constexpr const char* kLookAtTheNotice =
    "wait 1\n"
    "expect active Canvas/KeptAsideNotice/Panel true\n"
    "print Canvas/KeptAsideNotice/Panel/Message\n"
    "press Canvas/HomeBtn\n"
    "wait 1\n";

// Each unreadable shelf file is kept in a numbered copy of its own, never over an earlier one,
// and the HUD tells the player once which copy was kept and where; the next start, with nothing
// new kept aside, shows no notice. Each start meets a store of an older version, which holds no
// committed copy of the room (a file the store did commit is written back from it instead).
TEST(SaveSafety, EveryUnreadableShelfFileIsKeptAndTheNoticeSaysWhere) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    DataDir dir;
    const std::string broken[] = {"{\"Items\":[{\"ShelfID\":0,", "not json at all"};
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
            fs::remove(dir.path() / name);
        writeFinishedStore(dir.path(), 0);
        writeFile(dir.path() / "PotNumber0", broken[n - 1]);
        const SimRun run =
            runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}), kLookAtTheNotice);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::string notice = keptAsideNotice(run);
        EXPECT_NE(notice.find("PotNumber0.bad-" + std::to_string(n) + " in " + dir.path().string()),
                  std::string::npos)
            << notice;
        EXPECT_NE(notice.find("set aside, not deleted"), std::string::npos) << notice;
    }
    EXPECT_EQ(slurp(dir.path() / "PotNumber0.bad-1"), broken[0]);
    EXPECT_EQ(slurp(dir.path() / "PotNumber0.bad-2"), broken[1]);

    const SimRun quiet = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}),
                                "wait 1\nexpect active Canvas/KeptAsideNotice/Panel false\n");
    EXPECT_EQ(quiet.exitCode, 0) << quiet.out;
}

// A pot on a place the shelf does not have is not restored, and the next save writes the room
// without it: the file as it was is kept in a copy first, and the player is told.
TEST(SaveSafety, APotThatCannotBePlacedIsKeptInACopy) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    DataDir dir;
    writeFinishedStore(dir.path(), 0);
    std::vector<ShelfData> shelves = shelvesOf(shelfFile(0));
    PotData stray = shelves[0].ShelfPotData[0];
    stray.PositionNumber = 99;
    shelves[0].ShelfPotData.push_back(stray);
    const std::string original = JsonHelper::ToJson(shelves);
    writeFile(dir.path() / "PotNumber0", original);

    const SimRun run =
        runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2"}), kLookAtTheNotice);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(slurp(dir.path() / "PotNumber0.bad-1"), original);
    const auto saved = shelvesIn(dir.path() / "PotNumber0");
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved[0].ShelfPotData.size(), 1u);
    EXPECT_EQ(saved[0].ShelfPotData[0].PositionNumber, 2);
    EXPECT_NE(keptAsideNotice(run).find("PotNumber0.bad-1"), std::string::npos) << run.out;
}

// An unreadable store is moved aside and the game starts anew, and the player hears of it on the
// first screen that has the notice, once: the menu tells it, the gameplay scene after it does not.
TEST(SaveSafety, AnUnreadableStoreIsToldOnceOnTheFirstScreen) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    DataDir dir;
    writeFile(dir.path() / "prefs.db",
              std::string("SQLite format 3\0", 16) + std::string(4000, 'x'));
    const SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "1"}),
                              "wait 1\n"
                              "expect active MenuCanvas/KeptAsideNotice/Panel true\n"
                              "print MenuCanvas/KeptAsideNotice/Panel/Message\n"
                              "scene 2\n"
                              "wait 1\n"
                              "expect active Canvas/KeptAsideNotice/Panel false\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(
        run.has("text MenuCanvas/KeptAsideNotice/Panel/Message = Part of your saved game "
                "couldn't be read, so it was set aside, not deleted: "
                "prefs.db.unreadable-1 in " +
                dir.path().string() + "\n"))
        << run.out;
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

// A data folder that cannot be written: the game does not start (nothing it does would last)
// and says why in one line.
TEST(SaveSafety, AReadOnlyDataFolderIsRefusedWithTheReason) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    if (!namespacesWork()) GTEST_SKIP() << "no user namespaces here for a file system of its own";
    DataDir dir;
    writeFinishedStore(dir.path(), 0);
    const std::string mnt = quoted(dir.path().string() + ".disk/mnt");
    const SimRun run = runOnSmallDisk(dir, "wait 1\n", "mount -o remount,ro " + mnt);
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    EXPECT_TRUE(
        run.has("ERROR the game could not start: the data folder $DATA cannot be written\n"))
        << run.out;
}

}  // namespace
}  // namespace canopy::e2e
