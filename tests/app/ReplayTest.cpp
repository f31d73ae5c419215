/*
 * Follows scripted input from text to effect: ParseReplay turns lines into timed events or throws
 * a ReplayError naming the line, and ReplayDriver hands the events that are due to a World. The
 * driver tests build a small canvas with buttons and call BeforeFrame with the coming frame's time
 * before each World::Frame, so that the frame sees the input. The last test goes through the whole
 * program with --input.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>
#include <sstream>

#include "app/ReplayDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ApplicationState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace app;

namespace {

// The file name is only a label for error messages; nothing is opened.
std::vector<ReplayEvent> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseReplay(in, "input.txt");
}

TEST(ReplayScriptTest, ReadsEveryEventKindAndSkipsComments) {
    auto events = Parse(
        "# a drag then a press\n"
        "\n"
        "0.5 down 0.5 0.8   # under the hand\n"
        "0.5 move 0.25 0.8\n"
        "1 up\n"
        "1.25 key back\n"
        "1.25 key left\n"
        "2 press Speed Button\n"
        "3 quit\n");
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, ReplayEvent::Kind::Down);
    EXPECT_EQ(events[0].at, engine::vec2(0.5f, 0.8f));
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[3].key, engine::KeyCode::Escape);
    EXPECT_EQ(events[4].key, engine::KeyCode::LeftArrow);
    // The name runs to the end of the line, so a button's name may contain spaces.
    EXPECT_EQ(events[5].name, "Speed Button");
    EXPECT_EQ(events[6].kind, ReplayEvent::Kind::Quit);
}

TEST(ReplayScriptTest, AMalformedLineIsNamedWithWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"down 0.5 0.5", "input.txt:1: expected a time"},
        {"-1 up", "input.txt:1: expected a time"},
        {"1e18 up", "input.txt:1: expected a time in seconds (a number from 0 to 1e+07)"},
        {"1e12 quit", "input.txt:1: expected a time"},
        {"nan up", "input.txt:1: expected a time"},
        {"1", "input.txt:1: expected an event after the time"},
        {"1 jump", "input.txt:1: unknown event 'jump'"},
        {"1 down 0.5", "input.txt:1: 'down' takes two numbers x y"},
        {"1 move 1.5 0", "input.txt:1: 'move' position must be screen fractions in [0, 1]"},
        {"1 up now", "input.txt:1: unexpected text after 'up'"},
        {"1 key hyperspace", "input.txt:1: unknown key 'hyperspace'"},
        {"1 press", "input.txt:1: 'press' takes the name"},
        {"# fine\n2 up\n1 up", "input.txt:3: time goes backwards"},
        {"1,5 up", "input.txt:1: expected a time"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Parse(text);
            // Without this a line that parses would pass unnoticed. It records the failure without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ReplayDriverTest, EventsReachTheFrameAtOrAfterTheirTime) {
    engine::World world;
    auto& canvasObj = world.CreateGameObject("Canvas");
    canvasObj.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvasObj);
    auto& buttonObj = world.CreateGameObject("Play", &canvasObj.transform());
    engine::RectTransform::Of(buttonObj).SetSizeDelta({200, 100});
    buttonObj.AddComponent<engine::Image>();
    int clicks = 0;
    buttonObj.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });

    // Frames of 0.25 s: the events at 0.3 wait for the frame at 0.5.
    ReplayDriver driver(Parse("0.3 down 0 0\n0.3 move 1 1\n0.5 press Play\n0.75 quit\n"));
    auto& input = world.GetSystem<engine::InputSystem>();
    auto& app = world.GetSystem<engine::ApplicationState>();
    auto step = [&] {
        // The driver is given the time the coming frame will have, not the time of the last one.
        // Steps of 0.25 add up exactly in binary, so an event at 0.5 is due in precisely the
        // second frame.
        driver.BeforeFrame(world, world.time().unscaledTimeAsDouble() + 0.25);
        world.Frame(0.25f);
    };
    step();
    EXPECT_FALSE(input.pointerHeld());
    step();
    // Press and move arrived in the same frame, so the pointer counts as just pressed while
    // already at its final position.
    EXPECT_TRUE(input.pointerDown());
    // y runs down in the script and up on the engine's screen.
    EXPECT_EQ(input.pointerPosition(), engine::vec2(1080, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(app.quitRequested());
    step();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_TRUE(driver.finished());
}

// A press clicks only a button a player could click, as a tap at its centre would; each miss says
// in the console log whether the button was not on screen, on screen but not clickable, or covered.
TEST(ReplayDriverTest, APressThatCannotClickSaysWhy) {
    engine::Debug::Clear();
    engine::World world;
    auto& canvasObj = world.CreateGameObject("Canvas");
    canvasObj.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvasObj);
    std::vector<std::string> clicked;
    // A 200 x 100 button at `x` pixels from the screen's centre.
    auto addButton = [&](const std::string& name, engine::Transform* parent, float x) -> engine::Button& {
        auto& obj = world.CreateGameObject(name, parent);
        auto& rect = engine::RectTransform::Of(obj);
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition({x, 0});
        obj.AddComponent<engine::Image>();
        auto& button = obj.AddComponent<engine::Button>();
        // `name` is captured by copy, because the parameter refers to a string that is gone by the
        // time the button is clicked.
        button.onClick.AddListener([&clicked, name] { clicked.push_back(name); });
        return button;
    };
    auto& hiddenPanel = world.CreateGameObject("Panel", &canvasObj.transform());
    engine::RectTransform::Of(hiddenPanel);
    addButton("OnHiddenPanel", &hiddenPanel.transform(), 0);
    // Switching off the parent is enough to take the button off the screen, though the button
    // itself was never deactivated.
    hiddenPanel.SetActive(false);
    addButton("WaitingForAnAd", &canvasObj.transform(), -300).interactable = false;
    addButton("Play", &canvasObj.transform(), 0);
    addButton("UnderTheModal", &canvasObj.transform(), 300);
    // A modal panel over the right side, with a button of its own over the covered one's centre.
    auto& modal = world.CreateGameObject("Modal", &canvasObj.transform());
    auto& modalRect = engine::RectTransform::Of(modal);
    // Measured from the screen's centre, the modal covers x from 150 to 550. That hides the whole
    // of UnderTheModal (200 to 400) and leaves Play (-100 to 100) free. Its own button sits at 350
    // - 50 = 300, exactly over the covered one's centre.
    modalRect.SetSizeDelta({400, 400});
    modalRect.SetAnchoredPosition({350, 0});
    modal.AddComponent<engine::Image>();
    addButton("OnTheModal", &modal.transform(), -50);

    // All six events are due at time 0, so a single BeforeFrame handles them, and each one's line
    // number identifies it in the log.
    ReplayDriver driver(Parse("0 press OnHiddenPanel\n0 press WaitingForAnAd\n0 press Missing\n0 press Play\n"
                              "0 press UnderTheModal\n0 press OnTheModal\n"));
    driver.BeforeFrame(world, 0.02);
    world.Frame(0.02f);

    // Clicks are recorded in script order, and a press that misses doesn't stop the ones after it.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Play", "OnTheModal"}));
    EXPECT_TRUE(engine::Debug::Contains("Replay line 1: no active button named 'OnHiddenPanel' to press"));
    EXPECT_TRUE(engine::Debug::Contains("Replay line 2: the button 'WaitingForAnAd' is not interactable"));
    EXPECT_TRUE(engine::Debug::Contains("Replay line 3: no active button named 'Missing' to press"));
    EXPECT_FALSE(engine::Debug::Contains("Replay line 4"));
    EXPECT_TRUE(engine::Debug::Contains("Replay line 5: the button 'UnderTheModal' is covered"));
    EXPECT_FALSE(engine::Debug::Contains("Replay line 6"));
    engine::Debug::Clear();
}

TEST(ReplayRunTest, ABrokenScriptStopsTheProgramBeforeItStarts) {
    testing_support::TempFolder folder;
    // The first line is valid and the second is not: the script is refused as a whole, before any
    // of it is played.
    std::ofstream(folder / "input.txt") << "0 down 0.5 0.5\nsoon up\n";
    auto run = app_test::RunApp({"--headless", "--data-dir", folder.path().string(), "--input",
                                 (folder / "input.txt").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("input.txt:2: expected a time"), std::string::npos) << run.err;

    // A quit event is a normal end, so the exit code is 0 although --seconds asks for 10.
    std::ofstream(folder / "quit.txt") << "0.5 quit\n";
    run = app_test::RunApp({"--headless", "--seconds", "10", "--data-dir", folder.path().string(), "--input",
                            (folder / "quit.txt").string()});
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
