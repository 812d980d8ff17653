/*
 * Gives tests a clock they step by hand and a record of the log, which is printed only when a test
 * fails.
 */
#pragma once
// A fresh engine, store, data folder and silent audio back end for each HUD test.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileHandler.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "unique_folder.h"

namespace canopy::test {

constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        folder_ = uniqueTestFolder("canopy_ui_");
        FileHandler::SetDataFolder(folder_);
        setKvStore(KeyValueStore::openInMemory());
        // The sink captures this, so the destructor removes it before the members it writes to are
        // gone.
        log::setSink([this](log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~UiTest() override {
        log::resetSink();
        if (HasFailure())
            for (auto& l : lines) std::fprintf(stderr, "log: %s\n", l.c_str());
        // The error code keeps a failed clean-up from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void run(float seconds) {
        // Rounds to the nearest whole frame, so 0.9 s gives 54 frames even if the division lands
        // just below.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    // The cast is unchecked and holds only while the null back end is the active one.
    NullAudioBackend& audio() { return static_cast<NullAudioBackend&>(audioBackend()); }
    bool logged(const std::string& text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    const std::filesystem::path& folder() const { return folder_; }

    std::vector<std::string> lines;
    Engine engine;

  private:
    std::filesystem::path folder_;
};

}  // namespace canopy::test
