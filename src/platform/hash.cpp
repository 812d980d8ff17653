/*
 * Spells each digest byte as two hex digits, high nibble first, so 0x05 becomes "05" and leading
 * zeros stay.
 */
#include "platform/hash.h"

namespace canopy {

std::string sha256Hex(std::string_view bytes) {
    const auto digest = sha256(bytes);
    if (!digest) return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(digest->size() * 2);
    for (const std::uint8_t byte : *digest) {
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
    return out;
}

}  // namespace canopy
