#pragma once
// The audio back end of the browser page: OpenAL (emscripten's, on Web Audio), one source per
// voice, clips by name from the content's audio folder ("<name>.ogg", decoded once with
// stb_vorbis and kept as a buffer). Its gains are the desktop's (common/voice_limiter.h): clips
// under "music/" follow the music volume, every other clip the effects volume, and one shared
// gain, set from each clip's own peak measured at decoding, keeps the voices sounding together
// under full scale. The browser starts its audio only after the player's first tap or key; until
// then voices play silently.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/voice_limiter.h"
#include "platform/audio.h"

namespace canopy::web {

class OpenAlAudio : public AudioBackend {
  public:
    // Opens the audio device; null (with one log line) when there is none.
    static std::unique_ptr<OpenAlAudio> open(std::filesystem::path clipFolder);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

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

    // The shared gain now, and the loudest the sounding voices can add up to under it (0..1 of
    // full scale), for the page's checks.
    float sharedGain() const { return limiter_.gain(); }
    float mixPeak() const { return peakSum(0) * limiter_.gain(); }

  private:
    struct Voice {
        int id = -1;
        unsigned source = 0;
        float volume = 1;
        bool paused = false;
        bool ignoreListenerPause = false;
        bool music = false;
        float peak = 1;  // the clip's own peak, 0..1 of full scale
    };
    struct Clip {
        unsigned buffer = 0;  // 0: no such clip, or not decodable
        float peak = 1;
    };
    OpenAlAudio(std::filesystem::path clipFolder, void* device, void* context);
    const Clip& clip(const std::string& name);
    Voice* find(int voice);
    const Voice* find(int voice) const;
    bool held(const Voice& v) const;
    float levelOf(const Voice& v) const;
    // The sum of the sounding voices' peaks at their levels, and `extra` (a voice about to start).
    float peakSum(float extra) const;
    // Lowers the shared gain at once as far as the voices and `extra` need and sets every
    // source's gain.
    void lowerGain(float extra);
    void apply(Voice& v);
    // Voices that ended give their source back.
    void reap();

    std::filesystem::path folder_;
    void* device_;
    void* context_;
    std::map<std::string, Clip> clips_;
    std::vector<Voice> voices_;
    float master_ = 1;
    GroupVolumes groups_;
    bool listenerPaused_ = false;
    int nextId_ = 1;
    VoiceLimiter limiter_;
};

}  // namespace canopy::web
