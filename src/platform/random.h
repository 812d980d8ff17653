#pragma once
// The game's random numbers. Every draw in the game goes through one seeded generator with our own
// range mapping, so a seed gives the same sequence on every compiler, standard library and
// platform (the standard distributions differ between library versions).
#include <cstdint>

namespace canopy {

// xoshiro128** seeded through splitmix64. Not for cryptography.
class Random {
  public:
    explicit Random(uint64_t seed = 1);
    void seed(uint64_t seed);

    uint32_t nextU32();
    // Two 32-bit draws, the first one in the high half.
    uint64_t nextU64();

    // An integer from a to b - 1, each equally likely; a when b <= a.
    int range(int a, int b);
    // A real from a to b, both ends included (a and b may come in either order).
    float range(float a, float b);
    // A real from 0 to 1, both ends included, on a grid of 2^24 - 1 steps.
    float value();

  private:
    uint32_t s_[4];
};

// The one game-wide generator. Starts with seed 1; the front end seeds it once at start (from the
// clock, or from a fixed seed for replays and tests).
Random& gameRandom();

}  // namespace canopy
