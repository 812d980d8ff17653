// The headless driver on a mid-game session: bench/session/mid-game.txt (level 4, a growing pot
// on every shelf place restored from the shelf files beside it, the shop door open, thirty
// minutes of customers), run as `canopy-sim --quiet --seed 11` runs it, in a fresh data folder.
// Reported: the median wall time of a run and the game time it covers, as a ratio to real time
// against the budget of 2,000x ("ratio_to_budget" above 1 is within it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/game_host.h"
#include "common/script_runner.h"
#include "platform/log.h"

using namespace canopy;

namespace {

constexpr double kBudgetRatio = 2000.0;

const std::filesystem::path kSessionDir =
    std::filesystem::path(CANOPY_SOURCE_DIR) / "bench/session";

void HeadlessSession(benchmark::State& state) {
    std::ifstream file(kSessionDir / "mid-game.txt");
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    if (script.empty()) {
        state.SkipWithError("bench/session/mid-game.txt is missing");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "canopy-bench-session";
    std::vector<double> wall;
    double gameSeconds = 0;
    log::setLevel(log::Level::Off);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(kSessionDir))
            if (entry.path().filename().string().rfind("PotNumber", 0) == 0)
                std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
        GameHostOptions options;
        options.dataDir = folder;
        options.contentDir = CANOPY_CONTENT_DIR;
        options.seed = 11;
        options.headless = true;
        std::ostringstream out;
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        {
            GameHost host(options);
            sim::RunnerOptions runOptions;
            runOptions.quiet = true;
            sim::ScriptRunner runner(host, out, runOptions);
            std::istringstream in(script);
            if (host.start()) {
                runner.runScript(in);
                runner.finish();
            }
            host.shutdown();
            gameSeconds = host.engine().clock().time();
        }
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    log::setLevel(log::Level::Info);
    std::filesystem::remove_all(folder);
    std::sort(wall.begin(), wall.end());
    const double median = wall.empty() ? 0 : wall[wall.size() / 2];
    const double ratio = median > 0 ? gameSeconds / median : 0;
    state.counters["game_s"] = gameSeconds;
    state.counters["wall_s"] = median;
    state.counters["ratio_to_real_time"] = ratio;
    state.counters["ratio_to_budget"] = ratio / kBudgetRatio;
}
BENCHMARK(HeadlessSession)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
