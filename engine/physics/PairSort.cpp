#include "engine/physics/PairSort.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

namespace {

// Below this a comparison sort is as quick and needs no buckets.
constexpr std::size_t kRadixFrom = 512;
// Wider digits than this would need more buckets than the keys are worth.
constexpr int kWidestDigit = 13;

}  // namespace

void SortPairKeys(std::vector<std::uint64_t>& keys, std::uint32_t slotCount, PairSortScratch& scratch) {
    const int bits = std::max(1, int(std::bit_width(slotCount > 0 ? slotCount - 1 : 0u)));
    if (keys.size() < kRadixFrom || bits > 2 * kWidestDigit) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    // Digits from the low half's lowest bits up to the high half's highest, each pass stable.
    const int digit = bits <= kWidestDigit ? bits : (bits + 1) / 2;
    std::vector<std::uint64_t>& other = scratch.keys;
    std::vector<std::uint32_t>& counts = scratch.counts;
    other.resize(keys.size());
    counts.resize(std::size_t(1) << digit);
    const std::uint64_t mask = (std::uint64_t(1) << digit) - 1;
    for (int half = 0; half < 2; ++half)
        for (int shift = 0; shift < bits; shift += digit) {
            const int at = half * 32 + shift;
            std::fill(counts.begin(), counts.end(), 0u);
            for (std::uint64_t k : keys) ++counts[(k >> at) & mask];
            std::uint32_t start = 0;
            for (std::uint32_t& c : counts) start += std::exchange(c, start);
            for (std::uint64_t k : keys) other[counts[(k >> at) & mask]++] = k;
            keys.swap(other);
        }
}

}  // namespace engine
