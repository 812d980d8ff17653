#pragma once
// Where sound goes. Audio sources talk to one process-wide back end through voices: a voice is
// one playing clip. The default back end plays nothing and records what was asked of it, which
// is what tests and headless runs want; the desktop client installs a mixer-backed one.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace canopy {

struct VoiceRequest {
    std::string clip;
    float volume = 1;  // source volume, already zero when muted; the master volume is separate
    bool loop = false;
    bool ignoreListenerPause = false;  // keeps playing while the listener is paused
    bool paused = false;               // start paused (resumed by resume())
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A voice id (never reused), or -1 when the clip cannot be played.
    virtual int play(const VoiceRequest& request) = 0;
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    // True until the voice is stopped or a non-looping clip has played to its end. A paused voice
    // still counts as playing here; sources keep their own paused state.
    virtual bool isPlaying(int voice) const = 0;
    // Global listener state: master volume 0..1 and pause of every voice not ignoring it.
    virtual void setListener(float masterVolume, bool paused) = 0;
    // Real seconds since the last call (frame time, unaffected by time scale).
    virtual void update(float /*seconds*/) {}
};

// Plays nothing. Voices run for the clip's length (setClipLength; unknown clips last
// defaultClipLength seconds, looping ones until stopped) and only while they are not paused.
class NullAudioBackend : public AudioBackend {
  public:
    struct Voice {
        int id = -1;
        VoiceRequest request;
        float volume = 1;
        float elapsed = 0;
        bool paused = false;
        bool stopped = false;
    };

    int play(const VoiceRequest& request) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void setListener(float masterVolume, bool paused) override;
    void update(float seconds) override;

    void setClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
    float defaultClipLength = 1.0f;

    // What was asked, for tests: the clips started, in order (the latest kMaxHistory at least),
    // and the voices that have not ended.
    static constexpr size_t kMaxHistory = 4096;
    const std::vector<std::string>& played() const { return played_; }
    const Voice* voice(int id) const;
    float masterVolume() const { return masterVolume_; }
    bool listenerPaused() const { return listenerPaused_; }
    // Voices that are sounding now (started, not ended, not paused by source or listener).
    int audibleCount() const;

  private:
    Voice* find(int id);
    bool running(const Voice& v) const;

    std::vector<Voice> voices_;
    std::vector<std::string> played_;
    std::map<std::string, float> lengths_;
    float masterVolume_ = 1;
    bool listenerPaused_ = false;
    int nextId_ = 1;
};

AudioBackend& audioBackend();
// Installs a back end (null: a fresh NullAudioBackend). Sources playing on the old one go quiet.
void setAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace canopy
