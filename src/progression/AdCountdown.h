#pragma once
// The instruction bar's and the levels' answers to advertising (ads/AdsHost.h): the countdown
// before a timed interstitial, the level the reward labels read, the tutorial's end.
namespace canopy {
class Engine;
}

namespace canopy::progression {

void installAdCountdown(Engine& engine);

}  // namespace canopy::progression
