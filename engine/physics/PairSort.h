#pragma once
// Sorting a step's contact pairs, each two slot numbers packed high and low in 64 bits. Long
// chains overlap in tens of thousands of pairs every step, so the usual comparison sort becomes
// the largest part of the step; slot numbers are small, and a radix sort on just their bits is
// about ten times faster.

#include <cstdint>
#include <vector>

namespace engine {

// Room the sort works in, kept by the caller so a step allocates nothing once it has grown.
struct PairSortScratch {
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> counts;
};

// Sorts `keys` ascending. `slotCount` bounds both halves of every key (each is below it).
void SortPairKeys(std::vector<std::uint64_t>& keys, std::uint32_t slotCount, PairSortScratch& scratch);

}  // namespace engine
