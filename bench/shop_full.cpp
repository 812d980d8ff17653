// One frame of the shop at its largest capacity: six customers on the slots and in the aisle,
// walking, waiting with their patience running, the crowd stepping on the navigation mesh.
// Reported as the median frame time and its ratio to a 60 Hz frame (16.67 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/FileHandler.h"
#include "core/FloorFlags.h"
#include "core/GameController.h"
#include "game/ads_answers.h"
#include "game/game_composition.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/platform_components.h"
#include "platform/random.h"
#include "platform/scene_file.h"
#include "shop/Customer.h"
#include "shop/ShopFloor.h"
#include "ui/UIManager.h"

using namespace canopy;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

void ShopFullFrame(benchmark::State& state) {
    registerPlatformComponents(componentRegistry());
    registerGameComponents(componentRegistry());
    setKvStore(KeyValueStore::openInMemory());
    const auto folder = std::filesystem::temp_directory_path() / "canopy-bench-shop";
    std::filesystem::create_directories(folder);
    FileHandler::SetDataFolder(folder);
    kvStore().setInt("tuotorialComplete", 1);
    kvStore().setInt("currentLevel", 4);
    gameRandom().seed(3);
    {
        Engine engine;
        installGameHooks(engine);
        SceneFiles files(engine, componentRegistry(), CANOPY_CONTENT_DIR);
        setSceneFiles(&files);
        installAdvertisingAnswers(engine);  // as the host does
        {
            Engine::BuildScope scope(engine);
            files.instantiate("Scene/Shop");
            files.instantiate("Scene/Player");
            files.instantiate("Scene/GameManager");
            GameObject& canvas = engine.createObject("Canvas");
            files.instantiate("Scene/ShopPanels", &canvas);
            engine.createObject("Managers").addComponent<UIManager>();
        }
        GameController& gm = *GameController::Instance();
        engine.tick(kFrame);
        FloorFlags::of(gm).IsShopDoorOpen = true;
        // The largest capacity of the level tables, all in the shop at once.
        int capacity = 0;
        for (int c : gm.maxAllowedCustomersInSingleTimeLevelwise) capacity = std::max(capacity, c);
        for (int i = 0; i < capacity; ++i) {
            shop::SpawnCustomer(gm, i % 3);
            for (int f = 0; f < 30; ++f) engine.tick(kFrame);
        }
        // Some have reached their slots, the rest are still walking in.
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.tick(kFrame);
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms.empty() ? 0 : ms[ms.size() / 2];
        state.counters["customers"] = static_cast<double>(gm.activeCustomersInGame.size());
        state.counters["median_ms"] = median;
        state.counters["ratio_to_16.67ms"] = median / kBudgetMs;
        setSceneFiles(nullptr);
    }
    setKvStore(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(ShopFullFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
