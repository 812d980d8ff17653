// The digest in the browser build: Mbed TLS's SHA-256, compiled from its sources (OpenSSL, which
// the native build uses, is a host library).
#include <mbedtls/sha256.h>

#include "platform/hash.h"

namespace canopy {

std::optional<Sha256Digest> sha256(std::string_view bytes) {
    Sha256Digest digest{};
    if (mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           digest.data(), /*is224=*/0) != 0)
        return std::nullopt;
    return digest;
}

}  // namespace canopy
