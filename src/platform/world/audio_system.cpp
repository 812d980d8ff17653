/*
 * Keeps a list of the sources that hold a voice or one-shot, and each frame passes on listener
 * changes, refreshes those sources, drops the silent ones and advances the back end. Sources add
 * themselves when they start a sound.
 */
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
    // The flag keeps a source on the list once, however many sounds it starts; update clears it
    // when the source leaves.
    if (source.listed_) return;
    source.listed_ = true;
    sounding_.push_back(Ref<AudioSource>(source));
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
    // The back end's address is compared too, so a different one gets the listener state even when
    // volume and pause are unchanged.
    if (sent.to == &backend && sent.volume == v && sent.pause == pause) return;
    backend.setListener(v, pause);
    sent = Sent{&backend, v, pause};
}

void AudioSystem::update(Engine& engine) {
    syncListener();
    // A source with no voice and no one-shot has nothing to refresh.
    AudioBackend& backend = audioBackend();
    // Compacts the list in place, keeping its order. With three entries and the middle one silent,
    // entry 2 moves to slot 1, kept ends at 2 and the resize cuts the tail.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sounding_.size(); ++i) {
        AudioSource* source = sounding_[i].get();
        if (!source) continue;
        source->refresh(backend);
        if (source->voice_ < 0 && source->oneShots_.empty()) {
            source->listed_ = false;
            continue;
        }
        if (kept != i) sounding_[kept] = std::move(sounding_[i]);
        ++kept;
    }
    sounding_.resize(kept);
    audioBackend().update(engine.clock().unscaledDeltaTime());
}

}  // namespace canopy
