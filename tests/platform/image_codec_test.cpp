// PNG and JPEG decoding within limits, PNG encoding, and run-time textures.
#include "platform/image_codec.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>

#include "platform/files.h"
#include "platform/texture.h"
#include "platform/ui/sprites.h"

using namespace canopy;

namespace {

// Red and alpha alternate with the parity of x + y (250 and 255, then 10 and 128), and green steps
// with the column. The half-transparent pixels make an exact comparison catch a codec that drops
// or premultiplies alpha. Green is cast to a byte, so it wraps from column 29 on: 29 * 9 = 261
// becomes 5.
Texture checker(int w, int h) {
    Texture t;
    t.width = w;
    t.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool on = (x + y) % 2 == 0;
            t.rgba.insert(t.rgba.end(), {static_cast<std::uint8_t>(on ? 250 : 10),
                                         static_cast<std::uint8_t>(x * 9), 77,
                                         static_cast<std::uint8_t>(on ? 255 : 128)});
        }
    return t;
}

// The encoder hands over its output piece by piece, so the callback appends to the string passed
// as its context. JPEG stores no alpha and quality 90 is lossy, so only sizes can be compared
// afterwards, not pixels.
std::string jpegOf(const Texture& t) {
    std::string out;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, t.width, t.height, 4, t.rgba.data(), 90);
    return out;
}

TEST(ImageCodec, PngRoundTripsExactlyAndJpegDecodes) {
    const Texture original = checker(13, 7);
    const std::string png = encodePng(original);
    DecodedImage back = decodeImage(png, {});
    ASSERT_TRUE(back.texture) << back.error;
    EXPECT_EQ(back.texture->width, 13);
    EXPECT_EQ(back.texture->height, 7);
    EXPECT_EQ(back.texture->rgba, original.rgba);

    DecodedImage jpeg = decodeImage(jpegOf(original), {});
    ASSERT_TRUE(jpeg.texture) << jpeg.error;
    EXPECT_EQ(jpeg.texture->width, 13);
    // Four bytes for each pixel, 364 in all, although a JPEG carries no alpha: decoded textures
    // have one layout whatever the source format.
    EXPECT_EQ(jpeg.texture->rgba.size(), 13u * 7u * 4u);

    // A texture without pixels gives an empty string, not a PNG of size zero.
    EXPECT_TRUE(encodePng(Texture{}).empty());
}

// An empty expected error means the image must decode. The limits are given as bytes, width,
// height, and each cap is inclusive: the 40 x 20 image passes at 40 and 20, but fails at width 39
// or height 19.
TEST(ImageCodec, OutsideBytesAreCheckedBeforeDecoding) {
    const std::string png = encodePng(checker(40, 20));
    struct Case {
        std::string name;
        std::string bytes;
        ImageLimits limits;
        std::string error;  // start of the reason
    };
    const Case cases[] = {
        {"over the byte cap", png, {png.size() - 1, 2048, 2048}, "image larger than"},
        {"at the byte cap", png, {png.size(), 2048, 2048}, ""},
        {"too wide", png, {1 << 20, 39, 2048}, "image of 40 x 20 pixels"},
        {"too tall", png, {1 << 20, 2048, 19}, "image of 40 x 20 pixels"},
        {"at the pixel cap", png, {1 << 20, 40, 20}, ""},
        {"truncated", png.substr(0, png.size() / 2), {}, "image not decodable"},
        {"signature only", png.substr(0, 8), {}, "unreadable image header"},
        {"empty", "", {}, "not a PNG or JPEG image"},
        {"text", "<html>hello</html>", {}, "not a PNG or JPEG image"},
        // Formats stb_image also knows never reach it.
        {"bitmap", "BM" + std::string(60, '\0'), {}, "not a PNG or JPEG image"},
        {"gif", "GIF89a" + std::string(40, '\0'), {}, "not a PNG or JPEG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage got = decodeImage(c.bytes, c.limits);
        EXPECT_EQ(got.texture != nullptr, c.error.empty()) << got.error;
        // Searching backwards from position 0 can match only there, which makes this a "starts
        // with" check. An empty prefix matches anything, so for images that decode the line above
        // does the real checking.
        EXPECT_EQ(got.error.rfind(c.error, 0), 0u) << got.error;
    }
}

// A PNG whose image data inflates to `inflated` zero bytes (every row filter "none", every pixel
// black), however many the header's pixels need.
std::string pngInflatingTo(std::uint32_t w, std::uint32_t h, int depth, int colour, bool interlaced,
                           std::size_t inflated) {
    // PNG stores its integers with the most significant byte first, whatever the host's order.
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    // The length field counts the data alone, while the checksum covers the type and the data.
    // Mixing the two up would get the file refused for a reason the test is not about.
    auto chunk = [&](const std::string& type, const std::string& data) {
        std::string body = type + data;
        auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
        return be(static_cast<std::uint32_t>(data.size())) + body + be(crc);
    };
    const std::string zeros(inflated, '\0');
    // Starts as the worst-case size, so that the buffer is big enough; compress2 then overwrites
    // it with the size actually used, and the resize cuts off the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uLong>(zeros.size()), 9);
    packed.resize(packedSize);
    // Thirteen bytes: width and height take four each, then come depth, colour type, compression
    // method, filter method and the interlace flag. The two methods are 0, the only values the PNG
    // standard defines.
    const std::string header = be(w) + be(h) +
                               std::string{static_cast<char>(depth), static_cast<char>(colour), 0,
                                           0, static_cast<char>(interlaced)};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
           chunk("IEND", "");
}

TEST(ImageCodec, ImageDataIsInflatedOnlyAsFarAsItsPixelsNeed) {
    struct Case {
        const char* name;
        std::uint32_t w, h;
        int depth, colour;
        bool interlaced;
        std::size_t inflated;
        bool decodes;
    };
    // Rows of a filter byte and their samples. Adam7's seven passes over 13 x 7 pixels of 3 bytes
    // are 2x1, 2x1, 4x1, 3x2, 7x2, 6x4 and 13x3 pixels.
    const std::size_t rgba2048 = 2048u * (2048u * 4u + 1u);
    // The passes add up to 7 + 7 + 13 + 20 + 44 + 76 + 120 = 287 bytes, against 7 * 40 = 280 for
    // the same image without interlacing. A bound that ignored the passes would refuse a valid
    // image.
    const std::size_t adam7 = 1 * (6 + 1) + 1 * (6 + 1) + 1 * (12 + 1) + 2 * (9 + 1) +
                              2 * (21 + 1) + 4 * (18 + 1) + 3 * (39 + 1);
    // Rows round up to whole bytes: 13 one-bit pixels take 2 bytes and a filter byte, so 7 rows
    // need 21. Five 16-bit grey and alpha pixels take 20 bytes and a filter byte, so 3 rows need
    // 63, and 64 is one too many.
    const Case cases[] = {
        {"exactly its pixels", 2048, 2048, 8, 6, false, rgba2048, true},
        {"one byte more", 2048, 2048, 8, 6, false, rgba2048 + 1, false},
        {"64 MB more", 2048, 2048, 8, 6, false, rgba2048 + (std::size_t{64} << 20), false},
        {"interlaced, exactly", 13, 7, 8, 2, true, adam7, true},
        {"interlaced, one more", 13, 7, 8, 2, true, adam7 + 1, false},
        {"1-bit grey, exactly", 13, 7, 1, 0, false, 7 * (2 + 1), true},
        {"16-bit grey and alpha, one more", 5, 3, 16, 4, false, 3 * (20 + 1) + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png =
            pngInflatingTo(c.w, c.h, c.depth, c.colour, c.interlaced, c.inflated);
        DecodedImage got = decodeImage(png, {});
        EXPECT_EQ(got.texture != nullptr, c.decodes) << got.error;
        if (!c.decodes) {
            // The reason is checked as well, so an image refused for a malformed chunk or its
            // dimensions does not count as a pass.
            EXPECT_EQ(got.error.rfind("image data inflates past the", 0), 0u) << got.error;
        }
    }
}

// The sprite is the only outside holder of its texture once the local pointer is reset, while the
// loose texture has none from the start. Each release is expected to drop exactly one, so a
// texture left unheld in the registry by another test would upset the counts.
TEST(Textures, RegistryKeepsWhatIsHeldAndSetsTheNativeSize) {
    auto held = std::make_shared<Texture>(checker(4, 2));
    Sprite sprite = Sprite::whole("test/held", held);
    textures::put("test/loose", std::make_shared<Texture>(checker(3, 3)));
    held.reset();
    EXPECT_EQ(sprite.width, 4);
    EXPECT_EQ(sprite.pivot.y, 0.5f);
    EXPECT_EQ(sprite.pixelsPerUnit, 100);
    ASSERT_TRUE(sprites::size("test/held"));
    EXPECT_EQ(sprites::size("test/held")->x, 4);

    // The sprite still holds its texture; the loose one goes.
    EXPECT_EQ(textures::releaseUnused(), 1u);
    EXPECT_TRUE(textures::find("test/held"));
    EXPECT_FALSE(textures::find("test/loose"));
    // Assigning an empty sprite lets go of the last outside reference, so the next release can
    // drop the texture.
    sprite = Sprite{};
    EXPECT_EQ(textures::releaseUnused(), 1u);
    EXPECT_FALSE(textures::find("test/held"));
}

}  // namespace
