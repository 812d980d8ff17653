#pragma once
// PNG and JPEG decoding and PNG encoding (stb_image). Outside bytes are checked before the
// decoder sees them: a size cap, the format's signature, and the pixel size read from the header.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/texture.h"

namespace canopy {

struct ImageLimits {
    std::size_t maxBytes = 2u << 20;
    int maxWidth = 2048;
    int maxHeight = 2048;
};

struct DecodedImage {
    std::shared_ptr<Texture> texture;  // null on failure
    std::string error;                 // why not, for the log
};

// A PNG or JPEG within the limits, as RGBA. Never throws.
DecodedImage decodeImage(std::string_view bytes, const ImageLimits& limits);
// The texture as a PNG file's bytes; empty when it has no pixels.
std::string encodePng(const Texture& texture);

}  // namespace canopy
