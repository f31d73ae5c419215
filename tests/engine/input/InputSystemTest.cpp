/*
 * Feeds pointer, key and text calls to an InputSystem and checks what can be read back once
 * World::Frame has run. Calls made between two frames take effect together at the next Frame,
 * which turns them into down and up edges, held state, movement and typed text. Edges, movement
 * and text last for that one frame, while held state stays until a release. The tests read through
 * both the static Input functions and the world's own InputSystem, which report on the same calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputSystemTest : public ::testing::Test {
protected:
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    void Frame() { world.Frame(1.0f / 60.0f); }
};

TEST_F(InputSystemTest, APressAndReleaseInOneFrameCountAsBoth) {
    input.PointerDown({100, 200});
    input.PointerUp();
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::mousePosition(), vec2(100, 200));
    EXPECT_FALSE(Input::GetMouseButtonDown(1)) << "only the pointer's button exists";
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[1].kind, PointerEvent::Kind::Up);

    Frame();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerUp());
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(InputSystemTest, DeltaAddsEveryMoveWhilePressedButNotThePressJump) {
    input.PointerMove({10, 10});  // hovering: no drag
    Frame();
    EXPECT_EQ(input.pointerDelta(), vec2(0, 0));

    input.PointerDown({100, 100});
    input.PointerMove({150, 120});
    input.PointerMove({160, 130});
    Frame();
    // Counted from the press point: 160 - 100 = 60 and 130 - 100 = 30. The jump from the hover
    // position (10, 10) is left out.
    EXPECT_EQ(input.pointerDelta(), vec2(60, 30));
    EXPECT_EQ(input.pressPosition(), vec2(100, 100));
    EXPECT_TRUE(input.pointerHeld());

    Frame();
    EXPECT_EQ(input.pointerDelta(), vec2(0, 0)) << "no movement this frame";
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerDown());

    input.PointerDown({400, 400});  // a second finger while held is followed, not a new press
    Frame();
    EXPECT_FALSE(input.pointerDown());
    // The jump counts as a drag from the last position: 400 - 160 = 240 and 400 - 130 = 270.
    EXPECT_EQ(input.pointerDelta(), vec2(240, 270));

    input.PointerUp();
    input.PointerUp();
    input.PointerDown({900, 900});
    // Release and new press fall in one frame, so both edges show and the pointer ends held. The
    // distance from (400, 400) to (900, 900) belongs to no press and adds nothing to the delta.
    Frame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerDelta(), vec2(0, 0));
    EXPECT_EQ(input.pointerEvents().size(), 2u) << "the second release had nothing to release";
}

TEST_F(InputSystemTest, KeyEdgesLastOneFrameAndRepeatsAreNotPresses) {
    struct Step {
        std::vector<std::pair<KeyCode, bool>> events;  // key, down?
        bool down, held, up;
    };
    // The steps share one input and run in order, so a row depends on the state left by the rows
    // before it: the third is a repeat because the first pressed Space and nothing released it.
    const Step steps[] = {
        {{{KeyCode::Space, true}}, true, true, false},
        {{}, false, true, false},
        {{{KeyCode::Space, true}}, false, true, false},  // a repeat while held
        {{{KeyCode::Space, false}}, false, false, true},
        {{}, false, false, false},
        {{{KeyCode::Space, true}, {KeyCode::Space, false}}, true, false, true},
        {{{KeyCode::Space, false}}, false, false, false},  // a release of a key not held
    };
    int i = 0;
    for (const Step& s : steps) {
        for (auto [key, down] : s.events) down ? input.KeyDown(key) : input.KeyUp(key);
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), s.down) << "step " << i;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), s.held) << "step " << i;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), s.up) << "step " << i;
        EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << "step " << i;
        ++i;
    }
}

TEST_F(InputSystemTest, BackKeyIsEscape) {
    input.KeyDown(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputSystemTest, TypedTextKeepsItsOrderWithBackspaceAndReturn) {
    // Text and keys share one ordered stream: Backspace adds \b and Return adds \n at the point
    // where they were pressed, and the key release adds nothing.
    input.TypeText("ab");
    input.KeyDown(KeyCode::Backspace);
    input.KeyUp(KeyCode::Backspace);
    input.TypeText("c");
    input.KeyDown(KeyCode::Return);
    Frame();
    EXPECT_EQ(Input::inputString(), "ab\bc\n");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputSystemTest, AxesComeFromArrowsAndLetters) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel, -1 + 1 = 0, and two keys for the same direction still give 1, not 2.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},
        {{KeyCode::W, KeyCode::UpArrow}, 0, 1},
        {{KeyCode::DownArrow, KeyCode::D}, 1, -1},
    };
    for (const Case& c : cases) {
        // Drops the keys of the case before; a leftover A would cancel RightArrow in the third
        // row.
        input.ReleaseAll();
        for (KeyCode k : c.held) input.KeyDown(k);
        Frame();
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    }
    Debug::Clear();
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_TRUE(Debug::Contains("'Jump'"));
}

TEST_F(InputSystemTest, ReleaseAllLetsGoOfHeldAndQueuedPresses) {
    input.KeyDown(KeyCode::A);
    input.PointerDown({5, 5});
    Frame();
    input.KeyDown(KeyCode::F12);
    // F12 is still waiting for a frame here. Its down edge is kept and the release follows in the
    // same frame, so it reads as pressed but not held; A, held since the last frame, just gets its
    // up edge.
    input.ReleaseAll();
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F12));
    EXPECT_FALSE(input.GetKey(KeyCode::F12));
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputSystemTest, APressAsksTheUiOnceWhereItBegan) {
    std::vector<vec2> asked;
    input.SetUiHitTest([&asked](vec2 p) {
        asked.push_back(p);
        return p.y > 1000;
    });
    input.PointerDown({10, 1500});
    Frame();
    EXPECT_TRUE(input.pressStartedOverUi());
    input.PointerMove({10, 10});
    Frame();
    EXPECT_TRUE(input.pressStartedOverUi()) << "it stays with the press";
    input.PointerUp();
    input.PointerDown({10, 20});
    Frame();
    EXPECT_FALSE(input.pressStartedOverUi());
    // Two presses over three frames give two questions, each at the press position; the move to
    // (10, 10) asks nothing.
    EXPECT_EQ(asked, (std::vector<vec2>{{10, 1500}, {10, 20}}));
}

TEST(KeyCodeTest, NamesRoundTripIgnoringCase) {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        auto key = KeyCode(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(KeyCode::Alpha3), "Alpha3");
    EXPECT_EQ(KeyName(KeyCode::Keypad0), "Keypad0");
    EXPECT_EQ(KeyName(KeyCode::F12), "F12");
    EXPECT_EQ(KeyFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyFromName("leftarrow"), KeyCode::LeftArrow);
    EXPECT_EQ(KeyFromName("Q"), KeyCode::Q);
    EXPECT_EQ(KeyFromName("Alpha10"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
    EXPECT_EQ(KeyFromName("None"), std::nullopt);
}

}  // namespace
