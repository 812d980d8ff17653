// The headless driver on a mid-game session: bench/session/mid-game.txt (level 4, a growing pot
// on every shelf place restored from the shelf files beside it, the shop door open, thirty
// minutes of customers), run as `canopy-sim --quiet --seed 11` runs it, in a fresh data folder.
// Reported: the median wall time of a run and the game time it covers, as a ratio to real time
// against the budget of 2,000x ("ratio_to_budget" above 1 is within it); and the same over the
// process's CPU time ("cpu_ratio_to_real_time"), which a machine shared with other work does
// not inflate.
#include <benchmark/benchmark.h>
#include <time.h>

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

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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
    std::vector<double> wall, cpu;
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
        const double c0 = cpuSeconds();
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
        cpu.push_back(cpuSeconds() - c0);
    }
    log::setLevel(log::Level::Info);
    std::filesystem::remove_all(folder);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double ratio = median(wall) > 0 ? gameSeconds / median(wall) : 0;
    const double cpuRatio = median(cpu) > 0 ? gameSeconds / median(cpu) : 0;
    state.counters["game_s"] = gameSeconds;
    state.counters["wall_s"] = median(wall);
    state.counters["cpu_s"] = median(cpu);
    state.counters["ratio_to_real_time"] = ratio;
    state.counters["ratio_to_budget"] = ratio / kBudgetRatio;
    state.counters["cpu_ratio_to_real_time"] = cpuRatio;
}
BENCHMARK(HeadlessSession)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
