// A player who places a pot and sows it, and whose game the system then kills before any save
// point: the next start has the pot and the seed in the room and out of stock, also when the
// kill came before the shelf file was written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/GrowRoomRecords.h"
#include "core/JsonHelper.h"
#include "sim_process.h"

namespace canopy::e2e {
namespace {

namespace fs = std::filesystem;

// Into the grow room from the start, a Basic pot onto place 3 of shelf 0 and a Sour Diesel seed
// into it, from a stock of two each; then a line that says it is done, and idling.
const char* const kPlaceAndSow =
    "kv set tuotorialComplete 1\nkv set currentLevel 1\nkv set TotalPot0 2\n"
    "kv set TotalSeads0 2\nkv set Bottle0 10.0\nscene 2\nwait 1\n"
    "turn 180 0\nmove 1 0 0.12\nmove 0 1 1.2\naim GrowRoom/Shelf0/Place3\nmove 0 1 0.6\n"
    "aim GrowRoom/Shelf0/Place3\nadvance 2\ntap\nadvance 2\n"
    "press Canvas/PotUI/Window/Content/PotUI/Button\nwait 2\naim GrowRoom/Shelf0/Place3\ntap\n"
    "advance 2\npress Canvas/SeadUI/Window/Content/SeedUI/Button\nadvance 1\n"
    "kv get TotalSeads0\nwait 3600\n";

// Runs the driver on `script` and kills it once its output holds `line`. False when the driver
// stopped or never printed it within a minute.
bool killAfter(const DataDir& dir, const std::string& script, const std::string& line) {
    const fs::path base = dir.path().string() + ".run";
    fs::create_directories(base);
    std::ofstream(base / "script.txt") << script;
    const std::string out = (base / "out.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen(out.c_str(), "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(CANOPY_SIM_PATH, CANOPY_SIM_PATH, "--data-dir", dir.path().c_str(), "--content",
              gameContent().c_str(), "--seed", "7", "--scene", "2", "--quiet", "--script",
              (base / "script.txt").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool seen = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(seen = slurp(out).find(line) != std::string::npos) &&
           std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    fs::remove_all(base);
    return seen;
}

// Runs the driver on `script` and kills it right after it prints `line`, before any later frame:
// the script goes on printing the scene tree, which fills the pipe nobody reads any more, so the
// driver is held at that point until the kill. False when it never printed the line.
bool killRightAfter(const DataDir& dir, const std::string& script, const std::string& line) {
    const fs::path base = dir.path().string() + ".run";
    fs::create_directories(base);
    std::string held = script + "\n";
    for (int i = 0; i < 64; ++i) held += "tree\n";
    std::ofstream(base / "script.txt") << held << "wait 3600\n";
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::freopen("/dev/null", "w", stderr);
        execl(CANOPY_SIM_PATH, CANOPY_SIM_PATH, "--data-dir", dir.path().c_str(), "--content",
              gameContent().c_str(), "--seed", "7", "--scene", "2", "--quiet", "--script",
              (base / "script.txt").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string seen;
    char buf[256];
    ssize_t n = 0;
    while (seen.find(line) == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0)
        seen.append(buf, static_cast<size_t>(n));
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    fs::remove_all(base);
    return seen.find(line) != std::string::npos;
}

std::vector<PotData> potsOfShelf0(const fs::path& dir) {
    std::vector<PotData> pots;
    for (const ShelfData& s : JsonHelper::FromJson<ShelfData>(slurp(dir / "PotNumber0")))
        pots.insert(pots.end(), s.ShelfPotData.begin(), s.ShelfPotData.end());
    return pots;
}

TEST(KillRecovery, APotPlacedAndSownThenKilledIsInTheRoomAtTheNextStart) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    for (const bool fileWritten : {true, false}) {
        SCOPED_TRACE(fileWritten ? "the shelf file written" : "killed before the shelf file");
        DataDir dir(fileWritten ? "written" : "cut");
        ASSERT_TRUE(killAfter(dir, kPlaceAndSow, "kv TotalSeads0 = 1"));
        // No save point was reached: the shelf file is the commit's, or missing when the kill
        // came before its write.
        if (!fileWritten) fs::remove(dir.path() / "PotNumber0");

        // The next start: the stock as paid, and the pot with its seed in the room (a save of
        // the restored room writes it again).
        const SimRun run = runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2", "--quiet"}),
                                  "wait 1\nkv get TotalPot0\nkv get TotalSeads0\n"
                                  "invoke GrowRoom TestNewJson GenrateDataInFiles\nadvance 1\n");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_TRUE(run.has("kv TotalPot0 = 1")) << run.out;
        EXPECT_TRUE(run.has("kv TotalSeads0 = 1")) << run.out;
        const std::vector<PotData> pots = potsOfShelf0(dir.path());
        ASSERT_EQ(pots.size(), 1u);
        EXPECT_EQ(pots[0].PotType, 0);
        EXPECT_EQ(pots[0].PositionNumber, 3);
        EXPECT_EQ(pots[0].SeedType, 0);
    }
}

// A ripe plant of strain 0 in a pot of `type` on place 3 of shelf 0, from the start pose: the pot
// placed from its card, sown and given the eight pours strain 0 asks for, each once its bar has
// room, then left to ripen.
std::string ripePlant(int type) {
    const std::string t = std::to_string(type);
    const std::string card = type == 0 ? "PotUI" : "PotUI" + t;
    return "kv set tuotorialComplete 1\nkv set currentLevel 1\n"
           "kv set TotalPot" +
           t +
           " 1\nkv set TotalSeads0 1\nkv set Bottle0 10.0\nscene 2\n"
           "wait 1\nturn 180 0\nmove 1 0 0.12\nmove 0 1 1.2\naim GrowRoom/Shelf0/Place3\n"
           "move 0 1 0.6\naim GrowRoom/Shelf0/Place3\nadvance 2\ntap\nadvance 2\n"
           "press Canvas/PotUI/Window/Content/" +
           card +
           "/Button\nwait 2\n"
           "aim GrowRoom/Shelf0/Place3\ntap\nadvance 2\n"
           "press Canvas/SeadUI/Window/Content/SeedUI/Button\nwait 5\n"
           "tap\nwait 2\ntap\nwait 2\ntap\nwait 2\ntap\nwait 40\n"
           "aim GrowRoom/Shelf0/Place3\ntap\nwait 32\ntap\nwait 32\ntap\nwait 32\ntap\nwait 152\n";
}

// The harvest of that plant, killed at each moment of it: on the flight to the pot, right after
// the cut, while the cut plant is cleared away, and once it is gone. The next start holds the
// harvest whole or not at all: the ripe plant and nothing credited, or the count, the grams and the
// reputation in with the room after the cut: a Basic pot (one harvest) used up and its place empty,
// a Steal pot (three) replaced by a fresh empty one.
TEST(KillRecovery, AHarvestKilledAtAnyMomentRestartsWholeOrNotAtAll) {
    if (!gameScenesExist()) GTEST_SKIP() << "no game content";
    for (const int type : {0, 2})
        for (const int frames : {20, 62, 66, 80, 125, 140, 200}) {
            SCOPED_TRACE("pot type " + std::to_string(type) + ", killed " + std::to_string(frames) +
                         " frames after the tap");
            DataDir dir("harvest" + std::to_string(type) + "-" + std::to_string(frames));
            ASSERT_TRUE(killRightAfter(dir,
                                       ripePlant(type) + "tap\nadvance " + std::to_string(frames) +
                                           "\nkv get plantsExtracted",
                                       "kv plantsExtracted"));
            const SimRun run =
                runSim(dir, baseArgs(dir, gameContent(), {"--scene", "2", "--quiet"}),
                       "wait 1\nkv get plantsExtracted\nkv get SourDiesel\n"
                       "kv get totalWeedExtract\nkv get PlayerRP\n"
                       "kv get TotalPot" +
                           std::to_string(type) +
                           "\n"
                           "invoke GrowRoom TestNewJson GenrateDataInFiles\nadvance 1\n");
            ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
            const std::vector<PotData> pots = potsOfShelf0(dir.path());
            const std::string shelf = slurp(dir.path() / "PotNumber0");
            EXPECT_TRUE(run.has("kv TotalPot" + std::to_string(type) + " = 0")) << run.out;
            if (run.has("kv plantsExtracted = 1")) {
                EXPECT_TRUE(run.has("kv SourDiesel = 10")) << run.out;
                EXPECT_TRUE(run.has("kv totalWeedExtract = 10")) << run.out;
                EXPECT_TRUE(run.has("kv PlayerRP = 10")) << run.out;
                if (type == 0) {
                    EXPECT_TRUE(pots.empty()) << shelf;
                } else {
                    ASSERT_EQ(pots.size(), 1u) << shelf;
                    EXPECT_EQ(pots[0].PotType, type);
                    EXPECT_EQ(pots[0].PositionNumber, 3);
                    EXPECT_EQ(pots[0].SeedType, -1);
                    EXPECT_EQ(pots[0].plantHarvestFromPot, 1);
                }
            } else {
                EXPECT_TRUE(run.has("kv plantsExtracted missing")) << run.out;
                EXPECT_TRUE(run.has("kv SourDiesel missing")) << run.out;
                EXPECT_TRUE(run.has("kv PlayerRP = 0")) << run.out;
                ASSERT_EQ(pots.size(), 1u) << shelf;
                EXPECT_EQ(pots[0].PotType, type);
                EXPECT_EQ(pots[0].PositionNumber, 3);
                EXPECT_EQ(pots[0].SeedType, 0);
                EXPECT_EQ(pots[0].plantHarvestFromPot, 0);
            }
        }
}

}  // namespace
}  // namespace canopy::e2e
