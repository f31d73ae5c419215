/*
 * Checks how SDL's events turn into the engine's input and application state. The plain
 * conversions of positions and keys are run over tables of cases. The SdlEventsTest fixture then
 * passes hand-made events through HandleEvent into a world, with no SDL window opened. Key and
 * pointer results are read after world.Frame has taken the events in, while focus, pause and quit
 * are read straight after the event.
 */
#include "render/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ApplicationState.h"

namespace {

using engine::KeyCode;

// A 270x480 window drawn at twice its size, as on a high-density screen.
constexpr render::PointerSpace kHighDensity{270, 480, 540, 960};

// x and y are window units in the mouse test and fractions from 0 to 1 in the touch test;
// `expected` is in drawn pixels, with y going up.
struct PointerCase {
    float x, y;
    engine::vec2 expected;
};

TEST(SdlInputTest, MousePositionsBecomeScreenPixelsFromTheBottomLeft) {
    const PointerCase cases[] = {
        {0, 0, {0, 960}},       // top-left corner of the window
        {270, 480, {540, 0}},   // bottom-right
        {135, 120, {270, 720}}, // a quarter down the middle
    };
    for (const PointerCase& c : cases) {
        // For (135, 120) the scale is 2 both ways: x is 135 * 2 = 270, and y is 960 - 120 * 2 =
        // 720, because SDL counts down from the top.
        const engine::vec2 p = render::PointerFromWindow(c.x, c.y, kHighDensity);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

TEST(SdlInputTest, TouchFractionsBecomeScreenPixelsFromTheBottomLeft) {
    // The same three places as in the mouse test, given as fractions: 0.25 of 960 is 240 from the
    // top, so 720 from the bottom.
    const PointerCase cases[] = {{0, 0, {0, 960}}, {1, 1, {540, 0}}, {0.5f, 0.25f, {270, 720}}};
    for (const PointerCase& c : cases) {
        const engine::vec2 p = render::PointerFromTouch(c.x, c.y, kHighDensity);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

TEST(SdlInputTest, KeysMapToTheEngineKeysOfTheSameName) {
    // Two SDL keys, Escape and the back key SDLK_AC_BACK, lead to the same engine key.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},          {SDLK_d, KeyCode::D},           {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},     {SDLK_9, KeyCode::Alpha9},      {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1}, {SDLK_KP_9, KeyCode::Keypad9},  {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_UP, KeyCode::UpArrow}, {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_F1, KeyCode::F1},        {SDLK_F11, KeyCode::F11},
        {SDLK_F12, KeyCode::F12},
    };
    for (const auto& [sdl, key] : cases) {
        const std::optional<KeyCode> got = render::KeyFromSdl(sdl);
        ASSERT_TRUE(got.has_value()) << SDL_GetKeyName(sdl);
        // Compares names rather than codes, so a failure prints readable keys.
        EXPECT_EQ(engine::KeyName(*got), engine::KeyName(key)) << SDL_GetKeyName(sdl);
    }
    // A key without a counterpart gives an empty optional, not some default key.
    EXPECT_FALSE(render::KeyFromSdl(SDLK_F13).has_value());
    EXPECT_FALSE(render::KeyFromSdl(SDLK_CAPSLOCK).has_value());
}

class SdlEventsTest : public ::testing::Test {
protected:
    // `repeat` is the flag SDL sets on the further key-down events of a key being held.
    SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // `which` names the mouse; SDL_TOUCH_MOUSEID there marks an event SDL made up from a touch.
    SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // An event can act in two ways: on the world, and through the returned actions, which are left
    // to the front end. Positions are always taken in the doubled window.
    render::FrontEndActions Send(const SDL_Event& e) { return render::HandleEvent(e, world, kHighDensity); }
    engine::InputSystem& input() { return world.GetSystem<engine::InputSystem>(); }
    engine::ApplicationState& app() { return world.GetSystem<engine::ApplicationState>(); }

    engine::World world;
};

TEST_F(SdlEventsTest, EscapeIsTheBackKeyAndAHeldKeyIsOnePress) {
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Send(Key(SDL_KEYDOWN, SDLK_a));
    world.Frame(1.0f / 60);
    EXPECT_TRUE(input().GetBackKeyDown());
    // The A key steers left, which is -1 on the axis.
    EXPECT_EQ(input().GetAxis(engine::InputAxis::Horizontal), -1);
    // A repeat must not count as a new press, so the back key is no longer "down" in the next
    // frame.
    Send(Key(SDL_KEYDOWN, SDLK_ESCAPE, /*repeat=*/true));
    world.Frame(1.0f / 60);
    EXPECT_FALSE(input().GetBackKeyDown());
    Send(Key(SDL_KEYUP, SDLK_a));
    world.Frame(1.0f / 60);
    EXPECT_EQ(input().GetAxis(engine::InputAxis::Horizontal), 0);
}

// F11 is the front end's own; F12 reaches the game's input once per press, where the window run
// (and a replay's key) asks for the screenshot.
TEST_F(SdlEventsTest, F11AsksTheFrontEndToActOnceAndF12IsOneKeyPress) {
    // The answer is in the returned actions, so no frame has to run. Neither a repeat nor the
    // release may toggle again, or holding the key would flip the window back and forth.
    EXPECT_TRUE(Send(Key(SDL_KEYDOWN, SDLK_F11)).toggleFullscreen);
    EXPECT_FALSE(Send(Key(SDL_KEYDOWN, SDLK_F11, /*repeat=*/true)).toggleFullscreen);
    EXPECT_FALSE(Send(Key(SDL_KEYUP, SDLK_F11)).toggleFullscreen);
    Send(Key(SDL_KEYDOWN, SDLK_F12));
    world.Frame(1.0f / 60);
    EXPECT_TRUE(input().GetKeyDown(engine::KeyCode::F12));
    Send(Key(SDL_KEYDOWN, SDLK_F12, /*repeat=*/true));
    world.Frame(1.0f / 60);
    EXPECT_FALSE(input().GetKeyDown(engine::KeyCode::F12));
}

TEST_F(SdlEventsTest, TheMouseIsThePointerAndTouchCopiesOfItAreSkipped) {
    Send(Button(SDL_MOUSEBUTTONDOWN, 135, 120));
    Send(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));  // SDL's mouse copy of a touch
    world.Frame(1.0f / 60);
    ASSERT_TRUE(input().pointerDown());
    // Had the copy been let through, there would be a second event and the pointer would be at
    // (20, 940).
    EXPECT_EQ(input().pointerEvents().size(), 1u);
    EXPECT_FLOAT_EQ(input().pointerPosition().x, 270);
    EXPECT_FLOAT_EQ(input().pointerPosition().y, 720);
    Send(Button(SDL_MOUSEBUTTONUP, 135, 120));
    world.Frame(1.0f / 60);
    EXPECT_TRUE(input().pointerUp());
}

TEST_F(SdlEventsTest, WindowEventsReachTheApplication) {
    // Holds a key first, so there is something to let go. No key-up is sent for it later; losing
    // the focus alone must release it.
    Send(Key(SDL_KEYDOWN, SDLK_RIGHT));
    world.Frame(1.0f / 60);
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(app().isFocused());
    world.Frame(1.0f / 60);
    EXPECT_FALSE(input().GetKey(KeyCode::RightArrow)) << "keys are let go when the focus goes";
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(app().isFocused());

    // Minimising pauses the application, a state kept apart from the focus tested above.
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(app().isPaused());
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(app().isPaused());

    EXPECT_FALSE(app().quitRequested());
    // Closing the window only sets a request to quit, which the test can read afterwards.
    Send(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(app().quitRequested());
}

}  // namespace
