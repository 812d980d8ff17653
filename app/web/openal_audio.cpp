/*
 * Plays named clips as OpenAL voices and holds down their sum with one shared gain. play() decodes
 * a clip on first use, makes room for the new voice by lowering the gain on the sources already
 * there, then creates and starts its own source. Later changes alter the voice's fields first, and
 * apply() then brings the source in line with them. The shared gain drops at once in these calls
 * but rises again only in update(), which has to be called regularly for that.
 */
#include "web/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace canopy::web {
namespace {
// Voices at once; a request beyond them replaces nothing and is not heard.
constexpr size_t kMaxVoices = 32;

// A decoded clip's loudest sample, 0..1 of full scale.
float peakOf(const short* samples, int count) {
    // Widened to int because the absolute value of -32768 does not fit a short; it gives a peak of
    // exactly 1.0, and 16384 gives 0.5. count covers the samples of all channels.
    int peak = 0;
    for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return static_cast<float>(peak) / 32768.0f;
}
}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(std::filesystem::path clipFolder) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log::warning("no sound device, playing silently");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        log::warning("no sound context, playing silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(clipFolder), device, context));
}

OpenAlAudio::OpenAlAudio(std::filesystem::path clipFolder, void* device, void* context)
    : folder_(std::move(clipFolder)), device_(device), context_(context) {}

// Sources go before buffers because OpenAL refuses to delete a buffer still attached to a source,
// and both need the context. The context is made not current before it is destroyed, as a current
// one cannot be.
OpenAlAudio::~OpenAlAudio() {
    for (Voice& v : voices_) alDeleteSources(1, &v.source);
    for (auto& [name, c] : clips_)
        if (c.buffer) alDeleteBuffers(1, &c.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

const OpenAlAudio::Clip& OpenAlAudio::clip(const std::string& name) {
    // Failures are cached as well, with buffer 0, so a missing file is looked for and logged once.
    // The returned reference outlives later insertions, since a map does not move its entries.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    Clip c;
    // Clip names come from scene files; only plain names inside the audio folder are read.
    const bool plain = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    if (plain) {
        std::ifstream in(folder_ / (name + ".ogg"), std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        int channels = 0, rate = 0;
        short* samples = nullptr;
        // Counts samples per channel: 1000 stereo frames make 1000 * 2 * 2 = 4000 bytes below. A
        // missing or empty file gives -1 and leaves samples null, which free accepts.
        const int frames =
            bytes.empty() ? -1
                          : stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                     &channels, &rate, &samples);
        if (frames > 0 && (channels == 1 || channels == 2)) {
            alGenBuffers(1, &c.buffer);
            alBufferData(c.buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
                         frames * channels * static_cast<int>(sizeof(short)), rate);
            c.peak = peakOf(samples, frames * channels);
        } else if (!bytes.empty()) {
            log::warning(log::line("sound clip not readable: ", name));
        } else {
            log::debug(log::line("no sound clip named ", name));
        }
        std::free(samples);
    }
    return clips_[name] = c;
}

// The pointer is good only until voices_ grows or shrinks. An id whose voice was stopped or reaped
// gives null, and the callers then do nothing.
OpenAlAudio::Voice* OpenAlAudio::find(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const OpenAlAudio::Voice* OpenAlAudio::find(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

bool OpenAlAudio::held(const Voice& v) const {
    return v.paused || (listenerPaused_ && !v.ignoreListenerPause);
}

float OpenAlAudio::levelOf(const Voice& v) const {
    return VoiceLimiter::level(v.volume, master_, groups_.of(v.music));
}

// Takes the worst case, all peaks at the same instant: two levels of 0.5 with peaks 1.0 and 0.8,
// plus an extra of 0.3, give 0.5 + 0.4 + 0.3 = 1.2. Held and ended voices add nothing.
float OpenAlAudio::peakSum(float extra) const {
    float sum = extra;
    for (const Voice& v : voices_) {
        if (held(v)) continue;
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) continue;
        sum += levelOf(v) * v.peak;
    }
    return sum;
}

void OpenAlAudio::lowerGain(float extra) {
    limiter_.lower(peakSum(extra));
    // Gains only: a voice that is to sound again is let go after every gain is down.
    for (const Voice& v : voices_) alSourcef(v.source, AL_GAIN, levelOf(v) * limiter_.gain());
}

// A stopped source is left alone, since playing it would start the clip over; so would playing one
// that already plays. A voice held from its start stays in AL_INITIAL until let go.
void OpenAlAudio::apply(Voice& v) {
    alSourcef(v.source, AL_GAIN, levelOf(v) * limiter_.gain());
    const bool hold = held(v);
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (hold && state == AL_PLAYING) alSourcePause(v.source);
    if (!hold && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v.source);
}

// A looping source does not stop by itself, so its voice stays until stop().
void OpenAlAudio::reap() {
    std::erase_if(voices_, [](const Voice& v) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) return false;
        alDeleteSources(1, &v.source);
        return true;
    });
}

int OpenAlAudio::play(const VoiceRequest& request) {
    const Clip& c = clip(request.clip);
    if (!c.buffer) return -1;
    // Ended voices leave first, so that they do not count against the limit.
    reap();
    if (voices_.size() >= kMaxVoices) return -1;
    // Not in voices_ yet, so its share is handed to lowerGain() as the extra.
    Voice v{nextId_++,
            0,
            request.volume,
            request.paused,
            request.ignoreListenerPause,
            GroupVolumes::isMusic(request.clip),
            c.peak};
    // Every gain is down before the new voice's first sample (a voice that starts held is not
    // heard until it is let go, which lowers the gain again).
    if (!held(v)) lowerGain(levelOf(v) * v.peak);
    alGenSources(1, &v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(c.buffer));
    alSourcei(v.source, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    // Sounds of the game are not placed in the room: the listener hears them all the same.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    voices_.push_back(v);
    apply(voices_.back());
    return v.id;
}

void OpenAlAudio::stop(int voice) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it) {
        if (it->id != voice) continue;
        alSourceStop(it->source);
        alDeleteSources(1, &it->source);
        voices_.erase(it);
        return;
    }
}

// No lowerGain() here: a held voice only takes away from the sum.
void OpenAlAudio::pause(int voice) {
    if (Voice* v = find(voice)) {
        v->paused = true;
        apply(*v);
    }
}

void OpenAlAudio::resume(int voice) {
    if (Voice* v = find(voice)) {
        // Cleared before lowerGain(), so that peakSum() counts the voice before it sounds.
        v->paused = false;
        lowerGain(0);
        apply(*v);
    }
}

void OpenAlAudio::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) {
        v->volume = volume;
        lowerGain(0);
        apply(*v);
    }
}

bool OpenAlAudio::isPlaying(int voice) const {
    const Voice* v = find(voice);
    if (!v) return false;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // A paused source still counts as playing.
    return state != AL_STOPPED;
}

void OpenAlAudio::setListener(float masterVolume, bool paused) {
    // Both fields change before lowerGain(), so voices about to be let go are counted; only then
    // does apply() start them.
    master_ = std::clamp(masterVolume, 0.0f, 1.0f);
    listenerPaused_ = paused;
    lowerGain(0);
    for (Voice& v : voices_) apply(v);
}

void OpenAlAudio::setGroupVolumes(float music, float effects) {
    groups_.set(music, effects);
    // Volumes do not decide whether a voice is held, so setting the gains is enough.
    lowerGain(0);
}

void OpenAlAudio::update(float seconds) {
    reap();
    // Voices that ended leave room: the gain comes back slowly, never past what is safe.
    if (!limiter_.release(peakSum(0), seconds)) return;
    for (const Voice& v : voices_) alSourcef(v.source, AL_GAIN, levelOf(v) * limiter_.gain());
}

}  // namespace canopy::web
