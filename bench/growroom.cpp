// The grow room at its fullest: the whole gameplay scene with a sown, watered pot on every place
// of the four shelves, every plant in its growth task, over the store in a real SQLite file of a
// temporary data folder. Measured (each against its budget as "ratio_to_budget"): one frame (its
// median against a 60 Hz frame of 16.67 ms); the worst case, one frame with the shop also holding
// the most customers any level allows, as p50, p99 and the longest frame (p99 within 0.03 ms, the
// longest within 0.05 ms); one save of the room, its main-thread part (2 ms) and in total until
// the files are in place (the same for one pot placed from
// stock); one restore from them after a minute away, the catch-up growth
// included, and the first frame after it (5 ms for both).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileHandler.h"
#include "core/FloorFlags.h"
#include "core/GameController.h"
#include "game/ads_answers.h"
#include "game/game_composition.h"
#include "growroom/GrowRoomStore.h"
#include "growroom/RoomSelection.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/background_writer.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/platform_components.h"
#include "platform/random.h"
#include "platform/scene_file.h"
#include "shop/ShopFloor.h"
#include "ui/UIManager.h"

using namespace canopy;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kWorstFrameP99BudgetMs = 0.03;
constexpr double kWorstFrameMaxBudgetMs = 0.05;
constexpr double kSaveMainBudgetMs = 2.0;
constexpr double kRestoreBudgetMs = 5.0;

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The value below which `share` (0 to 1) of the samples lie.
double percentile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

double median(std::vector<double> v) {
    return percentile(std::move(v), 0.5);
}

// The gameplay scene over a store in the data folder's prefs.db whose tutorial is done.
class FullRoom {
  public:
    explicit FullRoom(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / ("canopy-bench-" + name)) {
        static const bool registered = [] {
            registerPlatformComponents(componentRegistry());
            registerGameComponents(componentRegistry());
            return true;
        }();
        (void)registered;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        FileHandler::SetDataFolder(folder_);
        setKvStore(KeyValueStore::open(folder_ / "prefs.db"));
        kvStore().setInt("tuotorialComplete", 1);
        kvStore().setInt("currentLevel", 4);
        gameRandom().seed(5);
        installGameHooks(engine);
        files_ = std::make_unique<SceneFiles>(engine, componentRegistry(), CANOPY_CONTENT_DIR);
        setSceneFiles(files_.get());
        installAdvertisingAnswers(engine);  // as the host does
        files_->buildSceneFile("gameplay");
        engine.tick(kFrame);
        gm = GameController::Instance();
        ui = UIManager::Instance();
        store = GrowRoomStore::Instance();
    }
    ~FullRoom() {
        setSceneFiles(nullptr);
        files_.reset();
        setKvStore(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    FullRoom(const FullRoom&) = delete;
    FullRoom& operator=(const FullRoom&) = delete;

    bool ready() const { return gm && ui && store && !gm->shelfs.empty(); }

    // A pot of every kind in turn on each place, sown with the strains in turn, a full water bar,
    // growing; then a few seconds so every growth task is inside its loop.
    int fill() {
        int pots = 0;
        const int strains = static_cast<int>(gm->BMItems1.size());
        for (size_t k = 0; k < gm->shelfs.size(); ++k)
            for (size_t i = 0; i < gm->shelfs[k].shelfPositions.size(); ++i) {
                auto* place = static_cast<ShelfEvent*>(gm->shelfs[k].shelfPositions[i].get());
                if (!place || place->pot()) continue;
                place->ShowPot(static_cast<int>(i % 4), false, false);
                ShelfPot* pot = place->pot();
                if (!pot) continue;
                grow::PotSelection::of(*ui).seedinPot = Ref<GameObject>(&pot->gameObject());
                grow::ThrowSeed(*ui, strains > 0 ? (pots % strains) : 0, 0, false);
                pot->setWaterLevel(1);
                pot->setDisplayedWater(1);
                pot->bottleAddedinPot = 1;
                pot->startGrowth();
                ++pots;
            }
        for (int f = 0; f < 180; ++f) engine.tick(kFrame);
        return pots;
    }

    // Every pot gone from the room (and its place free again), as before a restore.
    void clear() {
        for (ShelfPot* pot : engine.findObjectsOfType<ShelfPot>(true)) {
            if (ShelfEvent* place = pot->shelf.get()) place->ShowPlantingArea();
            engine.destroy(pot->gameObject());
        }
        engine.tick(kFrame);
    }

    int potCount() const {
        return static_cast<int>(engine.findObjectsOfType<ShelfPot>(true).size());
    }
    // Pots whose plant is still growing: its task running, water left, not ripe.
    int growing() const {
        int n = 0;
        for (ShelfPot* pot : engine.findObjectsOfType<ShelfPot>(true))
            n += pot->growthTask.running() && pot->waterLevel() > 0 && !pot->isPlantFullGrow();
        return n;
    }

    Engine engine;
    GameController* gm = nullptr;
    UIManager* ui = nullptr;
    GrowRoomStore* store = nullptr;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<SceneFiles> files_;
};

// The room's frames as the benchmark iterates, in milliseconds.
std::vector<double> frameTimesMs(benchmark::State& state, FullRoom& room) {
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        room.engine.tick(kFrame);
        times.push_back(ms(t0, Clock::now()));
    }
    return times;
}

bool readyOrSkip(benchmark::State& state, const FullRoom& room) {
    if (!room.ready()) state.SkipWithError("the gameplay scene has no grow room");
    return room.ready();
}

void GrowRoomFullFrame(benchmark::State& state) {
    FullRoom room("grow-frame");
    if (!readyOrSkip(state, room)) return;
    const int pots = room.fill();
    const double m = median(frameTimesMs(state, room));
    state.counters["pots"] = pots;
    state.counters["growing"] = room.growing();
    state.counters["median_ms"] = m;
    state.counters["ratio_to_16.67ms"] = m / kBudgetMs;
}
BENCHMARK(GrowRoomFullFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// Every place growing and the shop door open with the largest customer capacity of the level
// tables in the shop, walking in, waiting on the slots, their patience running.
void WorstCaseFrame(benchmark::State& state) {
    FullRoom room("worst-frame");
    if (!readyOrSkip(state, room)) return;
    const int pots = room.fill();
    GameController& gm = *room.gm;
    FloorFlags::of(gm).IsShopDoorOpen = true;
    int capacity = 0;
    for (int c : gm.maxAllowedCustomersInSingleTimeLevelwise) capacity = std::max(capacity, c);
    for (int i = 0; i < capacity; ++i) {
        shop::SpawnCustomer(gm, i % 3);
        for (int f = 0; f < 30; ++f) room.engine.tick(kFrame);
    }
    const std::vector<double> times = frameTimesMs(state, room);
    const double p99 = percentile(times, 0.99);
    const double longest = percentile(times, 1.0);
    state.counters["pots"] = pots;
    state.counters["growing"] = room.growing();
    state.counters["customers"] = static_cast<double>(gm.activeCustomersInGame.size());
    state.counters["p50_ms"] = median(times);
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = longest;
    state.counters["p99_ratio_to_budget"] = p99 / kWorstFrameP99BudgetMs;
    state.counters["max_ratio_to_budget"] = longest / kWorstFrameMaxBudgetMs;
}
BENCHMARK(WorstCaseFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

constexpr double kDurableBudgetMs = 1.0;

void reportDurable(benchmark::State& state, const std::vector<double>& durable) {
    state.counters["durable_median_ms"] = median(durable);
    state.counters["durable_p99_ms"] = percentile(durable, 0.99);
    state.counters["durable_max_ms"] = percentile(durable, 1.0);
    state.counters["ratio_to_budget"] = median(durable) / kDurableBudgetMs;
}

// The whole room saved (every shelf's text into the store's commit, the store on disk as the
// game has it): the main thread's part, and until it lasts, the files replaced and the store's
// journal synced by the background writer.
void GrowRoomSave(benchmark::State& state) {
    FullRoom room("grow-save");
    if (!readyOrSkip(state, room)) return;
    const int pots = room.fill();
    std::vector<double> mainThread, durable;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        room.store->GenerateDataInFiles();
        const auto t1 = Clock::now();
        backgroundWriter().wait();
        const auto t2 = Clock::now();
        mainThread.push_back(ms(t0, t1));
        durable.push_back(ms(t0, t2));
        state.PauseTiming();
        room.engine.tick(kFrame);  // the plants grow: the next save has new texts to write
        state.ResumeTiming();
    }
    state.counters["pots"] = pots;
    state.counters["main_thread_ms"] = median(mainThread);
    state.counters["main_thread_ratio_to_budget"] = median(mainThread) / kSaveMainBudgetMs;
    reportDurable(state, durable);
}
BENCHMARK(GrowRoomSave)->Iterations(200)->Unit(benchmark::kMillisecond);

void GrowRoomRestore(benchmark::State& state) {
    FullRoom room("grow-restore");
    if (!readyOrSkip(state, room)) return;
    const int pots = room.fill();
    room.store->GenerateDataInFiles();
    backgroundWriter().wait();
    const double savedAt = room.engine.clock().wallClock();
    std::vector<double> reads, firstFrames, totals;
    int restored = 0, growing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        room.clear();
        // A minute away from the game since the save: the catch-up grows every pot by that
        // minute, and its water lasts on past it.
        room.engine.clock().setWallClock(savedAt + 60);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        room.store->read();
        const auto t1 = Clock::now();
        room.engine.tick(kFrame);
        const auto t2 = Clock::now();
        reads.push_back(ms(t0, t1));
        firstFrames.push_back(ms(t1, t2));
        totals.push_back(ms(t0, t2));
        state.PauseTiming();
        restored = room.potCount();
        growing = room.growing();
        state.ResumeTiming();
    }
    state.counters["pots"] = pots;
    state.counters["restored"] = restored;
    state.counters["growing"] = growing;
    state.counters["read_ms"] = median(reads);
    state.counters["first_frame_ms"] = median(firstFrames);
    state.counters["median_ms"] = median(totals);
    state.counters["p99_ms"] = percentile(totals, 0.99);
    state.counters["ratio_to_budget"] = median(totals) / kRestoreBudgetMs;
}
BENCHMARK(GrowRoomRestore)->Iterations(100)->Unit(benchmark::kMillisecond);

// One pot placed from stock in a full room: the stock and its shelf's text in one commit, until
// it lasts. The pot is taken off again between the measurements.
void PotPlacedUntilDurable(benchmark::State& state) {
    FullRoom room("pot-placed-durable");
    if (!readyOrSkip(state, room)) return;
    room.fill();
    auto* place = static_cast<ShelfEvent*>(room.gm->shelfs[0].shelfPositions[0].get());
    if (!place) return state.SkipWithError("no place 0 on shelf 0");
    kvStore().setInt("TotalPot0", 1 << 30);
    std::vector<double> mainThread, durable;
    for (auto _ : state) {
        state.PauseTiming();
        if (ShelfPot* pot = place->pot()) {
            place->ShowPlantingArea();
            room.engine.destroy(pot->gameObject());
        }
        room.engine.tick(kFrame);
        backgroundWriter().wait();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        place->ShowPot(0, true, false);
        const auto t1 = Clock::now();
        backgroundWriter().wait();
        const auto t2 = Clock::now();
        mainThread.push_back(ms(t0, t1));
        durable.push_back(ms(t0, t2));
    }
    state.counters["main_thread_ms"] = median(mainThread);
    reportDurable(state, durable);
}
BENCHMARK(PotPlacedUntilDurable)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
