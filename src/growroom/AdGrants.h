#pragma once
// The grow room's side of advertising's grants (ads/AdsHost.h): a free pot onto the shelf, a free
// nutrient to the plant or into stock.
namespace canopy {
class Engine;
}

namespace canopy::grow {

void installAdGrants(Engine& engine);

}  // namespace canopy::grow
