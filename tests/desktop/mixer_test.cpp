// The desktop mixer's gains, heard through SDL's file-writing sound driver: every clip of the
// content started at once at full volume (worse than any moment of play, the market's opening
// with its start-up sounds included) leaves no sample at full scale, and is still loud.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/mixer_audio.h"

using namespace canopy;
using namespace canopy::desktop;

namespace {

namespace fs = std::filesystem;

const fs::path kAudio = fs::path(CANOPY_SOURCE_DIR) / "content" / "audio";

// Every clip name under the audio folder ("sfx/click"), music included.
std::vector<std::string> everyClip() {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kAudio)) {
        if (!e.is_regular_file() || e.path().extension() != ".ogg") continue;
        fs::path rel = fs::relative(e.path(), kAudio);
        rel.replace_extension();
        names.push_back(rel.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Heard {
    long long samples = 0, fullScale = 0;
    int peak = 0;
};

Heard readMix(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Heard h;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t v = 0;
        std::memcpy(&v, bytes.data() + i, 2);
        const int a = std::abs(static_cast<int>(v));
        h.peak = std::max(h.peak, a);
        if (a >= 32767) ++h.fullScale;
        ++h.samples;
    }
    return h;
}

TEST(Mixer, EveryClipAtOnceAtFullVolumeNeverReachesFullScale) {
    const fs::path out =
        fs::temp_directory_path() / ("canopy-mix-" + std::to_string(::getpid()) + ".raw");
    // The disk driver writes the mix to a file at the pace of a real device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    const std::vector<std::string> clips = everyClip();
    ASSERT_GE(clips.size(), 10u);
    {
        std::unique_ptr<MixerAudio> mixer = MixerAudio::open(kAudio);
        ASSERT_TRUE(mixer) << "the disk sound driver did not open";
        mixer->setListener(1, false);
        mixer->setGroupVolumes(1, 1);
        int started = 0;
        for (const std::string& clip : clips)
            if (mixer->play({clip, 1, clip.starts_with("music/")}) >= 0) ++started;
        EXPECT_EQ(started, static_cast<int>(clips.size()));
        // Voices end and the gain comes back while the rest play on: the release is checked too.
        for (int i = 0; i < 75; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            mixer->update(0.02f);
        }
        EXPECT_EQ(mixer->clippedSamples(), 0);
    }
    const Heard h = readMix(out);
    fs::remove(out);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_GT(h.samples, 48000);  // a second of stereo at least
    RecordProperty("peak", h.peak);
    EXPECT_EQ(h.fullScale, 0) << "of " << h.samples << " samples";
    // Safe by being quiet would not do: the burst still peaks above a quarter of full scale.
    EXPECT_GT(h.peak, 8192);
}

}  // namespace
