/*
 * Compares SortPairKeys with std::sort on random keys and checks that repeated keys survive. A key
 * packs two slot numbers into 64 bits, the smaller in the high half, and the slot count passed
 * along lies above both. The scratch buffer is shared between cases of rising and falling size, so
 * what one sort leaves in it must not affect the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/physics/PairSort.h"

namespace {

std::vector<std::uint64_t> RandomPairs(std::size_t count, std::uint32_t slots, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint64_t> keys(count);
    for (std::uint64_t& k : keys) {
        std::uint32_t a = rng() % slots, b = rng() % slots;
        if (a > b) std::swap(a, b);
        k = (std::uint64_t(a) << 32) | b;
    }
    return keys;
}

TEST(PairSortTest, SortsLikeAComparisonSortAtEverySize) {
    struct Case {
        std::size_t count;
        std::uint32_t slots;
    };
    // Few keys, one pass per half, two passes per half, and slot numbers too wide for buckets.
    const Case cases[] = {{0, 10}, {1, 10}, {300, 50}, {5000, 1}, {5000, 600}, {40000, 8192},
                          {20000, 100000}, {5000, 1u << 27}};
    engine::PairSortScratch scratch;  // one for all cases, as physics keeps one across steps
    for (const Case& c : cases) {
        // The seed depends just on the case, so a failure repeats with the same keys.
        std::vector<std::uint64_t> keys = RandomPairs(c.count, c.slots, unsigned(c.count + c.slots));
        std::vector<std::uint64_t> expected = keys;
        std::sort(expected.begin(), expected.end());
        engine::SortPairKeys(keys, c.slots, scratch);
        EXPECT_EQ(keys, expected) << c.count << " keys below slot " << c.slots;
    }
}

TEST(PairSortTest, KeepsRepeatedKeys) {
    std::vector<std::uint64_t> keys(2000, (std::uint64_t(3) << 32) | 7);
    keys[5] = (std::uint64_t(1) << 32) | 2;
    engine::PairSortScratch scratch;
    // The largest slot in the keys is 7, so 8 is the smallest count that covers them.
    engine::SortPairKeys(keys, 8, scratch);
    EXPECT_EQ(keys.front(), (std::uint64_t(1) << 32) | 2);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), (std::uint64_t(3) << 32) | 7), 1999);
}

}  // namespace
