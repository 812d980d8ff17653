#pragma once
// The game-side service tests' world: a real data folder with the SQLite store and the analytics
// file, an engine whose frames drain the main-thread queue, and captured log lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/input.h"
#include "platform/kv_store.h"
#include "platform/main_thread.h"
#include "services/RemoteConfigManager.h"
#include "test_support.h"

namespace canopy::test {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setKvStore(KeyValueStore::open(folder / "prefs.db"));
        installAnalytics(FileAnalyticsSettings::inDataFolder(DataFolder(folder.path())));
        engine = std::make_unique<Engine>();
        engine->addFrameHook([] { mainThread().drain(); });
    }
    void TearDown() override {
        engine.reset();
        httpShutdown();
    }

    FileAnalytics& installAnalytics(FileAnalyticsSettings settings) {
        auto service = std::make_unique<FileAnalytics>(std::move(settings));
        recorder = service.get();
        setAnalytics(std::move(service));
        return *recorder;
    }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const auto& e : recordedAnalyticsEvents()) names.push_back(e.name);
        return names;
    }

    TempFolder folder;
    LogCapture logs;
    std::unique_ptr<Engine> engine;
    FileAnalytics* recorder = nullptr;  // owned by the analytics slot
};

}  // namespace canopy::test
