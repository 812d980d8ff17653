#include "desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace canopy::desktop {
namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<MixerAudio> MixerAudio::open(std::filesystem::path clipFolder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        log::warning(log::line("no sound device, playing silently: ", Mix_GetError()));
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(clipFolder)));
}

MixerAudio::MixerAudio(std::filesystem::path clipFolder) : folder_(std::move(clipFolder)) {
    Mix_AllocateChannels(kChannels);
    channels_.resize(kChannels);
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    // Clip names come from scene files; only plain names inside the audio folder are read.
    const bool plain = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    if (plain) {
        for (const char* ext : {".ogg", ".wav"}) {
            const std::filesystem::path file = folder_ / (name + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            chunk = Mix_LoadWAV(file.string().c_str());
            if (!chunk) log::warning(log::line("sound clip not readable: ", file.string()));
            break;
        }
    }
    if (!chunk && plain) log::debug(log::line("no sound clip named ", name));
    clips_[name] = chunk;
    return chunk;
}

int MixerAudio::channelOf(int voice) const {
    if (voice < 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].id == voice) return ch;
    return -1;
}

void MixerAudio::apply(int channel) {
    const Voice& v = channels_[static_cast<size_t>(channel)];
    Mix_Volume(channel,
               static_cast<int>(std::clamp(v.volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    const bool hold = v.paused || (listenerPaused_ && !v.ignoreListenerPause);
    if (hold)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

int MixerAudio::play(const VoiceRequest& request) {
    Mix_Chunk* chunk = clip(request.clip);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Voice& v = channels_[static_cast<size_t>(channel)];
    v = Voice{nextId_++, request.volume, request.paused, request.ignoreListenerPause};
    apply(channel);
    return v.id;
}

void MixerAudio::stop(int voice) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)].id = -1;
}

void MixerAudio::pause(int voice) {
    if (const int ch = channelOf(voice); ch >= 0) {
        channels_[static_cast<size_t>(ch)].paused = true;
        apply(ch);
    }
}

void MixerAudio::resume(int voice) {
    if (const int ch = channelOf(voice); ch >= 0) {
        channels_[static_cast<size_t>(ch)].paused = false;
        apply(ch);
    }
}

void MixerAudio::setVolume(int voice, float volume) {
    if (const int ch = channelOf(voice); ch >= 0) {
        channels_[static_cast<size_t>(ch)].volume = volume;
        apply(ch);
    }
}

bool MixerAudio::isPlaying(int voice) const {
    const int ch = channelOf(voice);
    // A paused channel still counts as playing for the mixer.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::setListener(float masterVolume, bool paused) {
    master_ = std::clamp(masterVolume, 0.0f, 1.0f);
    listenerPaused_ = paused;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].id >= 0) apply(ch);
}

}  // namespace canopy::desktop
