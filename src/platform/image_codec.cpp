/*
 * Decodes PNG and JPEG bytes into RGBA textures and encodes textures as PNG, through stb_image and
 * stb_image_write. decodeImage() goes from the cheapest test to the dearest: byte count,
 * signature, claimed size, then the full decode, so an image with oversized dimensions is turned
 * away before its pixels are decoded. A failed check leaves the texture unset and puts the reason
 * in error.
 */
#include "platform/image_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace canopy {

namespace {

bool startsWith(std::string_view bytes, std::string_view signature) {
    return bytes.size() >= signature.size() && bytes.substr(0, signature.size()) == signature;
}

// Only the two formats the game takes reach the decoder, not every format stb_image knows.
bool isPngOrJpeg(std::string_view bytes) {
    return startsWith(bytes, std::string_view("\x89PNG\r\n\x1a\n", 8)) ||
           startsWith(bytes, std::string_view("\xff\xd8\xff", 3));
}

// The pixel size a PNG's header chunk claims, read before any decoder runs.
bool pngSize(std::string_view bytes, long long& w, long long& h) {
    // A PNG opens with an 8-byte signature, a 4-byte chunk length and the chunk type at 12; width
    // and height follow at 16 and 20, so 24 bytes are the least needed.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return false;
    auto be = [&](std::size_t at) {
        long long v = 0;
        // Big-endian, so 00 00 01 02 gives 258; long long holds the full unsigned 32-bit range
        // without turning negative.
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    w = be(16);
    h = be(20);
    return true;
}

std::string sizeError(long long w, long long h, const ImageLimits& limits) {
    return "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is over the " +
           std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight) + " limit";
}

std::string failureReason() {
    const char* reason = stbi_failure_reason();
    return reason ? reason : "unknown";
}

}  // namespace

DecodedImage decodeImage(std::string_view bytes, const ImageLimits& limits) {
    DecodedImage out;
    // stb_image takes the length as an int, so INT_MAX bounds the cast below whatever the limit
    // is.
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        out.error = "image larger than " + std::to_string(limits.maxBytes) + " bytes";
        return out;
    }
    if (!isPngOrJpeg(bytes)) {
        out.error = "not a PNG or JPEG image";
        return out;
    }
    if (long long pw = 0, ph = 0;
        pngSize(bytes, pw, ph) && (pw > limits.maxWidth || ph > limits.maxHeight)) {
        out.error = sizeError(pw, ph, limits);
        return out;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        out.error = std::string("unreadable image header: ") + failureReason();
        return out;
    }
    // This is the size check that catches a JPEG, for which pngSize() finds no header.
    if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
        out.error = sizeError(w, h, limits);
        return out;
    }
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        out.error = std::string("image not decodable: ") + failureReason();
        return out;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    texture->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    out.texture = std::move(texture);
    return out;
}

std::string encodePng(const Texture& texture) {
    const std::size_t expected = static_cast<std::size_t>(texture.width) * texture.height * 4;
    // The encoder reads width * height * 4 bytes from rgba, so a buffer of another size is refused
    // first.
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != expected) return {};
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &out, texture.width, texture.height, 4, texture.rgba.data(),
                                texture.width * 4))
        return {};
    return out;
}

}  // namespace canopy
