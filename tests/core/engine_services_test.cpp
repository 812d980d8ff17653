// Two engines in one process share nothing: each has its own store, data folder, random sequence,
// per-engine game state and cached managers, whether the second comes after the first or beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "core/StaticVariables.h"
#include "platform/background_writer.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/main_thread.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/world/audio_listener.h"
#include "services/RemoteConfigManager.h"
#include "unique_folder.h"

using namespace canopy;

namespace {

// Takes numbers from the current engine's generator and so moves its sequence on; a second call
// gives the numbers that follow.
std::vector<float> draws(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(gameRandom().value());
    return out;
}

// The reference for draws(): the first numbers of a newly made Random, which an engine nobody has
// seeded or drawn from should give too.
std::vector<float> freshDraws(int n) {
    Random fresh;
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(fresh.value());
    return out;
}

// Changes everything an engine's game can change, as a level played in it would.
GameController& dirty(Engine& engine, const std::filesystem::path& folder) {
    // These calls name no engine and act on the current one, so dirty() must be called while the
    // engine passed to it is current.
    setKvStore(KeyValueStore::open(folder / "prefs.db"));
    kvStore().setInt("Probe", 500);
    FileHandler::SetDataFolder(folder);
    gameRandom().seed(42);
    draws(3);
    StaticVariables::canSHowInterstitial = false;
    StaticVariables::waterKinds = 2;
    AudioListener::volume = 0.25f;
    RemoteConfigManager::Analytics_Ready = true;
    auto& manager = engine.createObject("GameManager").addComponent<GameController>();
    manager.RP = 7;
    return manager;
}

// What a fresh engine's game sees.
void expectFresh(const std::filesystem::path& otherFolder) {
    EXPECT_FALSE(kvStore().hasKey("Probe"));
    EXPECT_NE(FileHandler::GetDataFolder(), otherFolder);
    EXPECT_EQ(draws(3), freshDraws(3));
    EXPECT_TRUE(StaticVariables::canSHowInterstitial);
    EXPECT_EQ(StaticVariables::waterKinds, 4);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(RemoteConfigManager::Analytics_Ready);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

TEST(EngineServices, ASecondEngineAfterTheFirstStartsWithNothingOfIt) {
    const auto folder = uniqueTestFolder("canopy-services-");
    {
        // The block destroys the first engine before the second is built.
        Engine first;
        GameController& manager = dirty(first, folder);
        first.tick(1.0f / 60);
        // Shows that the changes took hold in the first engine; otherwise finding nothing of them
        // in the second would prove little.
        EXPECT_EQ(GameController::Instance(), &manager);
        EXPECT_EQ(kvStore().getInt("Probe"), 500);
    }
    Engine second;
    // Has to come before the second engine gets its own manager, because it expects Instance() to
    // be null.
    expectFresh(folder);
    auto& manager = second.createObject("GameManager").addComponent<GameController>();
    EXPECT_EQ(GameController::Instance(), &manager);
    EXPECT_EQ(manager.RP, 0);
    std::filesystem::remove_all(folder);
}

TEST(EngineServices, TwoEnginesSideBySideKeepTheirOwn) {
    const auto folder = uniqueTestFolder("canopy-services-");
    // Held by pointer so that the test can destroy it before removing the folder that holds its
    // open store.
    auto first = std::make_unique<Engine>();
    GameController& manager = dirty(*first, folder);
    {
        Engine second;  // the current engine while it lives
        expectFresh(folder);
        // A different value under the same key, so the reads below tell which of the two stores
        // answered.
        kvStore().setInt("Probe", 9);
        // Work done for the first engine (a job of its own, a worker's answer) sees its services.
        ServicesScope forFirst(first->services().shared_from_this());
        // While forFirst lives, the free functions reach the first engine's services although the
        // second engine is the current one.
        EXPECT_EQ(kvStore().getInt("Probe"), 500);
        EXPECT_FALSE(StaticVariables::canSHowInterstitial);
        EXPECT_EQ(FileHandler::GetDataFolder(), folder);
    }
    // The scope and the second engine are gone, so the first engine is current again, and the 9
    // written beside it has not touched its 500.
    EXPECT_EQ(GameController::Instance(), &manager);
    EXPECT_EQ(kvStore().getInt("Probe"), 500);
    EXPECT_EQ(AudioListener::volume, 0.25f);
    first.reset();
    std::filesystem::remove_all(folder);
}

TEST(EngineServices, AnAnswerForAGoneEngineNeverReachesTheNextOne) {
    int ran = 0;
    {
        Engine first;
        // Posted but not drained, so the job is still waiting when its engine is destroyed.
        mainThread().post([&ran] { ++ran; });
    }
    Engine second;
    mainThread().post([&ran] { ran += 10; });
    mainThread().drain();
    // Exactly 10: had the old job run as well, the sum would be 11.
    EXPECT_EQ(ran, 10);
}

TEST(EngineServices, AFileJobWritesForTheEngineThatHandedItOver) {
    const auto folder = uniqueTestFolder("canopy-services-");
    // Declared outside the block because the answer writes to it and it is read after both engines
    // are gone.
    bool saved = false;
    {
        Engine first;
        FileHandler::SetDataFolder(folder);
        // The first function does the writing and its result is handed to the second. Both look up
        // the folder or the store when they run, not when they are submitted, so they depend on
        // being run with the first engine's services.
        backgroundWriter().submit(
            [] { return FileHandler::WriteFile(FileHandler::GetPath("note.txt"), "kept"); },
            [&saved](bool ok) {
                saved = ok;
                kvStore().setInt("Saved", 1);
            });
        Engine second;  // built while the job may still be running
        // Waits while the second engine is current, the situation in which the answer could land
        // in the wrong store.
        backgroundWriter().wait();
        EXPECT_FALSE(kvStore().hasKey("Saved"));
        ServicesScope forFirst(first.services().shared_from_this());
        EXPECT_EQ(kvStore().getInt("Saved"), 1);
    }
    EXPECT_TRUE(saved);
    EXPECT_TRUE(std::filesystem::exists(folder / "note.txt"));
    std::filesystem::remove_all(folder);
}

}  // namespace
