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
// Room for a few voices at full volume before the sum reaches full scale (as on the desktop).
constexpr float kHeadroom = 0.6f;
// Voices at once; a request beyond them replaces nothing and is not heard.
constexpr size_t kMaxVoices = 32;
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

OpenAlAudio::~OpenAlAudio() {
    for (Voice& v : voices_) alDeleteSources(1, &v.source);
    for (auto& [name, buffer] : clips_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlAudio::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    ALuint buffer = 0;
    // Clip names come from scene files; only plain names inside the audio folder are read.
    const bool plain = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    if (plain) {
        std::ifstream in(folder_ / (name + ".ogg"), std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        int channels = 0, rate = 0;
        short* samples = nullptr;
        const int frames =
            bytes.empty() ? -1
                          : stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                     &channels, &rate, &samples);
        if (frames > 0 && (channels == 1 || channels == 2)) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
                         frames * channels * static_cast<int>(sizeof(short)), rate);
        } else if (!bytes.empty()) {
            log::warning(log::line("sound clip not readable: ", name));
        } else {
            log::debug(log::line("no sound clip named ", name));
        }
        std::free(samples);
    }
    clips_[name] = buffer;
    return buffer;
}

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

void OpenAlAudio::apply(Voice& v) {
    alSourcef(v.source, AL_GAIN, std::clamp(v.volume * master_ * kHeadroom, 0.0f, 1.0f));
    const bool hold = v.paused || (listenerPaused_ && !v.ignoreListenerPause);
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (hold && state == AL_PLAYING) alSourcePause(v.source);
    if (!hold && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v.source);
}

int OpenAlAudio::play(const VoiceRequest& request) {
    const ALuint buffer = clip(request.clip);
    if (!buffer) return -1;
    // Voices that ended give their source back first.
    std::erase_if(voices_, [](const Voice& v) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) return false;
        alDeleteSources(1, &v.source);
        return true;
    });
    if (voices_.size() >= kMaxVoices) return -1;
    Voice v{nextId_++, 0, request.volume, request.paused, request.ignoreListenerPause};
    alGenSources(1, &v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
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

void OpenAlAudio::pause(int voice) {
    if (Voice* v = find(voice)) {
        v->paused = true;
        apply(*v);
    }
}

void OpenAlAudio::resume(int voice) {
    if (Voice* v = find(voice)) {
        v->paused = false;
        apply(*v);
    }
}

void OpenAlAudio::setVolume(int voice, float volume) {
    if (Voice* v = find(voice)) {
        v->volume = volume;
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
    master_ = std::clamp(masterVolume, 0.0f, 1.0f);
    listenerPaused_ = paused;
    for (Voice& v : voices_) apply(v);
}

}  // namespace canopy::web
