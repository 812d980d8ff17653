#include "desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/log.h"

namespace canopy::desktop {
namespace {
constexpr int kChannels = 32;
// Room for a few voices at full volume before the sum reaches full scale.
constexpr float kHeadroom = 0.6f;
// The limiter holds the mix's peaks under this share of full scale.
constexpr float kCeiling = 0.9f;
// Recovery of the limiter's gain, per second, once the peaks are below the ceiling.
constexpr float kReleasePerSecond = 0.5f;
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::filesystem::path clipFolder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        log::warning(log::line("no sound device, playing silently: ", Mix_GetError()));
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(clipFolder)));
}

MixerAudio::MixerAudio(std::filesystem::path clipFolder) : folder_(std::move(clipFolder)) {
    Mix_AllocateChannels(kChannels);
    channels_.resize(kChannels);
    Mix_SetPostMix(&MixerAudio::measureMix, this);
}

void MixerAudio::measureMix(void* self, unsigned char* stream, int bytes) {
    auto* me = static_cast<MixerAudio*>(self);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int n = bytes / static_cast<int>(sizeof(Sint16));
    int peak = 0;
    long long clipped = 0;
    for (int i = 0; i < n; ++i) {
        const int v = std::abs(static_cast<int>(samples[i]));
        peak = std::max(peak, v);
        if (v >= 32767) ++clipped;
    }
    const float p = static_cast<float>(peak) / 32768.0f;
    // The main thread takes the highest peak since it last looked.
    float seen = me->peak_.load();
    while (p > seen && !me->peak_.compare_exchange_weak(seen, p)) {
    }
    me->clipped_ += clipped;
    me->mixed_ += n;
}

void MixerAudio::update(float seconds) {
    const float peak = peak_.exchange(0);
    float gain = limiterGain_;
    if (peak > kCeiling) {
        // The voices as they are now would peak at peak / gain: bring that under the ceiling.
        gain = std::max(0.05f, gain * kCeiling / peak);
    } else if (gain < 1) {
        gain = std::min(1.0f, gain + kReleasePerSecond * std::max(seconds, 0.0f));
    }
    if (gain == limiterGain_) return;
    limiterGain_ = gain;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].id >= 0) apply(ch);
}

void MixerAudio::setGroupVolumes(float music, float effects) {
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].id >= 0) apply(ch);
}

MixerAudio::~MixerAudio() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    if (mixed_ > 0)
        log::info(log::line("sound: ", clipped_.load(), " of ", mixed_.load(),
                            " samples reached full scale"));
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
    const float group = v.music ? musicVolume_ : effectsVolume_;
    const float level = v.volume * master_ * group * kHeadroom * limiterGain_;
    Mix_Volume(channel, static_cast<int>(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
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
    v = Voice{nextId_++, request.volume, request.paused, request.ignoreListenerPause,
              request.clip.starts_with("music/")};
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
