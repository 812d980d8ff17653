#pragma once
// A particle effect stand-in: its start colour (read and set by the game), and whether it is
// playing. A non-looping effect stops by itself after `duration` seconds of game time.
#include "platform/component.h"
#include "platform/reflect.h"

namespace canopy {

class ParticleSystem : public Component {
  public:
    Color startColor = Color::white();
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;

    void play() {
        playing_ = true;
        elapsed_ = 0;
    }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_ && isActiveAndEnabled(); }
    float time() const { return elapsed_; }

    static void describe(Fields<ParticleSystem>& f) {
        f.field("startColor", &ParticleSystem::startColor)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("loop", &ParticleSystem::loop)
            .field("duration", &ParticleSystem::duration)
            .op("play", &ParticleSystem::play)
            .op("stop", &ParticleSystem::stop);
    }

  protected:
    void onEnable() override {
        if (playOnAwake) play();
    }
    void update() override;

  private:
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace canopy
