/*
 * Computes tileable surface images on the CPU. A pixel loop hands each texel's centre to a
 * per-pattern formula, which mixes layered lattice noise with sines, planks or tile edges into a
 * factor near 1, and the loop stores that factor as bytes. The noise seeds are constants in the
 * formulas and nothing is kept between calls, so a pattern gives the same image each time.
 */
#include "platform/render/patterns.h"

#include <algorithm>
#include <cmath>

namespace canopy::render {
namespace {

// Lattice noise that wraps every `period` cells, so the image tiles.
float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition; the same products in int would overflow, which is
    // undefined.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits and divides by their largest value, so the result runs from 0 to 1 with both
    // ends possible.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Blends the hashes of the four lattice corners around the point, along x on both rows and then
// between the rows. Both periods must be at least 1, as they are divisors.
float noise(float x, float y, int periodX, int periodY, int seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range: with a period of 8, cell 8 becomes
        // 0 and cell -1 becomes 7, so opposite edges share their corners.
        return hash(((i % periodX) + periodX) % periodX, ((j % periodY) + periodY) % periodY, seed);
    };
    // Smoothstep weights have zero slope at the lattice points, which hides the creases plain
    // linear blending would show there.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
    const float b = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
    return a + (b - a) * sy;
}

// Octaves of noise over the unit square, `cellsU` by `cellsV` at the first.
float fbm(float u, float v, int cellsU, int cellsV, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // The wrap period doubles along with the frequency, so each octave still repeats exactly
        // at u or v = 1.
        const int cu = cellsU << o, cv = cellsV << o;
        sum +=
            amp * noise(u * static_cast<float>(cu), v * static_cast<float>(cv), cu, cv, seed + o);
        norm += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the result in 0..1: three octaves weigh 0.5 + 0.25 +
    // 0.125 = 0.875. It needs at least one octave.
    return sum / norm;
}

float fbm(float u, float v, int cells, int octaves, int seed) {
    return fbm(u, v, cells, cells, octaves, seed);
}

// The multiplier (about 1) of each colour channel at u, v in 0..1.
Vec3 texel(Pattern p, float u, float v) {
    switch (p) {
        case Pattern::Wood: {
            // Planks along u, each with its own shade; grain rings warped by noise.
            const float plank = std::floor(v * 4);
            const float shade = 0.9f + 0.18f * hash(static_cast<int>(plank), 7, 3);
            const float warp = fbm(u, v, 4, 3, 11) * 6;
            // The plank number shifts the phase, so the grain does not run on unbroken from one
            // plank into the next.
            const float ring = 0.5f + 0.5f * std::sin((v * 4 - plank) * 18 + warp * 3 + plank * 5);
            const float seam =
                std::min(1.0f, std::abs(v * 4 - plank - 0.5f) * 2 > 0.96f ? 0.7f : 1.0f);
            const float g = shade * (0.9f + 0.12f * ring) * seam;
            return {g * 1.02f, g, g * 0.96f};
        }
        case Pattern::Concrete: {
            const float n = fbm(u, v, 8, 5, 21);
            const float pits = fbm(u, v, 32, 2, 5) > 0.74f ? 0.93f : 1.0f;
            const float g = (0.95f + 0.1f * n) * pits;
            return Vec3(g);
        }
        case Pattern::Tiles: {
            // Four by four tiles with grout lines and a little tone per tile.
            const float tu = u * 4, tv = v * 4;
            const float fu = tu - std::floor(tu), fv = tv - std::floor(tv);
            // Grout on both sides of each tile's edge, so the image tiles.
            const bool grout = fu < 0.018f || fu > 0.982f || fv < 0.018f || fv > 0.982f;
            const float tone = 0.92f + 0.14f * hash(static_cast<int>(tu), static_cast<int>(tv), 9);
            const float n = 0.96f + 0.08f * fbm(u, v, 16, 2, 4);
            return grout ? Vec3(0.62f) : Vec3(tone * n);
        }
        case Pattern::Fabric: {
            // A whole number of waves (64) spans the image, so the weave meets itself at the
            // edges; at 256 texels each wave is 4 texels wide.
            const float warp = 0.5f + 0.5f * std::sin(u * kPi * 2 * 64);
            const float weft = 0.5f + 0.5f * std::sin(v * kPi * 2 * 64);
            const float n = fbm(u, v, 16, 2, 31);
            const float g = 0.88f + 0.1f * (warp * 0.5f + weft * 0.5f) + 0.1f * n;
            return Vec3(g);
        }
        case Pattern::Metal: {
            // Brushed along u: streaks that vary across v.
            const float streak = fbm(u, v, 1, 64, 3, 41);
            const float g = 0.94f + 0.1f * streak;
            return Vec3(g);
        }
        case Pattern::None:
        case Pattern::Count:
            break;
    }
    return Vec3(1);
}

}  // namespace

std::vector<std::uint8_t> patternImage(Pattern pattern) {
    std::vector<std::uint8_t> out(static_cast<size_t>(kPatternSize * kPatternSize * 4));
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x) {
            // Sampling at texel centres keeps u and v below 1 (the last is 255.5 / 256), so plank
            // and tile numbers stay within 0..3.
            const Vec3 m = texel(pattern, (static_cast<float>(x) + 0.5f) / kPatternSize,
                                 (static_cast<float>(y) + 0.5f) / kPatternSize);
            std::uint8_t* p = &out[static_cast<size_t>((y * kPatternSize + x) * 4)];
            // The clamp comes before the cast because converting an out-of-range float to a byte
            // is undefined.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::clamp(m[c] * 128.0f, 0.0f, 255.0f));
            p[3] = 255;
        }
    return out;
}

}  // namespace canopy::render
