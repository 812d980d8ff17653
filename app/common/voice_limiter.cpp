/*
 * Works out voice levels and one shared gain from the peak sums callers pass in; lower can only
 * reduce that gain, while release can also raise it over time.
 */
#include "common/voice_limiter.h"

#include <algorithm>

namespace canopy {

void GroupVolumes::set(float musicVolume, float effectsVolume) {
    music = std::clamp(musicVolume, 0.0f, 1.0f);
    effects = std::clamp(effectsVolume, 0.0f, 1.0f);
}

float VoiceLimiter::level(float volume, float master, float group) {
    return std::clamp(volume * master * group * kHeadroom, 0.0f, 1.0f);
}

float VoiceLimiter::safeGain(float peakSum) {
    // Peaks summing to 1.8 give 0.9 / 1.8 = 0.5. A sum of zero never reaches the division.
    return peakSum > kCeiling ? kCeiling / peakSum : 1.0f;
}

bool VoiceLimiter::lower(float peakSum) {
    const float safe = safeGain(peakSum);
    if (safe >= gain_) return false;
    gain_ = safe;
    return true;
}

bool VoiceLimiter::release(float peakSum, float seconds) {
    const float safe = safeGain(peakSum);
    // From 0.5 towards 1, a step of 0.2 seconds gives 0.5 + 0.5 * 0.2 = 0.6. Negative time counts
    // as zero.
    float gain = gain_;
    if (gain > safe)
        gain = safe;
    else if (gain < safe)
        gain = std::min(safe, gain + kReleasePerSecond * std::max(seconds, 0.0f));
    if (gain == gain_) return false;
    gain_ = gain;
    return true;
}

}  // namespace canopy
