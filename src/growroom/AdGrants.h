#pragma once
// The grow room's side of advertising's grants (ads/AdsHost.h): a free pot onto the shelf, a free
// nutrient to the plant or into stock.
#include <functional>

namespace canopy {
class Engine;
}

namespace canopy::grow {

// One pot or nutrient into the market's stock (the market owns it; the composition passes these
// in, since the grow room and the market do not know each other).
struct StockAdds {
    std::function<void(int type)> pot;
    std::function<void(int kind)> nutrient;
};
void installAdGrants(Engine& engine, StockAdds stock);

}  // namespace canopy::grow
