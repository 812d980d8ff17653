#pragma once
// Digests for names derived from outside text (cache file names).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace canopy {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 of the bytes; nullopt only when the crypto library fails.
std::optional<Sha256Digest> sha256(std::string_view bytes);

// SHA-256 of the bytes as 64 lower-case hex digits (empty when the digest failed).
std::string sha256Hex(std::string_view bytes);

}  // namespace canopy
