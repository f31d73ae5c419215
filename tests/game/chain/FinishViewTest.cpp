// The finish as the player sees it: while the character chews, the camera frames the character,
// the whole tower of multiplier blocks and every text, in a tall phone window and a wide one,
// and the completion text reads clearly on its sign.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/MeshRenderer.h"
#include "tests/game/chain/HandRig.h"
#include "tests/support/ViewBox.h"

namespace chain_test {
namespace {

struct WindowCase {
    const char* name;
    int width, height;
    int donuts;
};

class FinishViewTest : public HandRig, public ::testing::WithParamInterface<WindowCase> {
protected:
    FinishViewTest() {
        world.screen().width = GetParam().width;
        world.screen().height = GetParam().height;
    }

    // Eats a chain of `donuts` and stops once the camera has settled on the chewing character.
    void EatAndChew(int donuts) {
        for (int i = 0; i < donuts; ++i) AddChainDonut(1);
        snake->CompleteLevel();
        for (int frame = 0; frame < 1000 && !completionText->gameObject().activeInHierarchy(); ++frame)
            world.Frame(kStep);
        ASSERT_TRUE(completionText->gameObject().activeInHierarchy()) << "the chewing has begun";
        Run(1.2);
    }
};

TEST_P(FinishViewTest, TheChewingCharacterItsTowerAndTheTextsFillTheView) {
    EatAndChew(GetParam().donuts);
    ASSERT_EQ(blockLayout->transform().childCount(), GetParam().donuts);
    const engine::Camera& camera = *engine::Camera::main();
    testing_support::ViewBox stage;
    stage.TakeMeshes(camera, *character);
    stage.TakeTexts(camera, *character);
    EXPECT_TRUE(stage.Inside()) << stage.Describe();
    // Not a small figure in a field of sky: at least a third of the view across or up.
    EXPECT_GE(std::max(stage.width(), stage.height()), 1.0f / 3) << stage.Describe();
}

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two colours.
float Luminance(const Color& c) {
    auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_P(FinishViewTest, TheCompletionTextStandsOnASignItContrastsWith) {
    EatAndChew(GetParam().donuts);
    const engine::Camera& camera = *engine::Camera::main();
    auto* sign = completionText->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(sign, nullptr);
    testing_support::ViewBox text, behind;
    text.TakeTexts(camera, completionText->gameObject());
    behind.TakeMeshes(camera, sign->gameObject());
    EXPECT_TRUE(behind.left <= text.left && behind.right >= text.right && behind.bottom <= text.bottom &&
                behind.top >= text.top)
        << "text " << text.Describe() << ", sign " << behind.Describe();
    EXPECT_GE(Contrast(completionText->color, sign->sharedMaterial()->color), 4.5f);
}

INSTANTIATE_TEST_SUITE_P(Windows, FinishViewTest,
                         ::testing::Values(WindowCase{"Portrait9x16FewBlocks", 1080, 1920, 3},
                                           WindowCase{"Portrait9x16ManyBlocks", 1080, 1920, 14},
                                           WindowCase{"Portrait3x4ManyBlocks", 960, 1280, 14},
                                           WindowCase{"Landscape16x9FewBlocks", 1920, 1080, 3},
                                           WindowCase{"Landscape16x9ManyBlocks", 1920, 1080, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chain_test
