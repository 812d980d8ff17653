// The desktop client's frame times in the two heaviest scenes, under the X display the run
// gets (Xvfb in CI): the grow room with a growing plant on every place of its four shelves and
// the shop at its most crowded. Each plays a script in the real window with --frame-stats and
// reports p50, p95, p99 and the longest frame, with p95 as a ratio to a 60 Hz frame (16.67 ms).
// For the budget run: taskset -c 0,1 env LP_NUM_THREADS=2 bench_render_frames
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/GameController.h"
#include "game/game_host.h"
#include "growroom/GrowRoomStore.h"
#include "growroom/RoomSelection.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/kv_store.h"
#include "ui/UIManager.h"

using namespace canopy;

namespace {

namespace fs = std::filesystem;
constexpr double kBudgetMs = 1000.0 / 60.0;

fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("canopy-bench-render-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A stored game past the tutorial with a pot of every kind in turn on each place, sown with
// the strains in turn, watered and grown to stages from just sown to nearly ripe, saved to
// the shelf files the client restores.
bool stageFullRoom(const fs::path& data) {
    GameHostOptions options;
    options.dataDir = data;
    options.contentDir = CANOPY_CONTENT_DIR;
    options.scene = 2;
    GameHost host(options);
    if (!host.start()) return false;
    kvStore().setInt("tuotorialComplete", 1);
    kvStore().setInt("currentLevel", 4);
    host.frame(GameHost::kHeadlessDelta);
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    GrowRoomStore* store = GrowRoomStore::Instance();
    if (!gm || !ui || !store) return false;
    const int strains = static_cast<int>(gm->BMItems1.size());
    int pots = 0;
    for (auto& shelf : gm->shelfs)
        for (size_t i = 0; i < shelf.shelfPositions.size(); ++i) {
            auto* place = static_cast<ShelfEvent*>(shelf.shelfPositions[i].get());
            if (!place || place->pot()) continue;
            place->ShowPot(static_cast<int>(i % 4), false, false);
            ShelfPot* pot = place->pot();
            if (!pot) continue;
            grow::PotSelection::of(*ui).seedinPot = Ref<GameObject>(&pot->gameObject());
            grow::ThrowSeed(*ui, strains > 0 ? pots % strains : 0, 0, false);
            pot->setWaterLevel(1);
            pot->setDisplayedWater(1);
            pot->bottleAddedinPot = 1;
            pot->startGrowth();
            ++pots;
            const float stages[4] = {95, 70, 40, 10};
            pot->setAllBlendShapes(stages[(pots + static_cast<int>(i)) % 4]);
        }
    for (int f = 0; f < 600; ++f) host.frame(GameHost::kHeadlessDelta);
    store->GenerateDataInFiles();
    host.shutdown();
    return pots == 16;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// User plus system seconds of every child process waited for so far.
double childCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Plays `script` in the client on `data` and reads its statistics line into name -> value,
// with the client's CPU time for the whole run as "cpu-s" (on a shared machine it varies less
// from run to run than the frame times do).
std::map<std::string, double> play(const fs::path& data, const fs::path& script) {
    const fs::path stats = data / "frame-stats.txt";
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + quoted(CANOPY_DESKTOP_PATH) +
                            " --data-dir " + quoted(data.string()) + " --seed 3 --script " +
                            quoted(script.string()) + " --frame-stats " + quoted(stats.string()) +
                            " > " + quoted((data / "out.txt").string()) + " 2>&1";
    std::map<std::string, double> values;
    const double cpuBefore = childCpuSeconds();
    if (std::system(cmd.c_str()) != 0) return values;
    values["cpu-s"] = childCpuSeconds() - cpuBefore;
    std::ifstream in(stats);
    std::string word;
    while (in >> word) {
        double v = 0;
        if (in >> v)
            values[word] = v;
        else
            in.clear();  // a unit ("ms"): the word that failed to read as a number is a key
    }
    return values;
}

void report(benchmark::State& state, const std::map<std::string, double>& v) {
    if (!v.count("p95")) {
        state.SkipWithError("the client did not finish the script (is there a DISPLAY?)");
        return;
    }
    for (const char* k :
         {"frames", "p50", "p95", "p99", "max", "draws", "instances", "states", "shadow-redraws",
          "ui-commands", "ui-vertices", "hud-pictured", "scale", "cpu-s"})
        if (auto it = v.find(k); it != v.end()) state.counters[k] = it->second;
    state.counters["p95_ratio_to_16.67ms"] = v.at("p95") / kBudgetMs;
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

void GrowRoomFourFullShelves(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    const fs::path data = freshFolder("grow");
    if (!stageFullRoom(data)) {
        state.SkipWithError("could not stage the full grow room");
        return;
    }
    std::map<std::string, double> v;
    for (auto _ : state) v = play(data, fs::path(CANOPY_BENCH_DIR) / "render" / "growroom.txt");
    report(state, v);
}
BENCHMARK(GrowRoomFourFullShelves)->Iterations(1)->Unit(benchmark::kSecond);

void ShopMostCustomers(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    const fs::path data = freshFolder("shop");
    std::map<std::string, double> v;
    for (auto _ : state) v = play(data, fs::path(CANOPY_BENCH_DIR) / "render" / "shop.txt");
    report(state, v);
}
BENCHMARK(ShopMostCustomers)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
