/*
 * Spreads a 64-bit seed over four 32-bit words of state and draws every number from them through
 * nextU32, which the other draws build on. Each draw moves the state on, so the same calls in the
 * same order repeat the same sequence. gameRandom hands out the shared generator, making it on
 * first use.
 */
#include "platform/random.h"

#include <algorithm>
#include <memory>

#include "platform/services.h"

namespace canopy {
namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t rotl(uint32_t x, int k) {
    // k must be 1 to 31: at 0 the right shift would be by 32, which is undefined.
    return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    this->seed(seed);
}

void Random::seed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = splitmix64(x);
    const uint64_t b = splitmix64(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever give zeros.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::nextU32() {
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

uint64_t Random::nextU64() {
    // Drawn in its own statement because the two sides of | have no fixed order of evaluation.
    const uint64_t hi = nextU32();
    return (hi << 32) | nextU32();
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // The span fits in 32 bits even for the full int range.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    // Lemire's multiply-and-reject: unbiased, and usually a single draw.
    uint64_t m = static_cast<uint64_t>(nextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the count of low values to reject so that each result keeps
        // equally many draws. For range(1, 7) span is 6 and this is 4; a draw of 0xC0000000 gives
        // high part 4 and low part 0x80000000, which is kept, so 1 + 4 = 5 is returned.
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(nextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Random::value() {
    return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
    const double t = value();
    // (1 - t) * a + t * b hits both ends exactly; the clamp keeps rounding inside [lo, hi].
    const double x = (1.0 - t) * a + t * b;
    const float lo = std::min(a, b), hi = std::max(a, b);
    return std::clamp(static_cast<float>(x), lo, hi);
}

Random& gameRandom() {
    auto& generator = Services::current().random;
    if (!generator) generator = std::make_unique<Random>();
    return *generator;
}

}  // namespace canopy
