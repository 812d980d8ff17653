/*
 * Keeps one audio back end per current Services and implements the silent one used by default. The
 * silent back end simulates playback: play() adds a voice, update() advances the time of those
 * running, and a voice ends when stopped or when its time reaches the clip's length. Ended voices
 * are dropped in update(), after which calls with their id do nothing.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/services.h"

namespace canopy {
namespace {
// Made on first use, so audioBackend() can dereference it without a null check.
std::unique_ptr<AudioBackend>& slot() {
    auto& backend = Services::current().audio;
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& audioBackend() {
    return *slot();
}

void setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

// The pointer is good until play() or update() changes voices_.
NullAudioBackend::Voice* NullAudioBackend::find(int id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(int id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

int NullAudioBackend::play(const VoiceRequest& request) {
    // A refused clip uses up no id and leaves no trace in played().
    if (request.clip.empty()) return -1;
    Voice v;
    v.id = nextId_++;
    v.request = request;
    v.volume = request.volume;
    v.paused = request.paused;
    voices_.push_back(v);
    played_.push_back(request.clip);
    return v.id;
}

void NullAudioBackend::stop(int voice) {
    if (Voice* v = find(voice)) v->stopped = true;
}

void NullAudioBackend::pause(int voice) {
    if (Voice* v = find(voice)) v->paused = true;
}

void NullAudioBackend::resume(int voice) {
    if (Voice* v = find(voice)) v->paused = false;
}

void NullAudioBackend::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) v->volume = volume;
}

// Pausing is not looked at here. With a length of 1, a voice at 0.5 is playing and one at exactly
// 1 has ended, so a clip of length 0 never plays unless it loops.
bool NullAudioBackend::isPlaying(int voice) const {
    const Voice* v = this->voice(voice);
    if (!v || v->stopped) return false;
    if (v->request.loop) return true;
    auto it = lengths_.find(v->request.clip);
    const float length = it == lengths_.end() ? defaultClipLength : it->second;
    return v->elapsed < length;
}

void NullAudioBackend::setListener(float masterVolume, bool paused) {
    masterVolume_ = masterVolume;
    listenerPaused_ = paused;
}

// Stricter than isPlaying(): a paused voice, or one held by the listener's pause, keeps its
// elapsed time and resumes from there.
bool NullAudioBackend::running(const Voice& v) const {
    return isPlaying(v.id) && !v.paused && (!listenerPaused_ || v.request.ignoreListenerPause);
}

void NullAudioBackend::update(float seconds) {
    for (auto& v : voices_)
        if (running(v)) v.elapsed += seconds;
    // Ended voices read as not playing whether kept or not; keep the records bounded for long
    // headless runs.
    std::erase_if(voices_, [this](const Voice& v) { return !isPlaying(v.id); });
    if (played_.size() > kMaxHistory) {
        played_.erase(played_.begin(), played_.begin() + static_cast<long>(played_.size() / 2));
    }
}

int NullAudioBackend::audibleCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [this](const Voice& v) { return running(v); }));
}

}  // namespace canopy
