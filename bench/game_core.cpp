// The game core's costs against a 60 Hz frame (16.67 ms): one idle frame of the gameplay scene,
// one key-value write, one save of the harvest statistics. Each benchmark reports its median
// and "frame_share" = median / 16.67 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileHandler.h"
#include "core/PlantExtractInfo.h"
#include "game/ads_answers.h"
#include "game/game_composition.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/platform_components.h"
#include "platform/scene_file.h"

namespace {

using namespace canopy;

constexpr double kFrameSeconds = 1.0 / 60.0;

std::filesystem::path benchFolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("canopy-bench-") + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Time per iteration as a share of the frame: elapsed / (iterations x frame).
void reportFrameShare(benchmark::State& state) {
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GameplayIdleFrame(benchmark::State& state) {
    const auto dir = benchFolder("frame");
    setKvStore(KeyValueStore::open(dir / "prefs.db"));
    FileHandler::SetDataFolder(dir);
    kvStore().setInt("tuotorialComplete", 1);  // a player past the tutorial, door closed
    static bool registered = false;
    if (!registered) {
        registerPlatformComponents(componentRegistry());
        registerGameComponents(componentRegistry());
        registered = true;
    }
    {
        Engine engine;
        installGameHooks(engine);
        SceneFiles files(engine, componentRegistry(), CANOPY_CONTENT_DIR);
        setSceneFiles(&files);
        installAdvertisingAnswers(engine);  // as the host does
        engine.setSceneBuilder([&files](Engine&, int index) { files.buildScene(index); });
        engine.loadSceneNow(2);
        for (int i = 0; i < 120; ++i) engine.tick(static_cast<float>(kFrameSeconds));  // settle
        for (auto _ : state) engine.tick(static_cast<float>(kFrameSeconds));
        reportFrameShare(state);
        setSceneFiles(nullptr);
    }
    setKvStore(nullptr);
    std::filesystem::remove_all(dir);
}

void BM_KeyValueWrite(benchmark::State& state) {
    const auto dir = benchFolder("kv");
    auto store = KeyValueStore::open(dir / "prefs.db");
    int i = 0;
    for (auto _ : state) store->setInt("TotalCoins", ++i);
    reportFrameShare(state);
    store.reset();
    std::filesystem::remove_all(dir);
}

void BM_StatisticsSave(benchmark::State& state) {
    const auto dir = benchFolder("stats");
    FileHandler::SetDataFolder(dir);
    std::vector<PlantExtractInfo> list(6, PlantExtractInfo{12, 3.4567f});
    for (auto _ : state) {
        list[0].NumberOfPlantsCut += 1;
        FileHandler::SaveToJSON(list, "PlantExtractInfo");
    }
    reportFrameShare(state);
    std::filesystem::remove_all(dir);
}

}  // namespace

// Medians of five repetitions.
BENCHMARK(BM_GameplayIdleFrame)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KeyValueWrite)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatisticsSave)->Repetitions(5)->ReportAggregatesOnly(true);
