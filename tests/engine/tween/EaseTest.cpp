/*
 * Samples every easing curve listed in one table and checks it in three ways: exact ends with
 * known points between, no sudden jumps, and the expected range and direction. The tests share the
 * table, so a curve added there is covered by all of them. Its name matters, because the last test
 * works out the expected shape from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseAt;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    // The rows can be checked against each other. InQuad at 0.5 is 0.25, so InOutQuad at 0.25 is
    // half of that, 0.125, and OutQuad at 0.5 is 1 - 0.25 = 0.75.
    float quarter;  // the value at t = 0.25
    float middle;   // the value at t = 0.5
};

// Reference values of the usual curves; InOut forms are the In curve squeezed into each half.
const std::vector<EaseCase> kCases = {
    {"Linear", Ease::Linear, 0.25f, 0.5f},
    {"InSine", Ease::InSine, 0.07612047f, 0.29289322f},
    {"OutSine", Ease::OutSine, 0.38268343f, 0.70710678f},
    {"InOutSine", Ease::InOutSine, 0.14644661f, 0.5f},
    {"InQuad", Ease::InQuad, 0.0625f, 0.25f},
    {"OutQuad", Ease::OutQuad, 0.4375f, 0.75f},
    {"InOutQuad", Ease::InOutQuad, 0.125f, 0.5f},
    {"InCubic", Ease::InCubic, 0.015625f, 0.125f},
    {"OutCubic", Ease::OutCubic, 0.578125f, 0.875f},
    {"InOutCubic", Ease::InOutCubic, 0.0625f, 0.5f},
    {"InExpo", Ease::InExpo, 0.00552427f, 0.03125f},
    {"OutExpo", Ease::OutExpo, 0.8232233f, 0.96875f},
    {"InOutExpo", Ease::InOutExpo, 0.015625f, 0.5f},
    {"InBack", Ease::InBack, -0.06413656f, -0.0876975f},
    {"OutBack", Ease::OutBack, 0.81740969f, 1.0876975f},
    {"InOutBack", Ease::InOutBack, -0.04384875f, 0.5f},
    {"InBounce", Ease::InBounce, 0.02734375f, 0.234375f},
    {"OutBounce", Ease::OutBounce, 0.47265625f, 0.765625f},
    {"InOutBounce", Ease::InOutBounce, 0.1171875f, 0.5f},
    {"InElastic", Ease::InElastic, -0.00552427f, -0.015625f},
    {"OutElastic", Ease::OutElastic, 0.91161165f, 1.015625f},
    {"InOutElastic", Ease::InOutElastic, -0.0078125f, 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsReferencePoints) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EaseAt(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseAt(c.ease, 1), 1.0f) << "a tween must land on its end value exactly";
        // Times outside 0 to 1 are held at the ends, even for curves that overshoot in between.
        EXPECT_EQ(EaseAt(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseAt(c.ease, 1.5f), 1.0f);
        EXPECT_NEAR(EaseAt(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(EaseAt(c.ease, 0.5f), c.middle, 1e-5f);
    }
}

TEST(EaseTest, CurvesHaveNoJumps) {
    // A wrong constant in a piecewise curve (a bounce arc, an InOut join) shows up as a jump.
    constexpr int kSteps = 2000;
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        float previous = EaseAt(c.ease, 0);
        for (int i = 1; i <= kSteps; ++i) {
            float value = EaseAt(c.ease, float(i) / kSteps);
            // One step is 0.0005 in t, so a limit of 0.03 allows a slope of up to 60, while a
            // break between two pieces larger than that limit fails.
            ASSERT_LT(std::abs(value - previous), 0.03f) << "at t = " << float(i) / kSteps;
            previous = value;
        }
    }
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheUnitRangeAndOnlyBounceTurnsBack) {
    constexpr int kSteps = 1000;
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name;
        bool overshoots = name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        bool bounces = name.find("Bounce") != std::string::npos;
        // Starting at 0 and 1 means that these move only when a sample really leaves the unit
        // range.
        float lowest = 0, highest = 1, previous = 0;
        bool rising = true;
        for (int i = 1; i < kSteps; ++i) {
            float value = EaseAt(c.ease, float(i) / kSteps);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            rising = rising && value >= previous;
            previous = value;
        }
        EXPECT_EQ(overshoots, lowest < 0 || highest > 1);
        // Curves that overshoot also have to turn back, so direction is checked only for the
        // others. There, one falling sample makes rising false for good, which is expected of the
        // bounces alone.
        if (!overshoots) {
            EXPECT_EQ(rising, !bounces);
        }
    }
}

}  // namespace
