/*
 * Tests the JSON Lines files behind the local services, by writing records with JsonLinesWriter
 * and reading them back with ReadJsonLines. The writer adds a running "seq" to each record and,
 * when it has a clock, a "time". The reader returns the good records and, apart from them, a list
 * of damaged lines. The tests cover text that needs escaping, files reopened by a later run, lines
 * cut short, and folders that cannot be written. Warnings go to the engine's debug log, which some
 * tests inspect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "services/JsonLinesReader.h"
#include "services/JsonLinesWriter.h"
#include "services/LocalAnalyticsSink.h"
#include "services/LocalAttribution.h"
#include "tests/support/TempFolder.h"

using namespace services;
using testing_support::TempFolder;

namespace {

// Binary mode returns the bytes as they are on disk; text mode on Windows would turn \r\n into \n
// and hide what was written.
std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds bytes as given, with no newline of its own, so a test can leave a line unfinished. The
// temporary stream closes at the end of the statement, so the text is on disk before the next
// step.
void AppendRaw(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::app) << text;
}

int CountLogLines(const std::string& fragment) {
    int n = 0;
    for (const auto& l : engine::Debug::Lines())
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

class JsonLinesTest : public ::testing::Test {
protected:
    // The debug log is shared by the whole process, so lines left by another test would upset the
    // counts and searches below.
    void SetUp() override { engine::Debug::Clear(); }
    std::filesystem::path File() const { return folder / "log.jsonl"; }
    // A writer without a clock, so lines hold only what the test put in plus "seq".
    JsonLinesWriter Writer() const { return JsonLinesWriter(File(), nullptr); }

    TempFolder folder;
};

TEST_F(JsonLinesTest, RecordsReadBackExactlyWithSequenceNumbersInOrder) {
    {
        JsonLinesWriter w(File(), nullptr);
        EXPECT_TRUE(w.Append({{"type", "a"}, {"int", 7}, {"float", 0.25}, {"flag", true}}));
        EXPECT_TRUE(w.Append({{"type", "b"}, {"nested", {{"z", 1}, {"a", "x"}}}}));
    }
    const JsonLinesContents c = ReadJsonLines(File());
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_TRUE(c.damaged.empty());
    // Numbering starts at 0, and "seq" is placed after the record's own fields.
    EXPECT_EQ(c.records[0].dump(), R"({"type":"a","int":7,"float":0.25,"flag":true,"seq":0})");
    // Field order is kept as written, not sorted.
    EXPECT_EQ(c.records[1].dump(), R"({"type":"b","nested":{"z":1,"a":"x"},"seq":1})");
    EXPECT_TRUE(c.records[0]["int"].is_number_integer());
    EXPECT_TRUE(c.records[0]["float"].is_number_float());
}

TEST_F(JsonLinesTest, AwkwardTextStaysOnOneLineAndRoundTrips) {
    // The nul case passes its length of 5 explicitly, since a plain C string would end at the nul
    // and lose the final x.
    const std::vector<std::string> texts = {
        "say \"hi\"",
        "back\\slash",
        "line\nbreak\r\n",
        "tab\there",
        std::string("nul\0x", 5),
        "\x01\x1f control",
        "Dönüt ☕ 🍩",
        "",
    };
    {
        JsonLinesWriter w(File(), nullptr);
        for (const std::string& t : texts) w.Append({{"type", "t"}, {"text", t}});
    }
    const std::string raw = FileText(File());
    // One newline per record and no more: the breaks inside the third text must have been written
    // as escapes, or the count would exceed the eight texts.
    EXPECT_EQ(std::count(raw.begin(), raw.end(), '\n'), long(texts.size()));
    EXPECT_NE(raw.find(R"(\"hi\")"), std::string::npos);
    EXPECT_NE(raw.find(R"(\u0001\u001f)"), std::string::npos);

    const JsonLinesContents c = ReadJsonLines(File());
    ASSERT_EQ(c.records.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(c.records[i]["text"], texts[i]) << "case " << i;
}

TEST_F(JsonLinesTest, InvalidUtf8IsReplacedInsteadOfLosingTheLine) {
    {
        JsonLinesWriter w(File(), nullptr);
        EXPECT_TRUE(w.Append({{"type", "t"}, {"text", "bad \xff\xfe byte"}}));
    }
    const JsonLinesContents c = ReadJsonLines(File());
    ASSERT_EQ(c.records.size(), 1u);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. Each of the two bad bytes
    // gets its own, and the text around them survives.
    EXPECT_EQ(c.records[0]["text"], "bad \xEF\xBF\xBD\xEF\xBF\xBD byte");
}

TEST_F(JsonLinesTest, AReopenedFileKeepsItsLinesAndContinuesTheSequence) {
    // Writer() returns a temporary that is destroyed at the end of the statement, so each of these
    // lines acts as a separate run that opens and closes the file.
    Writer().Append({{"type", "run1"}});
    Writer().Append({{"type", "run1"}});
    {
        JsonLinesWriter w(File(), nullptr);
        w.Append({{"type", "run2"}});
        w.Append({{"type", "run2"}});
    }
    const JsonLinesContents c = ReadJsonLines(File());
    ASSERT_EQ(c.records.size(), 4u);
    // Numbers run 0 to 3 over three writers, so a new writer has to take its start from what the
    // file already holds.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.records[std::size_t(i)]["seq"], i);
    EXPECT_EQ(c.records[0]["type"], "run1");
    EXPECT_EQ(c.records[3]["type"], "run2");
}

TEST_F(JsonLinesTest, ALineCutShortByACrashIsReportedAndTheNextRunStartsOnAFreshLine) {
    Writer().Append({{"type", "whole"}});
    AppendRaw(File(), R"({"type":"cut","seq":1,"val)");  // the process died mid-line
    Writer().Append({{"type", "after"}});

    const JsonLinesContents c = ReadJsonLines(File());
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.records[1]["type"], "after");
    // The cut line had claimed seq 1, but it cannot be parsed and does not count. The last whole
    // line has 0, so the next is 1.
    EXPECT_EQ(c.records[1]["seq"], 1);  // counts on from the last whole line
    ASSERT_EQ(c.damaged.size(), 1u);
    EXPECT_EQ(c.damaged[0].line, 2);
}

TEST_F(JsonLinesTest, DamagedLinesAreReportedWithTheirNumbersAndSkipped) {
    AppendRaw(File(),
              "{\"type\":\"ok\",\"n\":1}\n"
              "not json at all\n"
              "\n"
              "[1,2,3]\n"
              "{\"no_type\":true}\n"
              "{\"type\":\"ok\",\"n\":2}\r\n");
    const JsonLinesContents c = ReadJsonLines(File());
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_EQ(c.records[1]["n"], 2);
    ASSERT_EQ(c.damaged.size(), 3u);
    EXPECT_EQ(c.damaged[0].line, 2);
    EXPECT_EQ(c.damaged[1].line, 4);
    EXPECT_EQ(c.damaged[1].reason, "not a JSON object");
    EXPECT_EQ(c.damaged[2].line, 5);
    EXPECT_TRUE(engine::Debug::Contains("line 2 is damaged"));
    EXPECT_TRUE(engine::Debug::Contains("line 5 is damaged"));
}

TEST_F(JsonLinesTest, AMissingFileReadsAsEmpty) {
    const JsonLinesContents c = ReadJsonLines(folder / "never-written.jsonl");
    EXPECT_TRUE(c.records.empty());
    EXPECT_TRUE(c.damaged.empty());
    // A file that does not exist is a normal first run, not a read error.
    EXPECT_FALSE(c.error);
}

TEST_F(JsonLinesTest, AnUnwritableFolderIsReportedOnceAndDoesNotStopTheGame) {
    // A plain file where the data folder should be: no folder can be made there, even by root.
    const std::filesystem::path blocker = folder / "blocker";
    AppendRaw(blocker, "not a folder");
    const std::filesystem::path data = blocker / "data";
    {
        // Three records fail to be written but only one message appears, so a lasting fault does
        // not flood the log. No call throws.
        LocalAnalyticsSink sink(data, nullptr);
        sink.DesignEvent("a");
        sink.DesignEvent("b");
        sink.LogEvent("c");
    }
    EXPECT_EQ(CountLogLines("Cannot write"), 1);
    EXPECT_TRUE(engine::Debug::Contains((data / "analytics.jsonl").string()));

    // Once the folder can be written the next records land.
    std::filesystem::remove(blocker);
    // With the blocking file gone, this sink has to create both missing folder levels itself
    // before its first record can be written.
    LocalAnalyticsSink sink(data, nullptr);
    sink.DesignEvent("d");
    ASSERT_EQ(ReadJsonLines(data / "analytics.jsonl").records.size(), 1u);
    EXPECT_EQ(CountLogLines("Cannot write"), 1);
}

TEST_F(JsonLinesTest, TheDefaultClockStampsTheWorldsUnscaledTime) {
    {
        engine::World world;
        // At half speed, scaled time would advance 0.5 s over the step below. The expected stamp
        // of 1.0 therefore shows that the unscaled clock was read.
        world.time().timeScale = 0.5f;  // the stamp follows real seconds, not game seconds
        JsonLinesWriter w(File());
        world.Step(1.0f);
        w.Append({{"type", "t"}});
    }
    // The world went out of scope above. Without one there is no time to read, so the record is
    // still written but has no "time" key.
    JsonLinesWriter(File()).Append({{"type", "no world"}});
    const JsonLinesContents c = ReadJsonLines(File());
    ASSERT_EQ(c.records.size(), 2u);
    EXPECT_NEAR(c.records[0]["time"].get<double>(), 1.0, 1e-5);
    EXPECT_FALSE(c.records[1].contains("time"));
}

TEST_F(JsonLinesTest, LocalServicesWriteTheirOwnFilesInTheDataFolder) {
    LocalAnalyticsSink analytics(folder.path(), nullptr);
    LocalAttribution attribution(folder.path(), nullptr);
    analytics.DesignEvent("Idle_Start");
    attribution.TrackAdRevenue({"admob_sdk", 0.5, "EUR", "src", std::nullopt, std::nullopt});
    // Both sinks are still open here, so a record must be readable from the file as soon as the
    // call that wrote it returns. at(0) throws on an empty list, which fails the test cleanly.
    EXPECT_EQ(ReadJsonLines(folder / "analytics.jsonl").records.at(0)["path"], "Idle_Start");
    EXPECT_EQ(ReadJsonLines(folder / "attribution.jsonl").records.at(0)["currency"], "EUR");
}

}  // namespace
