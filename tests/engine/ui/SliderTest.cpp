/*
 * Drives a slider with simulated pointer input and direct calls, and checks its value, its change
 * notifications and the fill that shows the value. The fixture builds one slider 1000 wide with a
 * range of 10 to 20, so 100 pixels are worth 1. Pointer calls take effect on the slider through
 * the next Frame, while SetValue is checked at once. Each notified value is appended to a list,
 * which shows both the values and how often the listener ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/InputSystem.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::test::MakeAt;
using engine::test::MakeCanvas;
using engine::test::Place;

namespace {

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        auto& obj = MakeAt(canvas, "slider", {40, 100, 1000, 60});
        obj.AddComponent<Image>();
        slider = &obj.AddComponent<Slider>();
        slider->minValue = 10;
        slider->maxValue = 20;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        auto& fill = world.CreateGameObject("fill", &obj.transform());
        slider->fillRect = &Place(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    }
    void Frame() { world.Frame(1.0f / 60); }

    // Members are built in this order: the input system and the canvas come from the world, so it
    // must stand before them.
    std::vector<float> changes;
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    Canvas& canvas = MakeCanvas(world, "Canvas");
    Slider* slider;
};

TEST_F(SliderTest, DraggingSetsTheValueAlongTheRectAndClamps) {
    // 250 of 1000 pixels is a quarter of the range: 10 + 0.25 * 10 = 12.5.
    input.PointerDown({40 + 250, 130});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
    input.PointerMove({40 + 800, 1000});  // off the slider vertically: still dragging it
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 18);
    input.PointerMove({2000, 130});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 20);
    // Move and release arrive in one frame, and the move must still count: the value goes to 10
    // instead of staying at 20.
    input.PointerMove({-500, 130});
    input.PointerUp();
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    input.PointerMove({40 + 500, 130});  // released: moving does nothing
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(changes, (std::vector<float>{12.5f, 18, 20, 10}));
    ASSERT_TRUE(slider->fillRect);
    // At the minimum the normalized value is 0, so the fill's right anchor meets its left one.
    EXPECT_EQ(slider->fillRect->anchorMax(), vec2(0, 1));
    EXPECT_FLOAT_EQ(slider->fillRect->screenRect().width, 0);
}

TEST_F(SliderTest, ValuesAreKeptInRangeAndNotifiedOnlyOnChange) {
    struct Case {
        float set;
        bool whole;
        float value;
    };
    // The cases run in sequence on one slider, so each starts from the value the last one left.
    // The second 15 therefore notifies nobody, and NaN falls back to the minimum.
    const Case cases[] = {{15, false, 15},   {15, false, 15},  {25, false, 20},
                          {-3, false, 10},   {13.4f, true, 13}, {13.6f, true, 14},
                          {std::numeric_limits<float>::quiet_NaN(), false, 10}};
    std::vector<float> expectedChanges;
    float previous = slider->value();
    for (const Case& c : cases) {
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        if (c.value != previous) expectedChanges.push_back(c.value);
        previous = c.value;
    }
    EXPECT_EQ(changes, expectedChanges);
    slider->SetValue(15);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->fillRect->screenRect().width, 500) << "the fill follows the value";
    slider->SetValueWithoutNotify(17);
    EXPECT_EQ(changes.back(), 15);
}

TEST_F(SliderTest, DirectionAndInteractable) {
    slider->direction = Slider::Direction::RightToLeft;
    // From the right edge the press lies at 750 of 1000, so the value is 10 + 7.5, and the fill
    // starts at 1 - 0.75 = 0.25.
    input.PointerDown({40 + 250, 130});
    input.PointerUp();
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    EXPECT_EQ(slider->fillRect->anchorMin(), vec2(0.25f, 0)) << "filled from the right";

    slider->interactable = false;
    // Were this press handled, the value would drop to 11.
    input.PointerDown({40 + 900, 130});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
}

}  // namespace
