#pragma once
// The shop floor's rewarded offers and its answers to advertising (ads/AdsHost.h): the grams an
// order misses, and collect-double on a sale.
namespace canopy {
class Engine;
}

namespace canopy::shop {

// A rewarded ad for `amount` grams of strain `index`: on the reward they arrive and the served
// customer's offer panel opens again.
void requestBudsForOrder(int index, int amount);
// The same for a joint order, whose offer panel opens again whatever the ad does.
void requestBudsForJoint(int index, int amount);

void installAdGrants(Engine& engine);

}  // namespace canopy::shop
