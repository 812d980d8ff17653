// Image bytes as a banner download, the banner cache and the bundled pictures give them to the
// decoder: either a refusal with its reason or RGBA pixels of the size the image says, within
// the limits; a decoded image encodes again.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace canopy;
    // Small limits as well as the banners' own, so both paths of every check are reached.
    const ImageLimits limits[] = {{}, {4096, 64, 64}};
    for (const ImageLimits& l : limits) {
        const DecodedImage image = decodeImage(fuzz::bytes(data, size), l);
        if (!image.texture) {
            if (image.error.empty()) std::abort();
            continue;
        }
        const Texture& t = *image.texture;
        if (t.width <= 0 || t.height <= 0 || t.width > l.maxWidth || t.height > l.maxHeight ||
            t.rgba.size() != static_cast<std::size_t>(t.width) * t.height * 4)
            std::abort();
        if (encodePng(t).empty()) std::abort();
    }
    return 0;
}
