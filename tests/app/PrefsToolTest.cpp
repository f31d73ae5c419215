/*
 * Drives the `prefs` command as a user would and checks its output, exit codes and effect on the
 * store. Each call of the fixture's Prefs is a complete program run on the same temporary folder,
 * so one step hands values to the next only through the files on disk. Some tests also open a
 * PreferenceStore directly, either to read as the game does or to play the part of a running game.
 * Because an open store holds its folder, it has to be gone before a command that changes anything
 * can succeed. The last test calls ParsePrefValue without the program around it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ExitCodes.h"
#include "app/PrefsTool.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace app;
using app_test::RunApp;
using testing_support::TempFolder;

namespace {

class PrefsToolTest : public ::testing::Test {
protected:
    // The folder option and the subcommand go in front of the caller's words. `args` is taken by
    // value, so the insertion leaves the caller's list alone.
    app_test::Run Prefs(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", folder_.path().string(), "prefs"});
        return RunApp(args);
    }
    TempFolder folder_;
};

TEST_F(PrefsToolTest, SetGetDumpAndDeleteRoundTripThroughTheStore) {
    struct Step {
        std::vector<std::string> args;
        std::string out;
    };
    // `set` echoes the value as JSON, which shows the type it was stored with: 3 stored as a float
    // comes back as 3.0, and a string comes back in quotes with its inner quotes escaped.
    const std::vector<Step> sets = {
        {{"set", "Coins", "120"}, "120\n"},
        {{"set", "Render", "0.1"}, "0.1\n"},
        {{"set", "Whole", "--type", "float", "3"}, "3.0\n"},
        {{"set", "Shapes", "--type", "string", "010000"}, "\"010000\"\n"},
        {{"set", "PlayerName", "Ann \"the baker\" O'Neil"}, "\"Ann \\\"the baker\\\" O'Neil\"\n"},
    };
    for (const Step& s : sets) {
        const app_test::Run r = Prefs(s.args);
        EXPECT_EQ(r.exitCode, kExitOk) << s.args[1] << r.err;
        EXPECT_EQ(r.out, s.out) << s.args[1];
    }
    EXPECT_EQ(Prefs({"get", "Coins"}).out, "120\n");
    EXPECT_EQ(Prefs({"get", "Shapes"}).out, "\"010000\"\n");

    const app_test::Run dump = Prefs({"dump"});
    EXPECT_EQ(dump.exitCode, kExitOk);
    // Compared as parsed JSON, so the order of the keys and the spacing of the dump don't matter.
    EXPECT_EQ(nlohmann::json::parse(dump.out), nlohmann::json::parse(R"({"Coins": 120, "Render": 0.1, "Whole": 3.0,
        "Shapes": "010000", "PlayerName": "Ann \"the baker\" O'Neil"})"));

    // The game reads what the tool wrote, with the types it wrote.
    {
        // The inner block matters: the store has to close at its end, or the delete commands that
        // follow would be refused because the folder is in use.
        engine::World world;
        engine::PreferenceStore store(folder_.path());
        engine::PreferenceStore::SetCurrent(&store);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", 100), 120);
        EXPECT_EQ(engine::PlayerPrefs::GetFloat("Whole", 0), 3.0f);
        EXPECT_EQ(engine::PlayerPrefs::GetString("Shapes", ""), "010000");
    }

    // The game has no default for this key, so once it is deleted nothing is left to answer with:
    // `get` fails with an empty stdout, and a second delete fails too.
    EXPECT_EQ(Prefs({"delete", "Whole"}).exitCode, kExitOk);
    const app_test::Run gone = Prefs({"get", "Whole"});
    EXPECT_EQ(gone.exitCode, kExitFailure);
    EXPECT_TRUE(gone.out.empty());
    EXPECT_NE(gone.err.find("\"Whole\""), std::string::npos) << gone.err;
    EXPECT_EQ(Prefs({"delete", "Whole"}).exitCode, kExitFailure);
    // A game key deleted reads as its default again.
    EXPECT_EQ(Prefs({"delete", "Coins"}).exitCode, kExitOk);
    EXPECT_EQ(Prefs({"get", "Coins"}).out, "100\n");
}

// What `get` says for a key not stored: the game's default when its readers agree on one, and
// that it is a default; a plain miss for keys without one.
struct UnstoredCase {
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::vector<std::string> said;  // parts of the message on stderr
};

TEST_F(PrefsToolTest, AKeyNotStoredGivesTheGamesDefaultAndSaysSo) {
    // The same key can give different answers: Coins reads as 100 in the game's namespace but is a
    // plain miss under --app, where the game's defaults don't apply. ShapePrice has two defaults,
    // 1 and 2500, so the tool lists both on stderr and prints no value.
    const std::vector<UnstoredCase> cases = {
        {{"get", "Coins"}, kExitOk, "100\n", {"\"Coins\" is not stored", "100 is the game's default"}},
        {{"get", "Level"}, kExitOk, "1\n", {"is the game's default"}},
        {{"get", "Restart"}, kExitOk, "-1\n", {"is the game's default"}},
        {{"get", "Render"}, kExitOk, "1.0\n", {"is the game's default"}},
        {{"get", "Shapes"}, kExitOk, "\"000000\"\n", {"is the game's default"}},
        {{"get", "Note_title"}, kExitOk, "\"Glimmerbake\"\n", {"is the game's default"}},
        // The store's price step and the level flow's tutorial threshold share the key.
        {{"get", "ShapePrice"}, kExitFailure, "", {"not stored", " 1 2500"}},
        {{"get", "GameData"}, kExitFailure, "", {"no preference \"GameData\""}},
        {{"get", "NoSuchKey"}, kExitFailure, "", {"no preference \"NoSuchKey\""}},
        {{"--app", "get", "Coins"}, kExitFailure, "", {"no preference \"Coins\""}},
    };
    for (const UnstoredCase& c : cases) {
        const app_test::Run r = Prefs(c.args);
        const std::string what = c.args.back();
        EXPECT_EQ(r.exitCode, c.exitCode) << what << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << what;
        for (const std::string& part : c.said) EXPECT_NE(r.err.find(part), std::string::npos) << what << ": " << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "prefs.db")) << "reading created the store";
}

TEST_F(PrefsToolTest, TheAppPreferencesAreASeparateNamespace) {
    EXPECT_EQ(Prefs({"--app", "set", "IABTCF_PurposeConsents", "--type", "string", "1111111111"}).exitCode, kExitOk);
    // A dump without --app covers the game's namespace alone, so it stays empty although a value
    // has just been stored.
    EXPECT_EQ(Prefs({"dump"}).out, "{}\n");
    EXPECT_EQ(Prefs({"--app", "get", "IABTCF_PurposeConsents"}).out, "\"1111111111\"\n");
}

TEST_F(PrefsToolTest, AValueThatIsNotOfTheGivenTypeIsRefusedAndNothingIsStored) {
    for (const char* type : {"int", "float"}) {
        // Tally is not one of the game's keys, so only the --type given here can refuse the text,
        // and the exit code is kExitFailure. A wrong type for a key the game knows is kExitUsage,
        // as the next test shows.
        const app_test::Run r = Prefs({"set", "--type", type, "Tally", "lots"});
        EXPECT_EQ(r.exitCode, kExitFailure) << type;
        EXPECT_NE(r.err.find("\"lots\""), std::string::npos) << r.err;
    }
    EXPECT_EQ(Prefs({"dump"}).out, "{}\n");
}

// One refused `set`, with a part of the message that must appear on stderr.
struct KnownKeyCase {
    std::vector<std::string> args;
    const char* reported;
};

// A value the game would read as its default (and then overwrite) is refused for the game's keys.
TEST_F(PrefsToolTest, TheGamesKeysTakeOnlyTheTypeTheGameReads) {
    // Refusal depends on the key's type and not just on whether the text parses: 5000 is a fine
    // float and 12 a fine int, yet Coins must be an int and Shapes a string. 2147483648 is one
    // more than the largest int, so it is refused instead of being rounded into a float.
    const std::vector<KnownKeyCase> refused = {
        {{"set", "Coins", "5000", "--type", "float"}, "reads \"Coins\" as int"},
        {{"set", "Coins", "1e3"}, "\"1e3\" is not one"},
        {{"set", "Coins", "+5000"}, "as int"},
        {{"set", "Coins", "2147483648"}, "as int"},
        {{"set", "Level", "abc"}, "reads \"Level\" as int"},
        {{"set", "Level", "2.5"}, "as int"},
        {{"set", "Render", "fast"}, "reads \"Render\" as float"},
        {{"set", "Shapes", "12", "--type", "int"}, "reads \"Shapes\" as string"},
    };
    for (const KnownKeyCase& c : refused) {
        const app_test::Run r = Prefs(c.args);
        EXPECT_EQ(r.exitCode, kExitUsage) << c.args[1] << " " << c.args[2];
        EXPECT_NE(r.err.find(c.reported), std::string::npos) << r.err;
    }
    EXPECT_EQ(Prefs({"dump"}).out, "{}\n");

    // Without --type, a key the game knows takes the game's type in place of the inferred one: 123
    // stays text for PlayerName, and 1 becomes the float 1.0 for Render.
    EXPECT_EQ(Prefs({"set", "PlayerName", "123"}).out, "\"123\"\n") << "a name of digits stays a name";
    EXPECT_EQ(Prefs({"set", "Render", "1"}).out, "1.0\n");
    EXPECT_EQ(Prefs({"set", "Coins", "5000", "--type", "int"}).out, "5000\n");
    EXPECT_EQ(Prefs({"--app", "set", "Coins", "1.5"}).exitCode, kExitOk) << "only the game's own namespace";
}

// A running game holds its data folder: a second game and changing commands are refused with its
// name, reading commands work beside it.
TEST_F(PrefsToolTest, OneGameOrChangingCommandPerDataFolder) {
    // This open store stands in for a running game. It holds the folder even against a second
    // store in the same process, which is what RunApp opens.
    engine::PreferenceStore running(folder_.path());
    running.Set(engine::PrefNamespace::PlayerPrefs, "Coins", 250);

    const app_test::Run second = RunApp({"--headless", "--data-dir", folder_.path().string(), "--seconds", "0.1"});
    EXPECT_EQ(second.exitCode, kExitFailure);
    EXPECT_NE(second.err.find(folder_.path().string() + " is in use"), std::string::npos) << second.err;

    EXPECT_EQ(Prefs({"get", "Coins"}).out, "250\n");
    EXPECT_EQ(Prefs({"dump"}).exitCode, kExitOk);
    // The first element names its type so that the braced list's type can be deduced; the second
    // is then converted to it.
    for (const std::vector<std::string>& change : {std::vector<std::string>{"set", "Coins", "9000"}, {"delete", "Coins"}}) {
        const app_test::Run r = Prefs(change);
        EXPECT_EQ(r.exitCode, kExitFailure) << change[0];
        EXPECT_NE(r.err.find("is in use"), std::string::npos) << r.err;
    }
    // Read through the store that was open all along: neither the refused set to 9000 nor the
    // refused delete has touched the 250.
    EXPECT_EQ(running.GetInt(engine::PrefNamespace::PlayerPrefs, "Coins", 0), 250);
}

TEST_F(PrefsToolTest, ReadingAFolderNeverPlayedInPrintsNothingAndCreatesNothing) {
    const auto fresh = folder_ / "fresh";
    const app_test::Run r = RunApp({"--data-dir", fresh.string(), "prefs", "dump"});
    EXPECT_EQ(r.exitCode, kExitOk) << r.err;
    EXPECT_EQ(r.out, "{}\n");
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST_F(PrefsToolTest, AnUnusableDataFolderFailsWithItsPath) {
    // A plain file stands where the folder should be, so no store can be opened there. Its stream
    // is closed before the run starts.
    const auto file = folder_ / "file";
    { std::ofstream(file) << "x"; }
    const app_test::Run r = RunApp({"--data-dir", file.string(), "prefs", "dump"});
    EXPECT_EQ(r.exitCode, kExitFailure);
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
}

TEST(ParsePrefValueTest, InfersIntThenFloatThenString) {
    using engine::PrefValue;
    // An empty type means the text is tried as an int, then as a float, and is otherwise kept as a
    // string. 2147483648 misses the int range and becomes a float, while 1e40 is beyond the float
    // range as well and stays text. A leading space, trailing letters, hex, inf and nan also leave
    // a string.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"5", 5},
        {"-12", -12},
        {"007", 7},
        {"2147483648", 2147483648.0f},  // past the int range
        {"1.5", 1.5f},
        {"-0.25", -0.25f},
        {"1e3", 1000.0f},
        {"1e40", std::string("1e40")},  // past the float range
        {"inf", std::string("inf")},
        {"nan", std::string("nan")},
        {"12abc", std::string("12abc")},
        {" 5", std::string(" 5")},
        {"0x10", std::string("0x10")},
        {"", std::string()},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParsePrefValue(text, ""), expected) << '"' << text << '"';
    // Naming a type turns the fallback off: text that doesn't fit gives nullopt and not a string.
    EXPECT_EQ(ParsePrefValue("5", "string"), PrefValue(std::string("5")));
    EXPECT_EQ(ParsePrefValue("5", "float"), PrefValue(5.0f));
    EXPECT_EQ(ParsePrefValue("5.5", "int"), std::nullopt);
    EXPECT_EQ(ParsePrefValue("inf", "float"), std::nullopt);
}

}  // namespace
