// The digest natively: OpenSSL's (the browser build takes web/hash_mbedtls.cpp).
#include <openssl/evp.h>

#include "platform/hash.h"

namespace canopy {

std::optional<Sha256Digest> sha256(std::string_view bytes) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) ||
        length != digest.size())
        return std::nullopt;
    return digest;
}

}  // namespace canopy
