/*
 * Drives a text field through simulated pointer, text and key input, as a player would. Input is
 * handed to the InputSystem and takes effect when the world runs a frame, so the helpers end with
 * one. Two listeners record the changed values and the finished edits, which lets the tests check
 * how often the events fire as well as the text.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::test::MakeAt;
using engine::test::MakeCanvas;

namespace {

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        // Taps at (500, 850) land inside this rectangle, which spans 100 to 980 across and 800 to
        // 920 up; a tap at (500, 100) misses it.
        auto& obj = MakeAt(canvas, "nameField", {100, 800, 880, 120});
        obj.AddComponent<Image>();
        field = &obj.AddComponent<InputField>();
        field->textComponent = &MakeAt(*field, "Text", {0, 0, 880, 120}).AddComponent<Text>();
        field->placeholder = &MakeAt(*field, "Placeholder", {0, 0, 880, 120}).AddComponent<Text>();
        field->onValueChanged.AddListener([this](const std::string& s) { values.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }
    void Frame() { world.Frame(1.0f / 60); }
    // Press and release arrive within the same frame, and the field has to notice the press all
    // the same.
    void Tap(vec2 p) {
        input.PointerDown(p);
        input.PointerUp();
        Frame();
    }
    void Type(const std::string& s) {
        input.TypeText(s);
        Frame();
    }
    void Key(KeyCode k) {
        input.KeyDown(k);
        input.KeyUp(k);
        Frame();
    }

    // Before the world: a field still focused at the end ends its edit as the world goes.
    std::vector<std::string> values, ends;
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    Canvas& canvas = MakeCanvas(world, "Canvas");
    InputField* field;
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocused) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());

    Tap({500, 850});
    EXPECT_TRUE(field->isFocused());
    Type("Bob");
    Type("by");
    EXPECT_EQ(field->text(), "Bobby");
    EXPECT_EQ(field->textComponent->text, "Bobby");
    EXPECT_FALSE(field->placeholder->enabled());
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Bobb");
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    Type("x");
    EXPECT_EQ(field->text(), "Bobb");
    // Text typed before the focus or after Return raises no event, and the edit ends once, with
    // the final text.
    EXPECT_EQ(values, (std::vector<std::string>{"Bob", "Bobby", "Bobb"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Bobb"}));
}

// "Zoë" and the euro sign make 4 characters, so "a" still fits and "b" is dropped. Counting bytes
// would refuse the euro sign, since 4 + 3 is more than 5.
TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    field->characterLimit = 5;
    field->ActivateInputField();
    Type("Zoë");            // 3 characters, 4 bytes
    Type("\xE2\x82\xAC" "ab");  // a euro sign, then one too many
    EXPECT_EQ(field->text(), "Zoë\xE2\x82\xAC" "a");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Zoë");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Zo") << "a character of two bytes goes whole";
    Type("\t\x7F!");  // control characters are not text
    EXPECT_EQ(field->text(), "Zo!");

    // The limit applies to text set from code too, cutting it to 5 characters.
    field->SetText("Everything at once");
    EXPECT_EQ(field->text(), "Every");
    // Eight presses in one frame all have to count: five empty the field, and the other three find
    // nothing to erase and must do no harm.
    for (int i = 0; i < 8; ++i) input.KeyDown(KeyCode::Backspace), input.KeyUp(KeyCode::Backspace);
    Frame();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(InputFieldTest, APressElsewhereOrDeactivationEndsTheEdit) {
    Tap({500, 850});
    Type("Ann");
    Tap({500, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));

    Tap({500, 850});
    Tap({520, 860});  // a press on the field itself keeps the focus
    EXPECT_TRUE(field->isFocused());
    // Deactivating a focused field ends its edit at once, without a frame, and clears the
    // selection so that the UiSystem does not keep pointing at it.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(world.GetSystem<UiSystem>().selected(), nullptr);

    field->gameObject().SetActive(true);
    // Active again, but a field that is not interactable must refuse the focus.
    field->interactable = false;
    Tap({500, 850});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
