#pragma once
// The HUD's answers to advertising (ads/AdsHost.h): its panels, and the currency grants with
// their fly-in counters.
namespace canopy {
class Engine;
}

namespace canopy::ui {

void installAdsHud(Engine& engine);

}  // namespace canopy::ui
