/*
 * Boots the game for a test and gives it a small vocabulary for driving and inspecting it. SetUp
 * installs process-wide services (store, random seed, log sink, analytics), then a test calls
 * build, which writes the starting progress to the store and lets rebuild create the engine and
 * scene from it. After that, helpers address objects by their path, press buttons and advance time
 * by hand. Results are read from the scene, the store, or the event and log lists that the
 * services append to. Helpers that touch the scene need build first, since engine is null until
 * then.
 */
#pragma once
// The whole gameplay scene from the shipped content over a fresh in-memory store and data
// folder, with the analytics events kept for the test and the log captured.
#include <gtest/gtest.h>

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
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/platform_components.h"
#include "platform/random.h"
#include "platform/scene_file.h"
#include "platform/services.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/RemoteConfigManager.h"
#include "unique_folder.h"

namespace markettest {

using namespace canopy;

constexpr float kFrame = 1.0f / 60.0f;

// Keeps every event name; always ready.
class RecordingAnalytics final : public AnalyticsService {
  public:
    explicit RecordingAnalytics(std::vector<std::string>& names) : names_(names) {}
    void checkReady(ReadyCallback onMainThread) override { onMainThread(true, "available"); }
    void setCollectionEnabled(bool) override {}
    void logEvent(std::string_view name) override { names_.emplace_back(name); }
    // The parameter's key and value are dropped, so sent() can match an event by name only.
    void logEvent(std::string_view name, std::string_view, std::string_view) override {
        names_.emplace_back(name);
    }

  private:
    std::vector<std::string>& names_;
};

// Both prefixes end in a slash, so a test appends the card's name directly.
inline const char* kCards = "Canvas/StorePanel/Window/Strip/Content/";
inline const char* kUpgrades = "Canvas/ShopPanel/Window/Strip/Content/";

class MarketScene : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = uniqueTestFolder("canopy_market_");
        FileHandler::SetDataFolder(folder);
        setKvStore(KeyValueStore::openInMemory());
        // A fixed seed starts each test from the same random sequence.
        gameRandom().seed(3);
        // The sink captures this fixture, which is why TearDown resets it before the fixture goes
        // away.
        log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
        setAnalytics(std::make_unique<RecordingAnalytics>(events));
        RemoteConfigManager::Analytics_Ready = true;
        registerPlatformComponents(registry);
        registerGameComponents(registry);
    }
    void TearDown() override {
        if (HasFailure())
            for (auto& l : lines) std::fprintf(stderr, "log: %s\n", l.c_str());
        scene.reset();
        engine.reset();
        log::resetSink();
        // With an error code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A finished tutorial on `level` (0-based) with `cash`, unless `tutorial` asks for the
    // first run; then the gameplay scene and a second of play.
    void build(int cash, int level = 1, bool tutorial = false) {
        // The flag is only ever set here, so a first run relies on the empty store from SetUp.
        if (!tutorial) kvStore().setInt("tuotorialComplete", 1);
        kvStore().setInt("currentLevel", level);
        kvStore().setInt("TotalCoins", cash);
        rebuild();
    }
    // The scene again from the store as it is (a fresh engine, as a scene reload gives).
    void rebuild() {
        scene.reset();
        std::shared_ptr<Services> services;
        // Sharing ownership keeps the services alive while the old engine is destroyed; the first
        // build has no engine and takes the default constructor.
        if (engine) services = engine->services().shared_from_this();
        engine.reset();
        engine =
            services ? std::make_unique<Engine>(std::move(services)) : std::make_unique<Engine>();
        installGameHooks(*engine);
        scene = std::make_unique<SceneFiles>(*engine, registry,
                                             std::filesystem::path(CANOPY_SOURCE_DIR) / "content");
        setSceneFiles(scene.get());
        installAdvertisingAnswers(*engine);  // as the host does
        // A failure here returns from rebuild only, so the calling test goes on.
        ASSERT_TRUE(scene->buildSceneFile("gameplay"));
        run(1.0f);
        // Start-up events are dropped, so sent() sees only later ones; lines is kept, so logged()
        // also covers start-up.
        events.clear();
    }
    void run(float seconds) {
        // Rounds to the nearest frame: 0.1 s gives 6 ticks, and under half a frame gives none.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine->tick(kFrame);
    }

    GameObject* find(const std::string& path) { return engine->find(path); }
    GameObject& at(const std::string& path) {
        GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        // A reference cannot be null, so a missing object ends the test by exception.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // A tap: the button's listeners run only while it can be used.
    bool press(const std::string& path) {
        Button* b = at(path).getComponent<Button>();
        return b && b->click();
    }
    std::string text(const std::string& path) { return at(path).getComponent<Text>()->text; }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    // An absent key reads as 0, the same as a stored 0.
    int stored(const std::string& key) { return kvStore().getInt(key, 0); }
    bool sent(const std::string& name) const {
        for (auto& e : events)
            if (e == name) return true;
        return false;
    }
    bool logged(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    void openMarket() {
        ASSERT_TRUE(press("Canvas/MarketBtn"));
        run(0.1f);
    }
    void openUpgrades() {
        ASSERT_TRUE(press("Canvas/ShopBtn"));
        run(0.1f);
    }

    // Members are destroyed in reverse order, so the registry outlives the scene built with it.
    ComponentRegistry registry;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SceneFiles> scene;
    std::vector<std::string> events;
    std::vector<std::string> lines;
    std::filesystem::path folder;
};

}  // namespace markettest
