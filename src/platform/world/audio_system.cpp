#include "platform/world/audio_system.h"

#include "platform/audio.h"
#include "platform/engine_local.h"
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
    // What the backend was last told.
    struct Sent {
        AudioBackend* to = nullptr;
        float volume = -1;
        bool pause = false;
    };
    static EngineLocal<Sent> last;
    Sent& sent = last;
    AudioBackend& backend = audioBackend();
    const float volume = AudioListener::volume;
    const bool pause = AudioListener::pause;
    const float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (sent.to == &backend && sent.volume == v && sent.pause == pause) return;
    backend.setListener(v, pause);
    sent = Sent{&backend, v, pause};
}

void AudioSystem::update(Engine& engine) {
    syncListener();
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    AudioBackend& backend = audioBackend();
    for (auto& ref : sources_) ref->refresh(backend);
    audioBackend().update(engine.clock().unscaledDeltaTime());
}

}  // namespace canopy
