#pragma once
// The gains every sound back end gives its voices, so that the voices sounding together cannot
// reach full scale. A voice plays at its level (its volume, the master volume and its group's
// volume, less some headroom); however the clips line up, the mix is never louder than the sum of
// the sounding voices' peaks at their levels. Whenever that sum would pass the ceiling, one gain
// over all voices comes down at once; once voices end it comes back slowly.
#include <string_view>

namespace canopy {

// The player's music and effects volumes, 0..1. Clips under "music/" follow the music volume,
// every other clip the effects volume.
struct GroupVolumes {
    float music = 1;
    float effects = 1;

    static bool isMusic(std::string_view clip) { return clip.starts_with("music/"); }
    // Out-of-range volumes are held to 0..1.
    void set(float musicVolume, float effectsVolume);
    float of(bool musicClip) const { return musicClip ? music : effects; }
};

class VoiceLimiter {
  public:
    // Room for a few voices at full volume before the sum reaches full scale.
    static constexpr float kHeadroom = 0.6f;
    // The mix's peaks are held under this share of full scale.
    static constexpr float kCeiling = 0.9f;
    // Recovery of the shared gain, per second, once the peaks are below the ceiling.
    static constexpr float kReleasePerSecond = 0.5f;

    // A voice's level before the shared gain, 0..1.
    static float level(float volume, float master, float group);
    // The highest gain that keeps voices whose peaks at their levels sum to `peakSum` under the
    // ceiling (1 when they are under it already).
    static float safeGain(float peakSum);

    float gain() const { return gain_; }
    // Down at once to what `peakSum` allows, never up (for a voice about to start, or louder).
    // True when the gain changed.
    bool lower(float peakSum);
    // `seconds` later: down at once where `peakSum` asks for it, otherwise back up towards what
    // is safe by kReleasePerSecond. True when the gain changed.
    bool release(float peakSum, float seconds);

  private:
    float gain_ = 1;
};

}  // namespace canopy
