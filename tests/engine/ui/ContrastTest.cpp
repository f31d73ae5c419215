/*
 * Checks the colour arithmetic behind readable text: contrast ratio, relative luminance and
 * blending a translucent colour over a backdrop.
 */
#include <gtest/gtest.h>

#include "engine/ui/Contrast.h"

using namespace engine;

namespace {

// Reference ratios from the WCAG definition (black on white is 21:1; #777 on white just misses 4.5:1).
TEST(ContrastTest, RatiosMatchTheWcagDefinition) {
    struct Case {
        Color a, b;
        float ratio;
    };
    // The first two rows swap the colours, as the order must not matter. Black has luminance 0,
    // which gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
    const Case cases[] = {
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},
        {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0f},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, 1.0f},
        {{0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, {1, 1, 1, 1}, 4.48f},
        {{1, 0, 0, 1}, {1, 1, 1, 1}, 4.0f},
        {{0, 0, 1, 1}, {1, 1, 1, 1}, 8.59f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01f) << c.a.r << "," << c.a.g << "," << c.a.b;
}

TEST(ContrastTest, LuminanceWeighsGreenMostAndIgnoresAlpha) {
    EXPECT_GT(RelativeLuminance({0, 1, 0, 1}), RelativeLuminance({1, 0, 0, 1}));
    EXPECT_GT(RelativeLuminance({1, 0, 0, 1}), RelativeLuminance({0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(RelativeLuminance({0.3f, 0.6f, 0.9f, 0.1f}), RelativeLuminance({0.3f, 0.6f, 0.9f, 1}));
}

TEST(ContrastTest, ATranslucentColourShowsPartlyAsItsBackdrop) {
    // Half of white plus half of black is 0.5, and an opaque backdrop makes the result opaque.
    const Color half = Over({1, 1, 1, 0.5f}, {0, 0, 0, 1});
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 1.0f);
    const Color opaque = Over({0.2f, 0.4f, 0.6f, 1}, {1, 0, 0, 1});
    EXPECT_FLOAT_EQ(opaque.g, 0.4f);
}

}  // namespace
