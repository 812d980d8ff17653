/*
 * Gives each gameplay test its own engine, store and data folder, and installs them in the global
 * services the game reads. SetUp() prepares these without building a scene, so a test can store
 * its starting progress first. build() then loads the scene, fills the manager pointers and runs
 * one frame, after which run() moves time on. Events, log lines and scene loads collect in lists
 * that the tests search.
 */
#pragma once
// The whole gameplay scene from the shipped content, over an in-memory store, a temporary data
// folder and an analytics service that keeps the event names; scene loads are recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FileHandler.h"
#include "core/GameController.h"
#include "game/ads_answers.h"
#include "game/game_composition.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/platform_components.h"
#include "platform/random.h"
#include "platform/scene_file.h"
#include "progression/InstructionManager.h"
#include "progression/LevelManager.h"
#include "progression/TutorialSteps.h"
#include "services/RemoteConfigManager.h"
#include "ui/UIManager.h"
#include "unique_folder.h"

namespace progtest {

using namespace canopy;

constexpr float kFrame = 1.0f / 60.0f;

class RecordingAnalytics final : public AnalyticsService {
  public:
    explicit RecordingAnalytics(std::vector<std::string>& sink) : sink_(sink) {}
    void checkReady(ReadyCallback) override {}
    void setCollectionEnabled(bool) override {}
    void logEvent(std::string_view name) override { sink_.emplace_back(name); }
    // The parameters are dropped, so tests can check that an event was sent but not what it
    // carried.
    void logEvent(std::string_view name, std::string_view, std::string_view) override {
        sink_.emplace_back(name);
    }

  private:
    // Borrowed from the fixture, whose sent() searches the same list.
    std::vector<std::string>& sink_;
};

class GameplayScene : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = uniqueTestFolder("canopy-progression-");
        FileHandler::SetDataFolder(folder);
        setKvStore(KeyValueStore::openInMemory());
        setAnalytics(std::make_unique<RecordingAnalytics>(events));
        RemoteConfigManager::Analytics_Ready = true;
        // A fixed seed makes the random choices repeat from run to run.
        gameRandom().seed(3);
        log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
        // The component registry outlives a single fixture, so it is filled once per process,
        // while the hooks go into each test's new engine.
        static bool registered = false;
        if (!registered) {
            registerPlatformComponents(componentRegistry());
            registerGameComponents(componentRegistry());
            registered = true;
        }
        installGameHooks(engine);
        files = std::make_unique<SceneFiles>(engine, componentRegistry(),
                                             std::filesystem::path(CANOPY_SOURCE_DIR) / "content");
        setSceneFiles(files.get());
        // A requested load adds its index to the list and builds nothing, so the current scene and
        // the pointers into it stay usable.
        engine.setSceneBuilder([this](Engine&, int index) { loads.push_back(index); });
        installAdvertisingAnswers(engine);  // as the host does
    }
    void TearDown() override {
        // The global pointer is cleared because the object it names dies with this fixture.
        setSceneFiles(nullptr);
        log::resetSink();
        if (HasFailure())
            for (auto& l : lines) std::fprintf(stderr, "log: %s\n", l.c_str());
        // With an error code, a folder that cannot be removed does not throw and break the test.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Builds the gameplay scene and runs its first frame.
    void build() {
        ASSERT_TRUE(files->buildSceneFile("gameplay"));
        gm = GameController::Instance();
        ui = UIManager::Instance();
        levels = LevelManager::Instance();
        hints = InstructionManager::Instance();
        ASSERT_TRUE(gm && ui && levels && hints);
        engine.tick(kFrame);
    }
    void run(float seconds) {
        // Time moves in whole frames, rounded to the nearest: 0.2 seconds is 12 frames. Adding 0.5
        // keeps a quotient just under a whole number from losing a frame.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    bool sent(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    bool logged(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::filesystem::path folder;
    std::vector<std::string> events, lines;
    std::vector<int> loads;
    Engine engine;
    // Declared after the engine it refers to, so it is destroyed first.
    std::unique_ptr<SceneFiles> files;
    // These four stay null until build() has run.
    GameController* gm = nullptr;
    UIManager* ui = nullptr;
    LevelManager* levels = nullptr;
    InstructionManager* hints = nullptr;
};

}  // namespace progtest
