/*
 * Checks that each constructor of DonutLayer sets the flags it should.
 */
#include <gtest/gtest.h>

#include "game/decoration/DonutLayer.h"

using Game::DonutLayer;

namespace {

TEST(DonutLayerTest, TheFlagConstructorTakesPineBeforeKivi) {
    // Pine is the ninth argument and kivi the tenth. Both are plain flags, so swapping them would
    // still compile, and only a test with one set at a time notices.
    DonutLayer pineOnly(false, false, false, false, false, false, false, false, true, false, false);
    EXPECT_TRUE(pineOnly.hasPine);
    EXPECT_FALSE(pineOnly.hasKivi);
    DonutLayer kiviOnly(false, false, false, false, false, false, false, false, false, true, false);
    EXPECT_TRUE(kiviOnly.hasKivi);
    EXPECT_FALSE(kiviOnly.hasPine);

    // Sets all eleven flags so that one forgotten by the copy shows.
    DonutLayer all(true, true, true, true, true, true, true, true, true, true, true);
    DonutLayer copy(all);
    EXPECT_TRUE(copy.hasBottomJuice && copy.hasTopJuice && copy.hasNuts && copy.hasSugar &&
                copy.hasStrawberryCream && copy.hasBunties && copy.hasSprinkles && copy.hasCherry &&
                copy.hasKivi && copy.hasPine && copy.hasPlate);
    DonutLayer none;
    EXPECT_FALSE(none.hasBottomJuice || none.hasPlate || none.hasKivi);
}

}  // namespace
