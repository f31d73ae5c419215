/*
 * Runs the same pushes and pops on a RingBuffer and on a std::deque and demands equal contents
 * after each step, so the deque defines what is right. The scripts are chosen by how the number of
 * held values rises and falls, with some asking for room in between. A separate test covers
 * clearing, which the scripts do not use.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/RingBuffer.h"

using engine::RingBuffer;

namespace {

// A script of pushes (n > 0: push n values) and pops (n < 0: pop -n values), checked step by step
// against std::deque, the behaviour it replaces.
struct Script {
    // Says in words which situation the steps are meant to bring about.
    const char* what;
    std::vector<int> steps;
    // Room asked for after the step of this index (none if negative).
    int reserveAfter = -1;
    std::size_t reserve = 0;
};

class RingBufferScriptTest : public ::testing::TestWithParam<Script> {};

TEST_P(RingBufferScriptTest, KeepsTheOrderOfADeque) {
    RingBuffer<std::string> ring;
    std::deque<std::string> model;
    int next = 0;
    for (std::size_t s = 0; s < GetParam().steps.size(); ++s) {
        const int step = GetParam().steps[s];
        // A negative step makes this loop run zero times and a positive one does the same to the
        // loop below, so each step either pushes or pops, and a step of 0 does neither.
        for (int i = 0; i < step; ++i) {
            // The number keeps rising through the whole script, so no two values are equal and a
            // lost, repeated or swapped one shows in the comparison.
            const std::string value = "value number " + std::to_string(next++);
            ring.push_back(value);
            model.push_back(value);
        }
        for (int i = 0; i < -step; ++i) {
            ring.pop_front();
            model.pop_front();
        }
        // Comes after the step's pushes and pops but before the checks, so the comparison below
        // also covers contents that reserve may have moved.
        if (int(s) == GetParam().reserveAfter) ring.reserve(GetParam().reserve);
        ASSERT_EQ(ring.size(), model.size());
        ASSERT_EQ(std::vector<std::string>(ring.begin(), ring.end()),
                  std::vector<std::string>(model.begin(), model.end()));
        // Walks backwards as well, since the reverse iterators have to cross any wrap from the
        // other side.
        ASSERT_EQ(std::vector<std::string>(ring.rbegin(), ring.rend()),
                  std::vector<std::string>(model.rbegin(), model.rend()));
        // With nothing held there is no first or last value to read in either container.
        if (!model.empty()) {
            EXPECT_EQ(ring.front(), model.front());
            EXPECT_EQ(ring.back(), model.back());
        }
    }
}

// The second script holds 6, 2, 8, 3, 9 and 0 values in turn, and the third climbs through 2, 14
// and 11 to 41 before it empties. The last one asks for room for 3 while 7 are held, which must
// not drop any.
INSTANTIATE_TEST_SUITE_P(Scripts, RingBufferScriptTest,
                         ::testing::Values(Script{"fills, then empties", {20, -20}},
                                           Script{"wraps round without growing", {6, -4, 6, -5, 6, -9}},
                                           Script{"grows while wrapped round", {7, -5, 12, -3, 30, -41}},
                                           Script{"a bounded log", {5, -1, 1, -1, 1, -1, 1, -1, 9, -9, 3}},
                                           Script{"empties and starts again", {3, -3, 3, -3, 17}},
                                           Script{"room made while wrapped round", {6, -4, 6, 30, -38}, 2, 64},
                                           Script{"room made when empty", {0, 50, -20, 9}, 0, 40},
                                           Script{"less room asked than held", {9, -2, 4}, 1, 3}),
                         [](const ::testing::TestParamInfo<Script>& info) {
                             return "Script" + std::to_string(info.index);
                         });

TEST(RingBufferTest, ClearKeepsNothing) {
    RingBuffer<int> ring;
    for (int i = 0; i < 10; ++i) ring.push_back(i);
    // One pop before the clear, so the buffer is cleared while its front is no longer the first
    // value pushed.
    ring.pop_front();
    ring.clear();
    EXPECT_TRUE(ring.empty());
    ring.push_back(42);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring.front(), 42);
    // Index 0 means the current front, so it must give the new value and not one left from before
    // the clear.
    EXPECT_EQ(ring[0], 42);
}

}  // namespace
