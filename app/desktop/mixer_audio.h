#pragma once
// The audio back end of the desktop client: SDL2_mixer channels, one per voice, clips by name
// from the content's audio folder ("<name>.ogg" or "<name>.wav"), decoded once and kept.
// Output is 48 kHz stereo; clips under "music/" follow the music volume, every other clip the
// effects volume. The gains are set so that the voices sounding together cannot reach full
// scale (common/voice_limiter.h): each clip's own peak is measured at load, and the shared gain
// comes down before a new voice is mixed.
// Without a sound device the client keeps the silent back end: sound is optional.
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/voice_limiter.h"
#include "platform/audio.h"

struct Mix_Chunk;

namespace canopy::desktop {

class MixerAudio : public AudioBackend {
  public:
    // Opens the sound device; null (with one log line) when there is none.
    static std::unique_ptr<MixerAudio> open(std::filesystem::path clipFolder);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int play(const VoiceRequest& request) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void setListener(float masterVolume, bool paused) override;
    // The player's music and effects volumes, 0..1.
    void setGroupVolumes(float music, float effects);
    void update(float seconds) override;

    // Samples of the mix that reached full scale, and all samples, since the device opened.
    long long clippedSamples() const { return clipped_; }
    long long mixedSamples() const { return mixed_; }

    static constexpr int kFrequency = 48000;

  private:
    struct Voice {
        int id = -1;
        float volume = 1;
        bool paused = false;
        bool ignoreListenerPause = false;
        bool music = false;
        float peak = 1;  // the clip's own peak, 0..1 of full scale
    };
    explicit MixerAudio(std::filesystem::path clipFolder);
    int channelOf(int voice) const;
    void apply(int channel);

    std::filesystem::path folder_;
    struct Clip {
        Mix_Chunk* chunk = nullptr;  // null: looked for, not there
        float peak = 1;
    };
    const Clip& clip(const std::string& name);
    // The level a channel's voice plays at before the shared gain.
    float levelOf(const Voice& v) const;
    // The sum of the sounding voices' peaks at their levels, and `extra` (a voice about to start).
    float peakSum(float extra) const;
    // Lowers the shared gain at once as far as the voices and `extra` need and sets every
    // channel's volume.
    void lowerGain(float extra);

    std::map<std::string, Clip> clips_;
    std::vector<Voice> channels_;  // by mixer channel
    float master_ = 1;
    GroupVolumes groups_;
    bool listenerPaused_ = false;
    int nextId_ = 1;
    // Counts what reached full scale, on the audio thread after each buffer.
    static void measureMix(void* self, unsigned char* stream, int bytes);
    std::atomic<long long> clipped_{0}, mixed_{0};
    VoiceLimiter limiter_;
};

}  // namespace canopy::desktop
