/*
 * Checks how arguments and environment variables turn into options or into a usage error. Most
 * tests call the parser directly with a made-up environment, then read the options, or the exit
 * code and error text when there are none. Version and help go through the app's entry instead,
 * because there the printed text and the exit code are the result. Accepted and refused values
 * near the limits are tested as pairs, so a changed limit should show on one side or the other.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "engine/platform/Application.h"
#include "tests/app/AppTestSupport.h"

using namespace app;
using app_test::FakeEnv;

namespace {

ParsedCommandLine Parse(std::vector<std::string> args, const EnvLookup& env, std::string* err = nullptr) {
    // The parser expects the usual argv layout, with the program's name ahead of the real
    // arguments.
    args.insert(args.begin(), "glimmerbake");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, errStream;
    ParsedCommandLine parsed = ParseCommandLine(int(argv.size()), argv.data(), env, out, errStream);
    // Error text is handed back only on request, and what goes to the normal output is dropped.
    if (err) *err = errStream.str();
    return parsed;
}

// HOME is enough to work out a data folder. Without one even good arguments are refused, so the
// tests of bad arguments use this to make sure that the argument itself is to blame.
const EnvLookup kHomeOnly = FakeEnv({{"HOME", "/home/ann"}});

TEST(CommandLineTest, DefaultsRunTheGameWithAWindowAndFiveSecondsHeadless) {
    const ParsedCommandLine p = Parse({}, kHomeOnly);
    ASSERT_TRUE(p.options);
    EXPECT_FALSE(p.options->headless);
    EXPECT_EQ(p.options->seed, 0u);
    EXPECT_EQ(p.options->seconds, 5.0);
    EXPECT_EQ(p.options->fixedDt, 1.0f / 60.0f);
    EXPECT_EQ(p.options->network, NetworkMode::Os);
    EXPECT_TRUE(p.options->antialias);
    EXPECT_EQ(p.options->dataDir, "/home/ann/.local/share/glimmerbake");
    // No prefs command was given, so these options mean playing the game.
    EXPECT_FALSE(p.options->prefs);
}

TEST(CommandLineTest, EveryOptionIsRead) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit number. Reading it through a signed
    // integer or a double would not preserve it.
    const ParsedCommandLine p = Parse({"--headless", "--seed", "18446744073709551615", "--data-dir", "/tmp/gb",
                                       "--seconds", "2.5", "--fixed-dt", "0.02", "--network", "carrier", "--no-fxaa"},
                                      kHomeOnly);
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->headless);
    EXPECT_EQ(p.options->seed, 18446744073709551615u);
    EXPECT_EQ(p.options->dataDir, "/tmp/gb");
    EXPECT_EQ(p.options->seconds, 2.5);
    // An exact comparison, so the text has to be read as the very float that the literal gives.
    EXPECT_EQ(p.options->fixedDt, 0.02f);
    EXPECT_EQ(p.options->network, NetworkMode::Carrier);
    EXPECT_FALSE(p.options->antialias);
}

struct DataDirCase {
    std::map<std::string, std::string> env;
    std::string expected;
};

TEST(CommandLineTest, TheDataFolderComesFromXdgDataHomeElseHome) {
    // XDG_DATA_HOME wins when it is an absolute path and then needs no HOME. Empty or relative, it
    // is passed over as if unset, and the longer path under HOME is used.
    const std::vector<DataDirCase> cases = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/glimmerbake"},
        {{{"XDG_DATA_HOME", "/xdg"}}, "/xdg/glimmerbake"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/glimmerbake"},
        {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/glimmerbake"},
    };
    for (const DataDirCase& c : cases) {
        const ParsedCommandLine p = Parse({}, FakeEnv(c.env));
        ASSERT_TRUE(p.options);
        EXPECT_EQ(p.options->dataDir, c.expected);
        const ParsedCommandLine given = Parse({"--data-dir", "/given"}, FakeEnv(c.env));
        EXPECT_EQ(given.options->dataDir, "/given") << "the option wins";
    }
    // With neither variable there is no folder to fall back on, and the error has to name the
    // option that supplies one.
    std::string err;
    const ParsedCommandLine none = Parse({}, FakeEnv({}), &err);
    EXPECT_FALSE(none.options);
    EXPECT_EQ(none.exitCode, kExitUsage);
    EXPECT_NE(err.find("--data-dir"), std::string::npos) << err;
}

TEST(CommandLineTest, BadArgumentsAreUsageErrors) {
    // A not-a-number value compares false with any bound, so a check that only asks whether it is
    // too small or too large would let it through. Infinity and 1e18 are readable numbers and need
    // an upper bound. For seeds, -1 could wrap round to 2^64 - 1, and 18446744073709551616 is
    // 2^64, one more than fits. Some prefs commands lack a part: get has no key, and one set has a
    // key but no value.
    const std::vector<std::vector<std::string>> bad = {
        {"--fixed-dt", "0"},      {"--fixed-dt", "2"},     {"--seconds", "-1"},   {"--seed", "many"},
        {"--network", "wifi"},    {"--frobnicate"},        {"play"},              {"prefs"},
        {"prefs", "frob"},        {"prefs", "get"},        {"prefs", "set", "Coins"},
        {"prefs", "set", "--type", "bool", "Coins", "1"},
        // Lengths that would run no frame, or never end.
        {"--seconds", "nan"},     {"--seconds", "inf"},    {"--seconds", "1e18"}, {"--seconds", "1e300"},
        {"--seconds", "1e12"},    {"--fixed-dt", "nan"},   {"--at", "nan"},       {"--at", "1e18"},
        {"--levels", "1000000000"},
        // Seeds that would quietly become another number.
        {"--seed", "-1"},         {"--seed", "18446744073709551616"},             {"--seed", ""},
        {"--input", "/"},
    };
    for (const auto& args : bad) {
        std::string err;
        const ParsedCommandLine p = Parse(args, kHomeOnly, &err);
        // The options must be absent altogether, so a caller can't start a run with half-read
        // ones.
        EXPECT_FALSE(p.options) << args[0];
        EXPECT_EQ(p.exitCode, kExitUsage) << args[0];
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

TEST(CommandLineTest, RangeErrorsWriteTheirBoundsShortly) {
    // Every set holds a -1 that is out of range, to bring out the message that quotes the bounds.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--seconds", "-1"}, {"--at", "-1", "--screenshot", "x.png"},
          {"--bench-frames", "10", "--bench-donuts", "-1"}}) {
        std::string err;
        Parse(args, kHomeOnly, &err);
        // The largest double written out in full has 309 digits, so a bound printed that way would
        // break this limit by itself.
        EXPECT_LT(err.size(), 200u) << err;
    }
}

TEST(CommandLineTest, TheLongestRunAndTheLargestSeedAreAccepted) {
    // At 0.0001 seconds a frame, 1e7 seconds come to 1e11 frames, far more than a 32-bit counter
    // holds. The combination must still be accepted, while 1e12 seconds is refused in the bad
    // arguments above.
    const ParsedCommandLine p =
        Parse({"--seconds", "1e7", "--seed", "18446744073709551615", "--fixed-dt", "0.0001"}, kHomeOnly);
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->seconds, 1e7);
    EXPECT_EQ(p.options->seed, 18446744073709551615u);
    EXPECT_FLOAT_EQ(p.options->fixedDt, 1e-4f);
}

TEST(CommandLineTest, VersionAndHelpPrintAndStop) {
    const app_test::Run version = app_test::RunApp({"--version"});
    EXPECT_EQ(version.exitCode, kExitOk);
    // The whole output is compared, so nothing else may be printed beside the version.
    EXPECT_EQ(version.out, "glimmerbake " + engine::Application::version() + "\n");

    const app_test::Run help = app_test::RunApp({"--help"});
    EXPECT_EQ(help.exitCode, kExitOk);
    // Help is only searched for the names, which leaves its wording and layout free to change.
    for (const char* option : {"--headless", "--seed", "--data-dir", "--seconds", "--fixed-dt", "--input", "--levels",
                               "--level-dir", "prefs"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, PrefsCommandsAreReadWithOptionsOnEitherSide) {
    // Options stand before the action, after the value and at the end. Once they are taken out,
    // the remaining words are read in order as action, key and value: set, IABTCF_gdprApplies and
    // 1.
    const ParsedCommandLine p =
        Parse({"prefs", "--app", "set", "IABTCF_gdprApplies", "1", "--type", "string", "--data-dir", "/d"},
              kHomeOnly);
    ASSERT_TRUE(p.options && p.options->prefs);
    EXPECT_EQ(p.options->prefs->action, PrefsCommand::Action::Set);
    EXPECT_TRUE(p.options->prefs->appPreferences);
    EXPECT_EQ(p.options->prefs->key, "IABTCF_gdprApplies");
    // The value stays text here; how it is to be stored is told separately by the type.
    EXPECT_EQ(p.options->prefs->value, "1");
    EXPECT_EQ(p.options->prefs->type, "string");
    EXPECT_EQ(p.options->dataDir, "/d");
}

TEST(CommandLineTest, LevelsLevelFolderAndAnExplicitLengthAreRead) {
    const ParsedCommandLine p = Parse({"--headless", "--levels", "3", "--level-dir", "/lv"}, kHomeOnly);
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->levels, 3);
    EXPECT_EQ(p.options->levelDir, std::filesystem::path("/lv"));
    EXPECT_FALSE(p.options->secondsGiven) << "the run's length then follows the levels";

    const ParsedCommandLine plain = Parse({"--seconds", "5"}, kHomeOnly);
    ASSERT_TRUE(plain.options);
    // Zero levels is how the options say that no count was asked for.
    EXPECT_EQ(plain.options->levels, 0);
    EXPECT_FALSE(plain.options->levelDir);
    EXPECT_TRUE(plain.options->secondsGiven) << "given, even when equal to the default";

    // A typed 0 is refused instead of quietly meaning the same as leaving the option out.
    for (const char* bad : {"0", "-2", "two"}) {
        std::string err;
        const ParsedCommandLine refused = Parse({"--levels", bad}, kHomeOnly, &err);
        EXPECT_FALSE(refused.options) << bad;
        EXPECT_EQ(refused.exitCode, kExitUsage) << bad;
    }
}

}  // namespace
