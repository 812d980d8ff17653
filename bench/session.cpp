// The headless driver on a mid-game session, as `canopy-sim --quiet --seed 11` runs it. Before
// each run, untimed, bench/session/sow.txt is played into a fresh data folder: level 4, the shop
// door open, sixteen pots placed, sown and watered by hand and saved by Home. The timed run is
// bench/session/mid-game.txt over that folder: back after time away (the catch-up restores every
// pot), a pour on each, two customers served at the counter, thirty minutes in all.
// Reported: the median wall time of a run and the game time it covers as a ratio to real time
// against the budget of 10,000x ("ratio_to_budget" above 1 is within it); the same over the
// process's CPU time ("cpu_ratio_to_real_time"), which a machine shared with other work inflates
// less; the pots in the room and the customers served, so a session that does less shows.
// HeadlessSessionProcesses/N runs the same session in one canopy-sim process alone and then in N
// at once, each over its own sown folder: "scaling" is the one's wall time over the N's (1 is
// perfect, the budget 0.9).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_host.h"
#include "game/script_runner.h"
#include "growroom/ShelfPot.h"
#include "platform/kv_store.h"
#include "platform/log.h"

using namespace canopy;

namespace {

constexpr double kBudgetRatio = 10000.0;
constexpr double kScalingBudget = 0.9;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const std::filesystem::path kSessionDir =
    std::filesystem::path(CANOPY_SOURCE_DIR) / "bench/session";

std::string slurp(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Played {
    double gameSeconds = 0;
    int pots = 0;
    int served = 0;
};

// One run of the driver over `folder`, as canopy-sim runs a script.
Played play(const std::filesystem::path& folder, const std::string& script) {
    GameHostOptions options;
    options.dataDir = folder;
    options.contentDir = CANOPY_CONTENT_DIR;
    options.seed = 11;
    options.headless = true;
    std::ostringstream out;
    Played played;
    GameHost host(options);
    sim::RunnerOptions runOptions;
    runOptions.quiet = true;
    sim::ScriptRunner runner(host, out, runOptions);
    std::istringstream in(script);
    if (host.start()) {
        runner.runScript(in);
        runner.finish();
        played.pots = static_cast<int>(host.engine().findObjectsOfType<ShelfPot>(true).size());
        played.served = kvStore().getInt("totalCustomerServed", 0);
    }
    host.shutdown();
    played.gameSeconds = host.engine().clock().time();
    return played;
}

void HeadlessSession(benchmark::State& state) {
    const std::string sow = slurp(kSessionDir / "sow.txt");
    const std::string script = slurp(kSessionDir / "mid-game.txt");
    if (sow.empty() || script.empty()) {
        state.SkipWithError("bench/session/sow.txt or mid-game.txt is missing");
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / "canopy-bench-session";
    std::vector<double> wall, cpu;
    Played session;
    log::setLevel(log::Level::Off);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        play(folder, sow);
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpuSeconds();
        session = play(folder, script);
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
    const double ratio = median(wall) > 0 ? session.gameSeconds / median(wall) : 0;
    const double cpuRatio = median(cpu) > 0 ? session.gameSeconds / median(cpu) : 0;
    state.counters["game_s"] = session.gameSeconds;
    state.counters["pots"] = session.pots;
    state.counters["served"] = session.served;
    state.counters["wall_s"] = median(wall);
    state.counters["cpu_s"] = median(cpu);
    state.counters["ratio_to_real_time"] = ratio;
    state.counters["ratio_to_budget"] = ratio / kBudgetRatio;
    state.counters["cpu_ratio_to_real_time"] = cpuRatio;
}
BENCHMARK(HeadlessSession)->Iterations(5)->Unit(benchmark::kMillisecond);

// Wall seconds for `folders.size()` drivers playing the session at once, one in each folder.
double playAtOnce(const std::vector<std::filesystem::path>& folders) {
    const std::string script = (kSessionDir / "mid-game.txt").string();
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (const auto& folder : folders) {
        std::vector<std::string> args = {
            CANOPY_SIM_PATH, "--data-dir", folder.string(), "--content", CANOPY_CONTENT_DIR,
            "--seed",        "11",         "--quiet",       "--script",  script};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
            children.push_back(pid);
        posix_spawn_file_actions_destroy(&actions);
    }
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void HeadlessSessionProcesses(benchmark::State& state) {
    const std::string sow = slurp(kSessionDir / "sow.txt");
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto root = std::filesystem::temp_directory_path() / "canopy-bench-processes";
    std::vector<double> alone, together;
    log::setLevel(log::Level::Off);
    for (auto _ : state) {
        std::vector<std::filesystem::path> folders;
        for (std::size_t i = 0; i <= n; ++i) {
            folders.push_back(root / std::to_string(i));
            std::filesystem::remove_all(folders.back());
            std::filesystem::create_directories(folders.back());
            play(folders.back(), sow);
        }
        alone.push_back(playAtOnce({folders[0]}));
        together.push_back(playAtOnce({folders.begin() + 1, folders.end()}));
    }
    log::setLevel(log::Level::Info);
    std::filesystem::remove_all(root);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double scaling = median(together) > 0 ? median(alone) / median(together) : 0;
    state.counters["processes"] = static_cast<double>(n);
    state.counters["alone_s"] = median(alone);
    state.counters["together_s"] = median(together);
    state.counters["scaling"] = scaling;
    state.counters["ratio_to_budget"] = scaling / kScalingBudget;
}
BENCHMARK(HeadlessSessionProcesses)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
