#pragma once
// Drives the audio back end once a frame: the listener's global volume and pause, source volume
// changes, and the back end's own clock (real time, so a zero time scale does not freeze it).
#include <vector>

#include "platform/engine.h"
#include "platform/handle.h"

namespace canopy {

class AudioSource;

class AudioSystem : public EngineSystem {
  public:
    static AudioSystem& of(Engine& engine);
    // A source that started a voice or a one-shot; the frame's refresh looks at these only, and
    // lets a source go once nothing of it sounds.
    void add(AudioSource& source);
    void update(Engine& engine) override;

    // Hands AudioListener's statics to the back end when they changed.
    static void syncListener();

  private:
    std::vector<Ref<AudioSource>> sounding_;
};

}  // namespace canopy
