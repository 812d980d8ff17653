#include "platform/image_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

namespace canopy {

namespace {

bool startsWith(std::string_view bytes, std::string_view signature) {
    return bytes.size() >= signature.size() && bytes.substr(0, signature.size()) == signature;
}

// Only the two formats the game takes reach the decoder, not every format stb_image knows.
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

bool isPngOrJpeg(std::string_view bytes) {
    return startsWith(bytes, kPngSignature) ||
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

std::uint32_t be32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The bytes a PNG's image data inflates to when it holds exactly its pixels: each row of each
// (interlace) pass is a filter byte and its packed samples. 0 for a header no decoder takes.
std::uint64_t pngRawSize(std::uint64_t w, std::uint64_t h, int depth, int colourType,
                         bool interlaced) {
    int channels = 0;
    switch (colourType) {
        case 0:
            channels = 1;
            break;
        case 2:
            channels = 3;
            break;
        case 3:
            channels = 1;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            return 0;
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(channels) * depth;
    auto passSize = [bits](std::uint64_t pw, std::uint64_t ph) {
        return pw && ph ? ph * ((pw * bits + 7) / 8 + 1) : 0;
    };
    if (!interlaced) return passSize(w, h);
    struct Pass {
        std::uint64_t x0, y0, dx, dy;
    };
    const Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t total = 0;
    for (const Pass& p : passes) {
        const std::uint64_t pw = w > p.x0 ? (w - p.x0 + p.dx - 1) / p.dx : 0;
        const std::uint64_t ph = h > p.y0 ? (h - p.y0 + p.dy - 1) / p.dy : 0;
        total += passSize(pw, ph);
    }
    return total;
}

// The decoder grows its inflate buffer for as long as the compressed data goes on, so a few
// hundred kilobytes could claim a gigabyte. Inflate here first, into a buffer of what the
// header's pixels need and no more; empty when the data fits.
std::string pngInflateError(std::string_view bytes) {
    if (!startsWith(bytes, kPngSignature) || bytes.size() < 33 || bytes.substr(12, 4) != "IHDR" ||
        be32(bytes, 8) != 13)
        return {};  // the decoder refuses it on its own
    const std::uint64_t raw =
        pngRawSize(be32(bytes, 16), be32(bytes, 20), static_cast<unsigned char>(bytes[24]),
                   static_cast<unsigned char>(bytes[25]), bytes[28] != 0);
    if (raw == 0 || raw > static_cast<std::uint64_t>(INT_MAX)) return {};
    std::string data;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint64_t length = be32(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - 8) break;  // truncated: the decoder says so
        if (type == "IDAT") data.append(bytes.substr(at + 8, static_cast<std::size_t>(length)));
        if (type == "IEND") break;
        at += 8 + static_cast<std::size_t>(length) + 4;
    }
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX)) return {};
    // One byte more than the pixels need, so data that goes on past them shows.
    const auto room = static_cast<std::size_t>(raw) + 1;
    // Not zeroed first: the inflate writes every byte it reports.
    const std::unique_ptr<char[]> out(new char[room]);
    const int got = stbi_zlib_decode_buffer(out.get(), static_cast<int>(room), data.data(),
                                            static_cast<int>(data.size()));
    const bool overflowed = got < 0 && stbi_failure_reason() &&
                            std::strcmp(stbi_failure_reason(), "output buffer limit") == 0;
    if (overflowed || got > static_cast<int>(raw))
        return "image data inflates past the " + std::to_string(raw) + " bytes its pixels need";
    return {};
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
    if (std::string inflate = pngInflateError(bytes); !inflate.empty()) {
        out.error = inflate;
        return out;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        out.error = std::string("unreadable image header: ") + failureReason();
        return out;
    }
    if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
        out.error = sizeError(w, h, limits);
        return out;
    }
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
