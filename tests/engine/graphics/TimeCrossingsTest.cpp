#include <gtest/gtest.h>

#include "engine/graphics/TimeCrossings.h"

using namespace engine;

namespace {

TEST(TimeCrossingsTest, CountsEachRecurrenceInTheStretch) {
    struct Case {
        double from, to, at, period;
        bool includeFrom;
        int expect;
    };
    const Case cases[] = {
        {0.0, 0.5, 0.5, 0, false, 1},   // the end of the stretch counts
        {0.5, 1.0, 0.5, 0, false, 0},   // its start does not...
        {0.5, 1.0, 0.5, 0, true, 1},    // ...unless asked
        {0.0, 0.0, 0.0, 1, true, 1},    // a moment at the very start
        {0.2, 3.7, 0.5, 1, false, 4},   // 0.5, 1.5, 2.5 and 3.5
        {0.9, 1.1, 0.0, 1, false, 1},   // the wrap of a loop
        {1.0, 2.0, 0.0, 1, false, 1},   // 2.0 only: 1.0 was the previous stretch's
        {0.0, 10.0, 3.0, 0, false, 1},  // no period: once
        {4.0, 5.0, 3.0, 0, false, 0},
        {2.0, 1.0, 1.5, 1, false, 0},   // backwards: nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeCrossings(c.from, c.to, c.at, c.period, c.includeFrom), c.expect)
            << c.from << ".." << c.to << " at " << c.at << " every " << c.period;
}

}  // namespace
