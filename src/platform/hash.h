#pragma once
// Digests for names derived from outside text (cache file names).
#include <string>
#include <string_view>

namespace canopy {

// SHA-256 of the bytes as 64 lower-case hex digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace canopy
