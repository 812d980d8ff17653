#pragma once
// The audio back end of the browser page: OpenAL (emscripten's, on Web Audio), one source per
// voice, clips by name from the content's audio folder ("<name>.ogg", decoded once with
// stb_vorbis and kept as a buffer). The browser starts its audio only after the player's first
// tap or key; until then voices play silently.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

  private:
    struct Voice {
        int id = -1;
        unsigned source = 0;
        float volume = 1;
        bool paused = false;
        bool ignoreListenerPause = false;
    };
    OpenAlAudio(std::filesystem::path clipFolder, void* device, void* context);
    // The clip's buffer, 0 when there is no such clip or it cannot be decoded.
    unsigned clip(const std::string& name);
    Voice* find(int voice);
    const Voice* find(int voice) const;
    void apply(Voice& v);

    std::filesystem::path folder_;
    void* device_;
    void* context_;
    std::map<std::string, unsigned> clips_;
    std::vector<Voice> voices_;
    float master_ = 1;
    bool listenerPaused_ = false;
    int nextId_ = 1;
};

}  // namespace canopy::web
