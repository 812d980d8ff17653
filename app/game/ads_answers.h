#pragma once
// What advertising asks of the game (ads/AdsHost.h) and the game controller's rewarded offers
// (core/RewardRequest.h), answered by the folders that own them, on one engine.
namespace canopy {

class Engine;

void installAdvertisingAnswers(Engine& engine);

}  // namespace canopy
