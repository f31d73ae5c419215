/*
 * Checks the options that shape a windowed run and then the pictures such a run leaves behind. The
 * first tests only parse arguments, through a helper with a fixed environment. The later ones run
 * the program in-process in a temporary data folder and look at its exit code, its messages and
 * the files on disk. A small fixed time step ties pictures to exact simulated seconds, and tests
 * that draw are skipped where no OpenGL context can be made.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/WindowRun.h"
#include "engine/core/World.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace app;
using app_test::FakeEnv;
using testing_support::TempFolder;

namespace {

// Parses `args` as if typed after the program's name, with HOME fixed so the result does not
// depend on the machine. Where `err` is given, it receives what the parser wrote to its error
// stream.
ParsedCommandLine Parse(std::vector<std::string> args, std::string* err = nullptr) {
    args.insert(args.begin(), "glimmerbake");
    // The pointers refer to the strings inside `args`, so they are taken only after the name has
    // been inserted; a later insertion could move the strings and leave the pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, errStream;
    ParsedCommandLine parsed = ParseCommandLine(int(argv.size()), argv.data(), FakeEnv({{"HOME", "/home/ann"}}), out,
                                                errStream);
    if (err) *err = errStream.str();
    return parsed;
}

TEST(WindowRunTest, TheWindowIsPortraitUnlessASizeIsGiven) {
    const ParsedCommandLine defaults = Parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->windowWidth, 540);
    EXPECT_EQ(defaults.options->windowHeight, 960);
    const ParsedCommandLine given = Parse({"--window", "720x1280"});
    ASSERT_TRUE(given.options);
    EXPECT_EQ(given.options->windowWidth, 720);
    EXPECT_EQ(given.options->windowHeight, 1280);
}

TEST(WindowRunTest, AWindowSizeNotOfTheFormWxHIsAUsageError) {
    // Not all of these are malformed: 10x10 and 100000x100 have the right form but are refused for
    // their size. The message names the expected form for them too.
    for (const char* bad : {"720", "720x", "x1280", "720x1280x3", "10x10", "720*1280", "-5x100", "100000x100"}) {
        std::string err;
        const ParsedCommandLine p = Parse({"--window", bad}, &err);
        EXPECT_FALSE(p.options) << bad;
        EXPECT_EQ(p.exitCode, kExitUsage) << bad;
        EXPECT_NE(err.find("WIDTHxHEIGHT"), std::string::npos) << bad << ": " << err;
    }
}

TEST(WindowRunTest, AScreenshotSecondNeedsAScreenshot) {
    const ParsedCommandLine shot = Parse({"--screenshot", "a.png", "--at", "2.5"});
    ASSERT_TRUE(shot.options);
    EXPECT_EQ(shot.options->screenshot, std::filesystem::path("a.png"));
    EXPECT_DOUBLE_EQ(shot.options->screenshotAt, 2.5);
    // A second without a picture to take is refused, and so is a negative one, even with a
    // picture.
    EXPECT_FALSE(Parse({"--at", "2"}).options);
    EXPECT_FALSE(Parse({"--screenshot", "a.png", "--at", "-1"}).options);
}

TEST(WindowRunTest, ConsecutiveShotsNeedAScreenshotAndAreCounted) {
    const ParsedCommandLine shots = Parse({"--screenshot", "a.png", "--shots", "30"});
    ASSERT_TRUE(shots.options);
    EXPECT_EQ(shots.options->screenshotCount, 30);
    EXPECT_EQ(Parse({"--screenshot", "a.png"}).options->screenshotCount, 1);
    // Refused in turn: a count with no screenshot, a count of zero, and a count of 601, which is
    // too many.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--shots", "3"}, {"--screenshot", "a.png", "--shots", "0"}, {"--screenshot", "a.png", "--shots", "601"}})
        EXPECT_FALSE(Parse(bad).options) << bad.back();
}

TEST(WindowRunTest, ADisplayIsNamedByEitherVariable) {
    EXPECT_TRUE(HasDisplay(FakeEnv({{"DISPLAY", ":0"}})));
    EXPECT_TRUE(HasDisplay(FakeEnv({{"WAYLAND_DISPLAY", "wayland-0"}})));
    // A variable that is set but empty counts as no display.
    EXPECT_FALSE(HasDisplay(FakeEnv({{"DISPLAY", ""}})));
    EXPECT_FALSE(HasDisplay(FakeEnv({})));
}

// Runs the app for a screenshot; skips when this machine cannot make a GL context at all.
app_test::Run ScreenshotRun(const TempFolder& folder, std::vector<std::string> more) {
    // The shared arguments come first and the caller's follow, so each test names only what it is
    // about.
    std::vector<std::string> args = {"--data-dir", folder.path().string(), "--window", "90x160"};
    args.insert(args.end(), more.begin(), more.end());
    return app_test::RunApp(args);
}

TEST(WindowRunTest, AHeadlessScreenshotIsSavedAtTheAskedSecondAndEndsTheRun) {
    TempFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    // At 0.05 s a frame, the asked half second is reached after ten frames, however fast the
    // machine draws. No length is given for the run, so it is the picture that ends it.
    const app_test::Run r =
        ScreenshotRun(folder, {"--headless", "--fixed-dt", "0.05", "--screenshot", shot.string(), "--at", "0.5"});
    // GTEST_SKIP returns only from the function it stands in, so the test looks for the missing
    // context itself, and does so before the exit code, which would otherwise count as a failure.
    if (r.err.find("cannot open an OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, kExitOk) << r.err;
    EXPECT_TRUE(std::filesystem::exists(shot)) << r.err;
    EXPECT_NE(r.out.find("screenshot saved"), std::string::npos) << r.out;
    // The run must take its world down with it, or the next test in this process would start with
    // one already there.
    EXPECT_FALSE(engine::World::Exists());
}

TEST(WindowRunTest, ConsecutiveShotsAreNumberedBesideTheAskedFile) {
    TempFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    const app_test::Run r = ScreenshotRun(
        folder, {"--headless", "--fixed-dt", "0.05", "--screenshot", shot.string(), "--at", "0.5", "--shots", "3"});
    if (r.err.find("cannot open an OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, kExitOk) << r.err;
    // Numbering starts at 001 and is put between the file's stem and its extension. The checks
    // after the loop show that the count is exact and that the plain name is not written as well.
    for (const char* name : {"shot-001.png", "shot-002.png", "shot-003.png"})
        EXPECT_TRUE(std::filesystem::exists(folder.path() / name)) << name << "\n" << r.out;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot-004.png"));
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// F12 in a replay reaches the game as the key does and saves its picture in the data folder.
TEST(WindowRunTest, AReplaysF12SavesAScreenshotInTheDataFolder) {
    TempFolder folder;
    // The script is complete before the program reads it, because the temporary stream closes at
    // the end of its own statement.
    const std::filesystem::path script = folder.path() / "keys.txt";
    { std::ofstream(script) << "0.5 key f12\n"; }
    const std::filesystem::path shot = folder.path() / "shot.png";
    // The key falls at 0.5 s and the asked picture at 1 s, so the run is still going when the key
    // is pressed and both pictures can be saved.
    const app_test::Run r = ScreenshotRun(folder, {"--headless", "--fixed-dt", "0.05", "--input", script.string(),
                                                   "--screenshot", shot.string(), "--at", "1"});
    if (r.err.find("cannot open an OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, kExitOk) << r.err;
    int keyShots = 0;
    // Both pictures land in this folder. The prefix tells them apart: shot.png does not start with
    // "screenshot-", so only the key's picture adds one to the count.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        keyShots += entry.path().filename().string().starts_with("screenshot-") && entry.path().extension() == ".png";
    EXPECT_EQ(keyShots, 1) << r.out;
    EXPECT_TRUE(std::filesystem::exists(shot)) << r.err;
}

TEST(WindowRunTest, ARunThatEndsBeforeTheScreenshotIsAFailure) {
    TempFolder folder;
    const std::filesystem::path shot = folder.path() / "late.png";
    // The run stops at 0.2 s, four frames in, long before the picture due at 1 s. A picture that
    // was asked for and never taken must fail the run, not pass quietly.
    const app_test::Run r = ScreenshotRun(
        folder, {"--headless", "--fixed-dt", "0.05", "--seconds", "0.2", "--screenshot", shot.string(), "--at", "1"});
    if (r.err.find("cannot open an OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.err.find("before the screenshot at 1 s"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(WindowRunTest, ARunThatEndsBeforeAllTheShotsIsAFailureThatSaysHowManyWereSaved) {
    TempFolder folder;
    const std::filesystem::path shot = folder.path() / "shot.png";
    // Five shots from 0.9 s would need frames up to 1.1 s, but the run stops at 1 s, so the last
    // two are never drawn.
    const app_test::Run r = ScreenshotRun(folder, {"--headless", "--fixed-dt", "0.05", "--seconds", "1", "--screenshot",
                                                   shot.string(), "--at", "0.9", "--shots", "5"});
    // Frames end at 0.9, 0.95 and 1 s.
    if (r.err.find("cannot open an OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.err.find("had all its 5 frames (3 saved)"), std::string::npos) << r.err;
}

TEST(WindowRunTest, AScreenshotThatCannotBeWrittenIsAFailure) {
    TempFolder folder;
    { std::ofstream(folder.path() / "taken") << "a file, not a folder"; }
    // The parent of this path is a regular file, so the picture cannot be created there whatever
    // the user's permissions are.
    const std::filesystem::path shot = folder.path() / "taken" / "shot.png";
    const app_test::Run r = ScreenshotRun(folder, {"--headless", "--screenshot", shot.string()});
    if (r.err.find("cannot open an OpenGL") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.err.find("cannot write " + shot.string()), std::string::npos) << r.err;
}

}  // namespace
