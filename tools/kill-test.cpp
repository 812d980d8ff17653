// Kills the real canopy-sim at random moments while it sells, plants, saves, harvests and
// changes balances, and checks what each kill left in the data folder: the store passes SQLite's
// integrity check, every JSON file of the game parses, and the grow room's files hold exactly one
// of the rooms the run saved (after the recovery the next start runs) - never a pot twice, never
// one lost from a save that completed.
//
//   canopy-kill-test [--kills N] [--seed S] [--sim PATH] [--content DIR]
//
// It first plays the script once per save point without a kill, to learn each saved room; then
// it runs the whole script N times, each killed after a random delay within the run's length.
// Prints one line per failure and the count at the end; exit status 1 when a kill left damage.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/FileHandler.h"
#include "growroom/ShelfFiles.h"
#include "platform/json.h"
#include "platform/log.h"

namespace fs = std::filesystem;
using namespace canopy;

namespace {

// The play, cut where the grow room is saved. Each part ends with a save (an explicit one, or
// Home). From a store past the tutorial at level 1 with stock for two pots, a sale and water.
const std::vector<std::string> kParts = {
    // A store to play with; the empty room saved.
    "kv set tuotorialComplete 1\nkv set currentLevel 1\nkv set SourDiesel 30\n"
    "kv set DurbanPoison 30\nkv set PlayerRP 20\nkv set TotalPot0 2\nkv set TotalSeads0 2\n"
    "kv set Bottle0 10.0\nscene 2\nwait 1\n"
    "invoke GrowRoom TestNewJson GenrateDataInFiles\n",
    // Into the shop through its door; the first customer served and paid (stock, energy, cash,
    // RP); Home saves.
    "aim Shop/WalkingPoints/Point2\nmove 0 1 3\naim Shop/Door/Panel\nmove 0 1 1.4\n"
    "aim Shop/WaitingSlots/Slot5\nmove 0 1 1.2\nwait 30\n"
    "aim Shop/Customers/Customer_1/Head\nadvance 2\ntap\nadvance 30\n"
    "press Canvas/ShopPanels/OfferPanel/Window/Accept\nwait 3\n"
    "press Canvas/ShopPanels/Accepted/Window/OK\nwait 3\npress Canvas/HomeBtn\nwait 1\n",
    // Back in the game; into the grow room, a pot on place 3 of shelf 0, sown and watered four
    // times.
    "scene 2\nwait 1\n"
    "turn 180 0\nmove 1 0 0.12\nmove 0 1 1.2\naim GrowRoom/Shelf0/Place3\nmove 0 1 0.6\n"
    "aim GrowRoom/Shelf0/Place3\nadvance 2\ntap\nadvance 2\n"
    "press Canvas/PotUI/Window/Content/PotUI/Button\nwait 2\naim GrowRoom/Shelf0/Place3\ntap\n"
    "advance 2\npress Canvas/SeadUI/Window/Content/SeedUI/Button\nwait 5\n"
    "tap\nwait 2\ntap\nwait 2\ntap\nwait 2\ntap\nwait 2\n"
    "invoke GrowRoom TestNewJson GenrateDataInFiles\n",
    // A second pot on place 2.
    "aim GrowRoom/Shelf0/Place2\ntap\nadvance 2\npress Canvas/PotUI/Window/Content/PotUI/Button\n"
    "wait 2\naim GrowRoom/Shelf0/Place2\ntap\nadvance 2\n"
    "press Canvas/SeadUI/Window/Content/SeedUI/Button\nwait 5\n"
    "tap\nwait 2\ntap\nwait 2\ntap\nwait 2\ntap\nwait 2\n"
    "invoke GrowRoom TestNewJson GenrateDataInFiles\n",
    // The first plant watered to ripeness and harvested (grams, energy, RP, harvest statistics);
    // Home saves.
    "wait 20\naim GrowRoom/Shelf0/Place3\n"
    "tap\nwait 32\ntap\nwait 32\ntap\nwait 32\ntap\nwait 2\nwait 150\ntap\nwait 5\n"
    "press Canvas/HomeBtn\nwait 1\n",
};

struct Options {
    int kills = 200;
    unsigned seed = 1;
    std::string sim = CANOPY_SIM_PATH;
    std::string content = CANOPY_CONTENT_DIR;
};

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The shelf files as the next start reads them: recovery first, then each file's text.
using Room = std::map<int, std::string>;
Room roomIn(const fs::path& dir) {
    FileHandler::SetDataFolder(dir);
    shelffiles::recover(4);
    Room room;
    for (int k = 0; k < 4; ++k)
        if (fs::exists(dir / shelffiles::fileName(k)))
            room[k] = slurp(dir / shelffiles::fileName(k));
    return room;
}

// Starts canopy-sim on `script` in `dir`; its output goes to dir + ".out".
pid_t startSim(const Options& o, const fs::path& dir, const std::string& script) {
    const fs::path scriptFile = dir.string() + ".script";
    std::ofstream(scriptFile) << script;
    const std::string out = dir.string() + ".out";
    std::fflush(nullptr);  // or the child writes this process's pending output again
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        execl(o.sim.c_str(), o.sim.c_str(), "--data-dir", dir.c_str(), "--content",
              o.content.c_str(), "--seed", "7", "--scene", "2", "--quiet", "--script",
              scriptFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

constexpr const char* kSavedMark = "KillTestSaved";

std::size_t savesDone(const std::string& out) {
    std::size_t n = 0;
    for (auto at = out.find(std::string("kv ") + kSavedMark); at != std::string::npos;
         at = out.find(std::string("kv ") + kSavedMark, at + 1))
        ++n;
    return n;
}

int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a kill must never leave: a store that fails the integrity check, a JSON file that does
// not parse. Empty when all is sound.
std::vector<std::string> damageIn(const fs::path& dir) {
    std::vector<std::string> damage;
    sqlite3* db = nullptr;
    const std::string store = (dir / "prefs.db").string();
    if (!fs::exists(store)) {
        // Killed before the game made its store: nothing was saved yet.
    } else if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        damage.push_back("store cannot be opened: " + std::string(sqlite3_errmsg(db)));
    } else {
        sqlite3_stmt* check = nullptr;
        std::string verdict = "no verdict";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (verdict != "ok") damage.push_back("store integrity: " + verdict);
    }
    sqlite3_close(db);
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        const bool json = name == "PlantExtractInfo" || name == "notifications.json" ||
                          name.rfind("PotNumber", 0) == 0;
        const bool unfinished = name.find(".tmp") != std::string::npos;
        if (unfinished && name.rfind("PotNumber", 0) == 0)
            damage.push_back(name + " is a write left over after the recovery");
        else if (json && !unfinished && !parseJson(slurp(e.path())))
            damage.push_back(name + " does not parse");
        if (name == "analytics.jsonl") {
            std::istringstream lines(slurp(e.path()));
            std::string line;
            for (int n = 1; std::getline(lines, line); ++n)
                if (!parseJson(line)) damage.push_back(name + " line " + std::to_string(n));
        }
    }
    return damage;
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--kills")
            o.kills = std::stoi(v);
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(v));
        else if (a == "--sim")
            o.sim = v;
        else if (a == "--content")
            o.content = v;
        else
            return false;
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: canopy-kill-test [--kills N] [--seed S] [--sim PATH] [--content DIR]\n");
        return 2;
    }
    log::setSink([](log::Level, std::string_view) {});
    char pattern[] = "/tmp/canopy-kill-XXXXXX";
    if (!mkdtemp(pattern)) return 2;
    const fs::path work = pattern;

    // The rooms of the save points, and how long the whole play takes. Each prefix of the play
    // runs until the driver confirms its last save and is then killed too, so no save of the
    // game's own (its quit) comes after the one the room is learnt from.
    std::vector<Room> saved;
    std::string script;
    double runSeconds = 0;
    for (std::size_t part = 0; part < kParts.size(); ++part) {
        // A line the driver prints (and flushes) once the part's save is done: the room's files
        // are written off the main thread, and a headless frame starts only once they are.
        script += kParts[part] + "advance 1\nkv get " + kSavedMark + std::to_string(part) + "\n";
        const fs::path dir = work / ("reference" + std::to_string(part));
        fs::create_directories(dir);
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = startSim(o, dir, script + "wait 3600\n");
        const std::string out = dir.string() + ".out";
        bool confirmed = false;
        while (!(confirmed = savesDone(slurp(out)) == part + 1)) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // it stopped on its own
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!confirmed) {
            std::fprintf(stderr, "the play stops in part %zu:\n%s\n", part, slurp(out).c_str());
            fs::remove_all(work);
            return 2;
        }
        ::kill(pid, SIGKILL);
        waitFor(pid);
        saved.push_back(roomIn(dir));
    }
    if (saved.back().empty()) {
        std::fprintf(stderr, "the play saved no pots; nothing to check\n");
        fs::remove_all(work);
        return 2;
    }

    std::printf("%zu save points, pots per saved room:", saved.size());
    for (const Room& r : saved) {
        std::size_t pots = 0;
        for (const auto& [k, text] : r) {
            const auto doc = parseJson(text);
            if (doc && (*doc)["Items"].is_array())
                for (const auto& shelf : (*doc)["Items"]) pots += shelf["ShelfPotData"].size();
        }
        std::printf(" %zu", pots);
    }
    std::printf("\n");

    std::mt19937 rng(o.seed);
    int damaged = 0;
    std::map<std::size_t, int> roomsSeen;
    for (int n = 1; n <= o.kills; ++n) {
        const fs::path dir = work / ("kill" + std::to_string(n));
        fs::create_directories(dir);
        const double delay = runSeconds * (static_cast<double>(rng()) / 4294967296.0);
        const pid_t pid = startSim(o, dir, script);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        ::kill(pid, SIGKILL);
        waitFor(pid);

        const Room room = roomIn(dir);  // recovers first, as the next start would
        std::vector<std::string> damage = damageIn(dir);
        // The room of the last save done before the kill, or of the one under way; before the
        // first save there are no files, which is also the first room (empty).
        const std::size_t done = savesDone(slurp(dir.string() + ".out"));
        const std::size_t last = done == 0 ? 0 : done - 1;
        std::size_t which = saved.size();
        for (std::size_t i = last; i <= done && i < saved.size(); ++i)
            if (saved[i] == room) which = i;
        if (which == saved.size()) {
            std::string shelves;
            for (const auto& [k, text] : room) shelves += " " + std::to_string(k);
            damage.push_back("after " + std::to_string(done) + " saves the room (shelves" +
                             shelves + ") is neither the last saved nor the next");
        } else {
            ++roomsSeen[which];
        }
        if (!damage.empty()) {
            ++damaged;
            for (const auto& d : damage)
                std::printf("kill %d after %.3f s: %s\n", n, delay, d.c_str());
            std::printf("kill %d: data folder kept in %s\n", n, dir.c_str());
        } else {
            fs::remove_all(dir);
            fs::remove(dir.string() + ".out");
            fs::remove(dir.string() + ".script");
        }
    }
    std::string seen;
    for (const auto& [i, n] : roomsSeen)
        seen += " " + std::to_string(n) + "x room " + std::to_string(i);
    std::printf("%d kills of canopy-sim (%.2f s each run), %d left damage; rooms found:%s\n",
                o.kills, runSeconds, damaged, seen.c_str());
    if (damaged == 0) fs::remove_all(work);
    return damaged == 0 ? 0 : 1;
}
