#pragma once
// The procedural surface patterns (wood, concrete, tiles, fabric, metal) as square RGBA8
// images that tile seamlessly, made from seeded value noise of our own. Each texel is the
// material colour's multiplier halved (128 leaves the colour as it is), so one pattern serves
// every material that names it.
#include <cstdint>
#include <vector>

#include "platform/render/render_model.h"

namespace canopy::render {

constexpr int kPatternSize = 256;

// kPatternSize * kPatternSize * 4 bytes; Pattern::None is flat 128.
std::vector<std::uint8_t> patternImage(Pattern pattern);

}  // namespace canopy::render
