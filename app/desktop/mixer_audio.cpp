/*
 * Plays the game's sounds on a fixed set of SDL_mixer channels, where channels_[i] describes what
 * mixer channel i holds. A voice is known by a number that counts up, so an old number does not
 * reach a newer voice on the same channel. Each channel's volume is its own level times one shared
 * gain: whatever may make the mix louder calls lowerGain first, and update lets the gain come
 * back. measureMix runs on the audio thread and only adds to the sample counters that the
 * destructor logs.
 */
#include "desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/log.h"

namespace canopy::desktop {
namespace {
// The number of mixer channels and the size of channels_, which must agree; with all of them busy
// play returns -1.
constexpr int kChannels = 32;

// A decoded clip's loudest sample, 0..1 of full scale (1 when the output is not 16-bit).
float peakOf(const Mix_Chunk& chunk) {
    // The samples can be read as 16-bit only if the device was really opened that way; otherwise 1
    // is the cautious answer.
    Uint16 format = 0;
    if (Mix_QuerySpec(nullptr, &format, nullptr) == 0 || format != AUDIO_S16SYS) return 1;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
    int peak = 0;
    // alen counts bytes, and left and right samples alternate, so the peak is taken over both
    // sides. Widening to int before abs matters for -32768, whose positive value does not fit 16
    // bits.
    for (Uint32 i = 0; i < chunk.alen / sizeof(Sint16); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return static_cast<float>(peak) / 32768.0f;
}
}  // namespace

// Returns null when there is no sound device, so the caller must be ready to go on without a
// mixer. Mix_GetError is SDL's own error text, so the one message serves both failures.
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
    // From here on the audio thread holds this pointer, until the destructor takes the callback
    // away.
    Mix_SetPostMix(&MixerAudio::measureMix, this);
}

void MixerAudio::measureMix(void* self, unsigned char* stream, int bytes) {
    auto* me = static_cast<MixerAudio*>(self);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int n = bytes / static_cast<int>(sizeof(Sint16));
    long long clipped = 0;
    for (int i = 0; i < n; ++i)
        if (samples[i] >= 32767 || samples[i] <= -32767) ++clipped;
    // Added once per buffer rather than once per sample, to keep the shared counters out of the
    // loop.
    me->clipped_ += clipped;
    me->mixed_ += n;
}

float MixerAudio::levelOf(const Voice& v) const {
    return VoiceLimiter::level(v.volume, master_, groups_.of(v.music));
}

float MixerAudio::peakSum(float extra) const {
    float sum = extra;
    for (int ch = 0; ch < kChannels; ++ch) {
        const Voice& v = channels_[static_cast<size_t>(ch)];
        if (v.id < 0 || v.paused || (listenerPaused_ && !v.ignoreListenerPause)) continue;
        if (Mix_Playing(ch) == 0) continue;
        sum += levelOf(v) * v.peak;
    }
    return sum;
}

// Fits the shared gain to the present voices plus extra, then sets the volume of each channel in
// use. Call it after changing a level or a pause flag, since peakSum reads those.
void MixerAudio::lowerGain(float extra) {
    limiter_.lower(peakSum(extra));
    // Volumes only: a voice that is to sound again is let go after every volume is down.
    for (int ch = 0; ch < kChannels; ++ch) {
        const Voice& v = channels_[static_cast<size_t>(ch)];
        if (v.id >= 0)
            Mix_Volume(ch, static_cast<int>(levelOf(v) * limiter_.gain() * MIX_MAX_VOLUME));
    }
}

void MixerAudio::update(float seconds) {
    // Voices that ended leave room: the gain comes back slowly, never past what is safe.
    if (!limiter_.release(peakSum(0), seconds)) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].id >= 0) apply(ch);
}

void MixerAudio::setGroupVolumes(float music, float effects) {
    groups_.set(music, effects);
    lowerGain(0);
}

// The order matters: the callback goes first because it uses this object, the channels stop before
// their clips are freed, and the clips are freed before the mixer closes.
MixerAudio::~MixerAudio() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    if (mixed_ > 0)
        log::info(log::line("sound: ", clipped_.load(), " of ", mixed_.load(),
                            " samples reached full scale"));
    for (auto& [name, c] : clips_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads a clip on first use and remembers the outcome. Failures are kept too, with a null chunk,
// so a missing clip is searched for on disk only once.
const MixerAudio::Clip& MixerAudio::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    Clip c;
    // Clip names come from scene files; only plain names inside the audio folder are read.
    const bool plain = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    if (plain) {
        // The .ogg file goes before the .wav. The first file that exists ends the search, even if
        // it cannot be decoded.
        for (const char* ext : {".ogg", ".wav"}) {
            const std::filesystem::path file = folder_ / (name + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            c.chunk = Mix_LoadWAV(file.string().c_str());
            if (!c.chunk) log::warning(log::line("sound clip not readable: ", file.string()));
            break;
        }
    }
    if (!c.chunk && plain) log::debug(log::line("no sound clip named ", name));
    if (c.chunk) c.peak = peakOf(*c.chunk);
    return clips_[name] = c;
}

int MixerAudio::channelOf(int voice) const {
    // Free channels carry the id -1, so without this test a voice of -1 would match one of them.
    if (voice < 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].id == voice) return ch;
    return -1;
}

void MixerAudio::apply(int channel) {
    const Voice& v = channels_[static_cast<size_t>(channel)];
    // MIX_MAX_VOLUME is 128: a level of 0.5 under a gain of 0.5 sets 32.
    Mix_Volume(channel, static_cast<int>(levelOf(v) * limiter_.gain() * MIX_MAX_VOLUME));
    const bool hold = v.paused || (listenerPaused_ && !v.ignoreListenerPause);
    if (hold)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

// Starts a clip and returns its voice number, or -1 when the clip cannot be loaded, no channel is
// free or the mixer refuses.
int MixerAudio::play(const VoiceRequest& request) {
    const Clip& c = clip(request.clip);
    if (!c.chunk) return -1;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) return -1;
    Voice& v = channels_[static_cast<size_t>(channel)];
    // Filled in before lowerGain, which sets the volume only of channels whose id is not negative.
    v = Voice{nextId_++,
              request.volume,
              request.paused,
              request.ignoreListenerPause,
              GroupVolumes::isMusic(request.clip),
              c.peak};
    // Every volume is down before the audio thread mixes the new voice's first sample (counted
    // even when it starts paused: it may sound for a buffer before its pause is set).
    lowerGain(levelOf(v) * v.peak);
    if (Mix_PlayChannel(channel, c.chunk, request.loop ? -1 : 0) != channel) {
        // Gives the slot back, so that later volume changes skip it.
        v.id = -1;
        return -1;
    }
    // Only now can a voice that starts paused be held, as the mixer pauses only channels that are
    // playing.
    apply(channel);
    return v.id;
}

void MixerAudio::stop(int voice) {
    const int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)].id = -1;
}

// No lowerGain here, since a paused voice only makes the sum smaller.
void MixerAudio::pause(int voice) {
    if (const int ch = channelOf(voice); ch >= 0) {
        channels_[static_cast<size_t>(ch)].paused = true;
        apply(ch);
    }
}

void MixerAudio::resume(int voice) {
    if (const int ch = channelOf(voice); ch >= 0) {
        // Cleared before lowerGain so that the sum counts this voice again; apply then lets it
        // sound, with the gain already down.
        channels_[static_cast<size_t>(ch)].paused = false;
        lowerGain(0);
        apply(ch);
    }
}

void MixerAudio::setVolume(int voice, float volume) {
    if (const int ch = channelOf(voice); ch >= 0) {
        channels_[static_cast<size_t>(ch)].volume = volume;
        lowerGain(0);
        apply(ch);
    }
}

// A voice that ran out keeps its number in channels_ until the channel is used again, so the mixer
// has to be asked as well.
bool MixerAudio::isPlaying(int voice) const {
    const int ch = channelOf(voice);
    // A paused channel still counts as playing for the mixer.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

// Sets the master volume, held to 0..1, and the pause of the whole game, which spares voices that
// ignore it. The gain is lowered before the loop lets the held voices sound again.
void MixerAudio::setListener(float masterVolume, bool paused) {
    master_ = std::clamp(masterVolume, 0.0f, 1.0f);
    listenerPaused_ = paused;
    lowerGain(0);
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[static_cast<size_t>(ch)].id >= 0) apply(ch);
}

}  // namespace canopy::desktop
