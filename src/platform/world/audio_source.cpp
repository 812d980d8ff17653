/*
 * Plays one main clip and overlapping one-shots through the audio back end, keeping the voice ids
 * it hands back. Starting a sound puts the source on AudioSystem's list, and that system's frame
 * update then calls refresh to send volume changes and forget ended one-shots. Disabling the
 * component stops all of its voices.
 */
#include "platform/world/audio_source.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/world/audio_system.h"

namespace canopy {

void AudioSource::awake() {
    AudioSystem::of(engine());  // the world systems exist before anything plays
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    stop();
}

float AudioSource::effectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || isDestroying()) return;  // a disabled source cannot play
    AudioSystem::syncListener();  // so a play right after a global pause starts paused
    AudioBackend& backend = audioBackend();
    // The old voice must be stopped here, because its id is overwritten below and could not be
    // reached afterwards.
    if (voice_ >= 0) backend.stop(voice_);
    paused_ = false;
    // Remembered so that refresh calls the back end only when the effective volume differs from
    // this.
    sentVolume_ = effectiveVolume();
    voice_ =
        clip.empty() ? -1 : backend.play({clip, sentVolume_, loop, ignoreListenerPause, false});
    if (voice_ >= 0) AudioSystem::of(engine()).add(*this);
}

void AudioSource::stop() {
    AudioBackend& backend = audioBackend();
    if (voice_ >= 0) backend.stop(voice_);
    for (int v : oneShots_) backend.stop(v);
    oneShots_.clear();
    // With no voice and no one-shots left, the next AudioSystem update takes this source off its
    // list.
    voice_ = -1;
    paused_ = false;
}

void AudioSource::pause() {
    if (voice_ < 0 || paused_) return;
    paused_ = true;
    audioBackend().pause(voice_);
}

void AudioSource::unPause() {
    if (voice_ < 0 || !paused_) return;
    paused_ = false;
    audioBackend().resume(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && !paused_ && audioBackend().isPlaying(voice_);
}

void AudioSource::playOneShot(const std::string& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || isDestroying() || oneShot.empty()) return;
    AudioSystem::syncListener();
    // Fixed for the one-shot's whole life, since refresh sends later volume changes to the main
    // voice only. A volume of 0.5 with a scale of 3 gives 1.5, clamped to 1.
    const float v = std::clamp(effectiveVolume() * volumeScale, 0.0f, 1.0f);
    const int id = audioBackend().play({oneShot, v, false, ignoreListenerPause, false});
    if (id >= 0) {
        oneShots_.push_back(id);
        AudioSystem::of(engine()).add(*this);
    }
}

void AudioSource::refresh(AudioBackend& backend) {
    if (!oneShots_.empty()) std::erase_if(oneShots_, [&](int v) { return !backend.isPlaying(v); });
    const float v = effectiveVolume();
    if (voice_ >= 0 && v != sentVolume_) {
        backend.setVolume(voice_, v);
        sentVolume_ = v;
    }
}

}  // namespace canopy
