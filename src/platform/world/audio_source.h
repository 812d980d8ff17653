#pragma once
// A sound emitter: one clip (by name, resolved by the audio back end), plus one-shot clips laid
// over it. A disabled source (or one on an inactive object) plays nothing and stops what it
// played; with playOnAwake it starts its clip each time it becomes enabled.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class AudioBackend;
class AudioSystem;

class AudioSource : public Component {
  public:
    std::string clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;  // e.g. interface sounds while the game is paused

    // Starts the clip from the beginning (stopping a previous play of it).
    void play();
    void stop();
    // Holds the clip where it is; unPause goes on from there.
    void pause();
    void unPause();
    // The clip is playing and not paused by this source (a global listener pause does not count).
    bool isPlaying() const;
    void playOneShot(const std::string& oneShot) { playOneShot(oneShot, 1.0f); }
    void playOneShot(const std::string& oneShot, float volumeScale);

    static void describe(Fields<AudioSource>& f) {
        f.field("clip", &AudioSource::clip)
            .field("loop", &AudioSource::loop)
            .field("volume", &AudioSource::volume)
            .field("mute", &AudioSource::mute)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
            .op("play", &AudioSource::play)
            .op("stop", &AudioSource::stop)
            .op("pause", &AudioSource::pause)
            .op("unPause", &AudioSource::unPause)
            .op("playOneShot",
                static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::playOneShot));
    }

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    friend class AudioSystem;
    float effectiveVolume() const;
    // Pushes volume changes to the backend and forgets ended one-shots; called once a frame.
    void refresh(AudioBackend& backend);

    int voice_ = -1;
    bool paused_ = false;
    float sentVolume_ = -1;
    std::vector<int> oneShots_;
    bool listed_ = false;  // on the audio system's list of sources that sound
};

}  // namespace canopy
