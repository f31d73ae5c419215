/*
 * Checks that an Image limits its fill amount to the range 0 to 1 and comes with a RectTransform.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

TEST(ImageTest, FillAmountStaysBetweenEmptyAndFull) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so a clamp built from comparisons can let it through; it
    // must end up as 0. The infinities go to the nearer limit.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {-0.5f, 0}, {1.5f, 1}, {0, 0},
                                             {1, 1},       {inf, 1},   {-inf, 0}, {nan, 0}};
    World world;
    auto& image = world.CreateGameObject("fill").AddComponent<Image>();
    EXPECT_EQ(image.fillAmount(), 1.0f) << "starts full";
    for (auto [set, expected] : cases) {
        image.SetFillAmount(set);
        EXPECT_EQ(image.fillAmount(), expected) << set;
    }
    EXPECT_NE(image.GetComponent<RectTransform>(), nullptr) << "a graphic brings its own layout";
}

}  // namespace
