#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::InitState(std::uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: our own generator, so a seed gives the same run with any standard library.
std::uint64_t RandomSource::NextBits() {
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = std::uint64_t(std::int64_t(max) - min);
    // Multiply-shift keeps the spread even without a modulo bias worth noticing at these spans.
    std::uint64_t r = NextBits() >> 32;
    return int(std::int64_t(min) + std::int64_t((r * span) >> 32));
}

float RandomSource::value() { return float(NextBits() >> 40) / float((1u << 24) - 1); }

float RandomSource::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) { return World::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return World::Current().random().Range(min, max); }
float Random::value() { return World::Current().random().value(); }
void Random::InitState(std::uint64_t seed) { World::Current().random().InitState(seed); }

}  // namespace engine
