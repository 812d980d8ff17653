#include "platform/hash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The FIPS 180-2 examples and the empty message: the 56-byte one needs a second block for its
// padding, the million bytes exercise the length counter; a NUL inside must not end the input.
TEST(Sha256, StandardVectors) {
    struct Case {
        std::string input;
        const char* hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string("a\0b", 3),
         "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canopy::sha256Hex(c.input), c.hex) << c.input.size() << " bytes";
}

}  // namespace
