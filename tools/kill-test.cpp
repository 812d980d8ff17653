// Kills the real canopy-sim at random moments while it sells, plants, saves, harvests and
// changes balances, and checks what each kill left in the data folder, after the recovery the
// next start runs: the store passes SQLite's integrity check, every JSON file of the game parses,
// and the store and the room agree. Every pot and seed the play was given is in stock, in the
// room or used up (a pot after its last harvest, a seed by its harvest), never lost and never
// twice; every harvest is credited once (its grams and its statistics) and its plant is gone.
//
//   canopy-kill-test [--kills N] [--seed S] [--sim PATH] [--content DIR]
//
// It first plays the script once without a kill, to learn how long it takes and what it leaves;
// then it runs the whole script N times, each killed after a random delay within the run's
// length. Prints one line per failure and the counts at the end; exit status 1 when a kill left
// damage.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "core/GrowRoomRecords.h"
#include "core/PlantExtractInfo.h"
#include "growroom/ShelfFiles.h"
#include "platform/json.h"
#include "platform/kv_store.h"
#include "platform/log.h"

namespace fs = std::filesystem;
using namespace canopy;

namespace {

// What the play is given: Basic pots and Sour Diesel seeds (the only ones it uses). The ledger
// below holds them against the stock and the room.
constexpr int kPotsGiven = 2;
constexpr int kSeedsGiven = 2;
constexpr const char* kGivenMark = "KillTestGiven";

// The play, cut where the grow room is saved. Each part ends with a save (an explicit one, or
// Home). From a store past the tutorial at level 1 with stock for two pots, a sale and water.
const std::vector<std::string> kParts = {
    // A store to play with; the empty room saved.
    "kv set tuotorialComplete 1\nkv set currentLevel 1\nkv set SourDiesel 30\n"
    "kv set DurbanPoison 30\nkv set PlayerRP 20\nkv set TotalPot0 " +
        std::to_string(kPotsGiven) + "\nkv set TotalSeads0 " + std::to_string(kSeedsGiven) +
        "\nkv set Bottle0 10.0\nkv set " + kGivenMark +
        " 1\nscene 2\nwait 1\n"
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

// The shelf files as the next start reads them: recovery first (from the store the kill left),
// then each file's text.
using Room = std::map<int, std::string>;
Room roomIn(const fs::path& dir) {
    FileHandler::SetDataFolder(dir);
    if (fs::exists(dir / "prefs.db")) setKvStore(KeyValueStore::open(dir / "prefs.db"));
    shelffiles::recover(4);
    Room room;
    for (int k = 0; k < 4; ++k)
        if (fs::exists(dir / shelffiles::fileName(k)))
            room[k] = slurp(dir / shelffiles::fileName(k));
    return room;
}

// The pots of a room's files.
std::vector<PotData> potsOf(const Room& room) {
    std::vector<PotData> pots;
    for (const auto& [k, text] : room)
        if (auto shelves = JsonHelper::TryFromJson<ShelfData>(text))
            for (const ShelfData& s : *shelves)
                pots.insert(pots.end(), s.ShelfPotData.begin(), s.ShelfPotData.end());
    return pots;
}

// Harvests a Basic pot gives before it is used up, from the pot's template.
int sessionsOfBasicPot(const Options& o) {
    const auto doc = parseJson(slurp(fs::path(o.content) / "templates" / "Basic.json"));
    if (doc && (*doc)["components"].is_array())
        for (const auto& c : (*doc)["components"])
            if (c.is_object() && c.contains("PotGrowingSession"))
                return c["PotGrowingSession"].get<int>();
    return 1;
}

// What the store and the room hold after a kill (with the store installed by roomIn).
struct Ledger {
    bool given = false;  // the play's stock was set before the kill
    int potsInStock = 0, seedsInStock = 0;
    int pots = 0, sown = 0, harvestsOfPots = 0;  // in the room
    int harvests = 0;                            // credited, by the harvest statistics
    int gramsCredited = 0;
};

Ledger ledgerOf(const Room& room) {
    Ledger l;
    KeyValueStore& store = kvStore();
    l.given = store.getInt(kGivenMark, 0) == 1;
    l.potsInStock = store.getInt("TotalPot0", 0);
    l.seedsInStock = store.getInt("TotalSeads0", 0);
    l.gramsCredited = store.getInt("totalWeedExtract", 0);
    for (const PotData& d : potsOf(room)) {
        if (d.PotType == 0) {
            ++l.pots;
            l.harvestsOfPots += d.plantHarvestFromPot;
        }
        if (d.SeedType == 0) ++l.sown;
    }
    const auto stats = FileHandler::ReadListFromJSON<PlantExtractInfo>("PlantExtractInfo");
    if (!stats.empty()) l.harvests = static_cast<int>(stats[0].NumberOfPlantsCut);
    return l;
}

// The broken rules of a ledger; `gramsPerHarvest` as the play without a kill credited.
std::vector<std::string> ledgerFaults(const Ledger& l, int sessions, int gramsPerHarvest) {
    std::vector<std::string> faults;
    if (!l.given) return faults;
    auto say = [&](const std::string& what, int have, int given) {
        faults.push_back(what + (have < given ? " lost" : " duplicated") + ": " +
                         std::to_string(have) + " accounted for of " + std::to_string(given));
    };
    // A pot is used up by its last harvest: the harvests not on a pot in the room.
    const int usedHarvests = l.harvests - l.harvestsOfPots;
    const int usedUp = usedHarvests > 0 ? usedHarvests / sessions : 0;
    const int pots = l.potsInStock + l.pots + usedUp;
    if (pots != kPotsGiven || usedHarvests < 0 || usedHarvests % sessions != 0)
        say("pot (stock " + std::to_string(l.potsInStock) + ", room " + std::to_string(l.pots) +
                ", used up " + std::to_string(usedUp) + ")",
            pots, kPotsGiven);
    const int seeds = l.seedsInStock + l.sown + l.harvests;
    if (seeds != kSeedsGiven)
        say("seed (stock " + std::to_string(l.seedsInStock) + ", sown " + std::to_string(l.sown) +
                ", harvested " + std::to_string(l.harvests) + ")",
            seeds, kSeedsGiven);
    if (l.gramsCredited != gramsPerHarvest * l.harvests)
        faults.push_back("harvest credited " + std::to_string(l.gramsCredited) + " g for " +
                         std::to_string(l.harvests) + " harvests of " +
                         std::to_string(gramsPerHarvest) + " g");
    return faults;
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

// What a kill must never leave in the store: one that fails the integrity check. Before the
// recovery, which would move an unreadable store aside. Empty when all is sound.
std::vector<std::string> storeDamageIn(const fs::path& dir) {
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
    return damage;
}

// What a kill must never leave in the files, after the recovery: a JSON file that does not parse,
// a shelf file's write left over.
std::vector<std::string> fileDamageIn(const fs::path& dir) {
    std::vector<std::string> damage;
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

    // How long the whole play takes and what it leaves, played once without a kill: it runs
    // until the driver confirms its last save and is then killed, so no save of the game's own
    // (its quit) comes after.
    std::string script;
    for (std::size_t part = 0; part < kParts.size(); ++part)
        // A line the driver prints (and flushes) once the part's save is done: the room's files
        // are written off the main thread, and a headless frame starts only once they are.
        script += kParts[part] + "advance 1\nkv get " + kSavedMark + std::to_string(part) + "\n";
    const int sessions = std::max(1, sessionsOfBasicPot(o));
    int gramsPerHarvest = 0;
    double runSeconds = 0;
    {
        const fs::path dir = work / "reference";
        fs::create_directories(dir);
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = startSim(o, dir, script + "wait 3600\n");
        const std::string out = dir.string() + ".out";
        bool confirmed = false;
        while (!(confirmed = savesDone(slurp(out)) == kParts.size())) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // it stopped on its own
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ::kill(pid, SIGKILL);
        waitFor(pid);
        if (!confirmed) {
            std::fprintf(stderr, "the play stops after %zu saves:\n%s\n", savesDone(slurp(out)),
                         slurp(out).c_str());
            fs::remove_all(work);
            return 2;
        }
        const Room room = roomIn(dir);
        const Ledger l = ledgerOf(room);
        setKvStore(nullptr);
        if (!l.given || l.harvests < 1 || l.pots < 1 || l.gramsCredited % l.harvests != 0) {
            std::fprintf(stderr, "the play harvested %d times and left %d pots; nothing to check\n",
                         l.harvests, l.pots);
            fs::remove_all(work);
            return 2;
        }
        gramsPerHarvest = l.gramsCredited / l.harvests;
        if (const auto faults = ledgerFaults(l, sessions, gramsPerHarvest); !faults.empty()) {
            for (const auto& f : faults)
                std::fprintf(stderr, "the play without a kill: %s\n", f.c_str());
            fs::remove_all(work);
            return 2;
        }
        std::printf("the play: %.2f s, %d harvest(s) of %d g, %d pot(s) left in the room\n",
                    runSeconds, l.harvests, gramsPerHarvest, l.pots);
    }

    std::mt19937 rng(o.seed);
    int damaged = 0;
    std::map<std::string, int> statesSeen;
    for (int n = 1; n <= o.kills; ++n) {
        const fs::path dir = work / ("kill" + std::to_string(n));
        fs::create_directories(dir);
        const double delay = runSeconds * (static_cast<double>(rng()) / 4294967296.0);
        const pid_t pid = startSim(o, dir, script);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        ::kill(pid, SIGKILL);
        waitFor(pid);

        std::vector<std::string> damage = storeDamageIn(dir);
        const Room room = roomIn(dir);  // recovers first, as the next start would
        const Ledger l = ledgerOf(room);
        setKvStore(nullptr);
        for (auto& d : fileDamageIn(dir)) damage.push_back(std::move(d));
        for (auto& f : ledgerFaults(l, sessions, gramsPerHarvest)) damage.push_back(std::move(f));
        if (l.given)
            ++statesSeen[std::to_string(l.pots) + " pot(s), " + std::to_string(l.sown) + " sown, " +
                         std::to_string(l.harvests) + " harvested"];
        else
            ++statesSeen["before the stock was given"];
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
    for (const auto& [state, n] : statesSeen) seen += "\n  " + std::to_string(n) + "x " + state;
    std::printf("%d kills of canopy-sim (%.2f s each run), %d left damage; found:%s\n", o.kills,
                runSeconds, damaged, seen.c_str());
    if (damaged == 0) fs::remove_all(work);
    return damaged == 0 ? 0 : 1;
}
