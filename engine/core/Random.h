#pragma once
// The seeded random source. Integer ranges exclude the maximum; float ranges include both ends.

#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) { InitState(seed); }
    void InitState(std::uint64_t seed);

    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max].
    float Range(float min, float max);
    // A float in [0, 1].
    float value();
    std::uint64_t NextBits();

private:
    std::uint64_t s_[4];
};

// The current world's random source, for game code: Random::Range(0, 3) and so on.
struct Random {
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static void InitState(std::uint64_t seed);
};

}  // namespace engine
