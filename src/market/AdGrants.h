#pragma once
// The market's side of advertising's grants (ads/AdsHost.h): items in stock, and the owned counts
// its cards show.
namespace canopy {
class Engine;
}

namespace canopy::market {

// One more pot of `type` in stock; the new count.
int addPot(int type);
// One more nutrient of `kind` in stock, its count shown on the nutrient cards.
void addNutrientShown(int kind);

// A pot from a market card: in stock, its count shown on the pot cards.
void installAdGrants(Engine& engine);

}  // namespace canopy::market
