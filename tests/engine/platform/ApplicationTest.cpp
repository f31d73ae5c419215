/*
 * Checks how application-wide events reach components and how platform requests are recorded.
 * Tests call the static Application functions or change its state object, and a Listener component
 * in the world writes down each callback as a word. Comparing that list shows both the order of
 * callbacks and that repeated requests or unchanged states send nothing more. The other tests
 * cover when frames may run, which addresses are handed to the URL handler, and simple device
 * queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing_support::TempFolder;

namespace {

class Listener : public Component {
public:
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
    std::vector<std::string> log;
};

// Asks to quit from its Update, as the exit panel's button does.
class Quitter : public Component {
public:
    // Asks twice on purpose, and again in each later frame, while the listener must hear of it
    // once.
    void Update() override {
        Application::Quit();
        Application::Quit();
    }
    // LateUpdate follows the Updates of the same frame, so a quit sent straight from the request
    // would already be counted here.
    void LateUpdate() override { quitsSeenInFrame = int(std::ranges::count(listener->log, "quit")); }
    Listener* listener = nullptr;
    // Starts at -1 so that the expected 0 also proves LateUpdate ran.
    int quitsSeenInFrame = -1;
};

class ApplicationTest : public ::testing::Test {
protected:
    // Debug messages can outlast a test, and a leftover one could satisfy the Debug::Contains
    // check further down.
    void SetUp() override { Debug::Clear(); }
    World world;
    // Must stay declared after world: members are initialized in order, and this one creates its
    // object there.
    Listener& listener = world.CreateGameObject("listener").AddComponent<Listener>();
};

TEST_F(ApplicationTest, QuitNotifiesComponentsOnceAtTheEndOfTheFrame) {
    auto& quitter = world.CreateGameObject("quitter").AddComponent<Quitter>();
    quitter.listener = &listener;
    world.Frame(0.02f);
    EXPECT_EQ(quitter.quitsSeenInFrame, 0) << "not in the middle of the frame's updates";
    EXPECT_TRUE(Application::state().quitRequested());
    EXPECT_EQ(listener.log, std::vector<std::string>{"quit"});

    world.Frame(0.02f);
    // Shutdown sends the quit itself if it has not been sent, so calling it after a completed
    // request must add nothing.
    Application::state().Shutdown();
    EXPECT_EQ(listener.log, std::vector<std::string>{"quit"}) << "once, however often it is asked";
}

TEST_F(ApplicationTest, ShutdownNotifiesWhenNobodyAskedToQuit) {
    world.Step(1);
    EXPECT_TRUE(listener.log.empty());
    // The first call notifies and marks the quit as requested; the second finds that done.
    Application::state().Shutdown();
    Application::state().Shutdown();
    EXPECT_EQ(listener.log, std::vector<std::string>{"quit"});
    EXPECT_TRUE(Application::state().quitRequested());
}

TEST_F(ApplicationTest, PauseAndFocusReachComponentsOnlyOnChange) {
    ApplicationState& app = Application::state();
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(app.isPaused());
    // Sets the values the state already has, so no callback may follow.
    app.SetFocused(true);
    app.SetPaused(false);
    EXPECT_TRUE(listener.log.empty()) << "already focused and running";

    app.SetFocused(false);
    app.SetFocused(false);
    app.SetPaused(true);
    app.SetPaused(true);
    // Frames stop here for two reasons, as the app is both paused and unfocused.
    EXPECT_FALSE(app.ShouldRunFrames());
    app.SetPaused(false);
    app.SetFocused(true);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(Application::isFocused());
}

TEST_F(ApplicationTest, FramesRunUnfocusedOnlyInBackgroundMode) {
    ApplicationState& app = Application::state();
    // Background mode is off by default, so losing focus alone stops the frames.
    app.SetFocused(false);
    EXPECT_FALSE(app.ShouldRunFrames());
    Application::SetRunInBackground(true);
    EXPECT_TRUE(app.ShouldRunFrames());
}

TEST_F(ApplicationTest, OpenUrlRecordsEveryAddressAndHandsOnlyWebAddressesToTheHandler) {
    TempFolder folder;
    const auto marker = folder / "ran";
    // Would create the marker if anything passed the address through a shell.
    const std::string sneaky = "https://example.com/privacy-policy/?a=1;touch " + marker.string() + "&b=$(touch " +
                               marker.string() + ")";
    Application::OpenURL(sneaky);  // no handler yet: recorded and logged only

    std::vector<std::string> handed;
    Application::state().urlHandler = [&](const std::string& url) { handed.push_back(url); };
    // The upper-case scheme must be accepted and passed on without being rewritten.
    Application::OpenURL("HTTP://example.com/privacy-policy/");
    Application::OpenURL(sneaky);
    // Refused for another scheme, for having none, or, in the last one, for naming no host.
    for (const char* refused : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://"})
        Application::OpenURL(refused);

    EXPECT_EQ(handed, (std::vector<std::string>{"HTTP://example.com/privacy-policy/", sneaky})) << "verbatim";
    // One call before the handler was set, two handed over and four refused make 7: refusal does
    // not keep an address out of the record.
    EXPECT_EQ(Application::state().openedUrls().size(), 7u);
    EXPECT_EQ(Application::state().openedUrls().back(), "https://");
    EXPECT_TRUE(Debug::Contains("not opening \"file:///etc/passwd\""));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ApplicationTest, MemorySizeVersionAndScreenKeepAwake) {
    EXPECT_GT(Application::systemMemorySize(), 0);
    // The override replaces the measured size, so code that depends on memory can be tested for a
    // small device.
    Application::state().systemMemoryOverride = 512;
    EXPECT_EQ(Application::systemMemorySize(), 512);

    const std::string v = Application::version();
    EXPECT_FALSE(v.empty());
    // Finding no other character means the version consists of digits and dots alone.
    EXPECT_EQ(v.find_first_not_of("0123456789."), std::string::npos) << v;

    Application::KeepScreenAwake(true);
    // The switch works through the world's screen settings, and turning it off goes back to the
    // system's timeout.
    EXPECT_EQ(world.screen().sleepTimeout, sleep_timeout::kNeverSleep);
    Application::KeepScreenAwake(false);
    EXPECT_EQ(world.screen().sleepTimeout, sleep_timeout::kSystemSetting);
}

}  // namespace
