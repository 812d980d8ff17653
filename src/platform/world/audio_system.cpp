#include "platform/world/audio_system.h"

#include "platform/audio.h"
#include "platform/world/audio_listener.h"
#include "platform/world/audio_source.h"
#include "platform/world/physics_system.h"

namespace canopy {

AudioSystem& AudioSystem::of(Engine& engine) {
    ensureWorldSystems(engine);
    return *engine.system<AudioSystem>();
}

void AudioSystem::add(AudioSource& source) {
    sources_.push_back(Ref<AudioSource>(source));
}

void AudioSystem::syncListener() {
    static AudioBackend* sentTo = nullptr;
    static float sentVolume = -1;
    static bool sentPause = false;
    AudioBackend& backend = audioBackend();
    const float v =
        AudioListener::volume < 0 ? 0 : (AudioListener::volume > 1 ? 1 : AudioListener::volume);
    if (sentTo == &backend && sentVolume == v && sentPause == AudioListener::pause) return;
    backend.setListener(v, AudioListener::pause);
    sentTo = &backend;
    sentVolume = v;
    sentPause = AudioListener::pause;
}

void AudioSystem::update(Engine& engine) {
    syncListener();
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (auto& ref : sources_) ref->refresh();
    audioBackend().update(engine.clock().unscaledDeltaTime());
}

}  // namespace canopy
