/*
 * Checks which JSON record each analytics report turns into and which sinks receive it. Reports go
 * in through the AnalyticsSink interface; FakeAnalyticsSink keeps the resulting records in memory,
 * so a test can compare their dumped text or single fields. The same calls are also sent to a
 * LocalAnalyticsSink, whose file is read back, and through an AnalyticsFanOut into two fakes. The
 * last two tests feed revenue from a fake mediation SDK into a sink: the SDK posts its events to
 * the fixture's queue, so nothing reaches the sink until Frame() runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/AnalyticsFanOut.h"
#include "services/FakeAnalyticsSink.h"
#include "services/FakeMediationAdSdk.h"
#include "services/JsonLinesReader.h"
#include "services/LocalAnalyticsSink.h"
#include "tests/services/ServiceTest.h"
#include "tests/support/TempFolder.h"

using namespace services;

namespace {

// One row of the table test: `send` makes a single report on whatever sink it is given, and `name`
// labels a failure. The comparison is on text, so field order and number format count too: a value
// of 4.0f must come out as 4.0, not 4.
struct ReportCase {
    const char* name;
    std::function<void(AnalyticsSink&)> send;
    const char* expected;  // the record, as it is written
};

class AnalyticsSinkTest : public services_test::ServiceTest {};

TEST_F(AnalyticsSinkTest, EveryKindOfReportHasItsExactFields) {
    const std::vector<ReportCase> cases = {
        {"session", [](AnalyticsSink& s) { s.Initialize(); }, R"({"type":"session_start"})"},
        {"design", [](AnalyticsSink& s) { s.DesignEvent("Game_Exit: Exit: Exited"); },
         R"({"type":"design","path":"Game_Exit: Exit: Exited"})"},
        {"design with value", [](AnalyticsSink& s) { s.DesignEvent("Star_Player: Level", 4.0f); },
         R"({"type":"design","path":"Star_Player: Level","value":4.0})"},
        {"progression start",
         [](AnalyticsSink& s) { s.ProgressionEvent(ProgressionStatus::Start, "Level 3"); },
         R"({"type":"progression","status":"start","path1":"Level 3"})"},
        {"progression complete",
         [](AnalyticsSink& s) {
             // The second path is optional. Given here it adds "path2"; the start and fail rows
             // leave it out and expect no such key, rather than an empty one.
             s.ProgressionEvent(ProgressionStatus::Complete, "Bonus_Level 2", "Score 140");
         },
         R"({"type":"progression","status":"complete","path1":"Bonus_Level 2","path2":"Score 140"})"},
        {"progression fail", [](AnalyticsSink& s) { s.ProgressionEvent(ProgressionStatus::Fail, "Level 9"); },
         R"({"type":"progression","status":"fail","path1":"Level 9"})"},
        {"ad show", [](AnalyticsSink& s) { s.AdEvent(AdAction::Show, AdType::Interstitial, "MaxAd", "u1"); },
         R"({"type":"ad","action":"show","ad_type":"interstitial","sdk":"MaxAd","placement":"u1"})"},
        {"ad clicked",
         [](AnalyticsSink& s) { s.AdEvent(AdAction::Clicked, AdType::Banner, "admob", "Banner"); },
         R"({"type":"ad","action":"clicked","ad_type":"banner","sdk":"admob","placement":"Banner"})"},
        {"ad failed show",
         [](AnalyticsSink& s) { s.AdEvent(AdAction::FailedShow, AdType::OfferWall, "MaxAd", "m"); },
         R"({"type":"ad","action":"failed_show","ad_type":"offer_wall","sdk":"MaxAd","placement":"m"})"},
        {"ad reward",
         [](AnalyticsSink& s) {
             s.AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "admob", "Rewarded");
         },
         R"({"type":"ad","action":"reward_received","ad_type":"rewarded_video","sdk":"admob","placement":"Rewarded"})"},
        {"logged without parameters", [](AnalyticsSink& s) { s.LogEvent("Idle_Start"); },
         R"({"type":"event","name":"Idle_Start","params":{}})"},
        {"logged, parameters in given order",
         [](AnalyticsSink& s) {
             // The parameters mix C strings, std::string, double, int and a 64-bit integer to show
             // that each keeps its JSON type. The cast has to come before the shift: 1 << 40 does
             // not fit a 32-bit int, while the 64-bit result is 1099511627776.
             s.LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                          {"ad_source", std::string("Net")},
                                          {"value", 0.25},
                                          {"count", 3},
                                          {"big", std::int64_t(1) << 40},
                                          {"currency", "USD"}});
         },
         R"({"type":"event","name":"ad_impression","params":{"ad_platform":"AppLovin","ad_source":"Net",)"
         R"("value":0.25,"count":3,"big":1099511627776,"currency":"USD"}})"},
        {"coin change", [](AnalyticsSink& s) { s.CoinChange(-40, "boost", 60); },
         R"({"type":"coins","change":-40,"reason":"boost","balance":60})"},
    };
    for (const ReportCase& c : cases) {
        // A new fake for each row keeps the record count at one and stops an earlier row from
        // being compared by mistake.
        FakeAnalyticsSink fake;
        c.send(fake);
        // ASSERT rather than EXPECT, because the next line indexes records()[0], which must not
        // happen on an empty list.
        ASSERT_EQ(fake.records().size(), 1u) << c.name;
        EXPECT_EQ(fake.records()[0].dump(), c.expected) << c.name;
    }
}

TEST_F(AnalyticsSinkTest, TheLocalSinkWritesTheSameRecordsTheFakeKeeps) {
    testing_support::TempFolder folder;
    FakeAnalyticsSink fake;
    {
        // The inner scope destroys the local sink before its file is read. With nullptr as the
        // second argument the lines carry no time stamp, which the comparison below depends on.
        LocalAnalyticsSink local(folder.path(), nullptr);
        // Both sinks are driven through base pointers by one loop, so they get identical calls in
        // identical order and record i of one belongs to record i of the other.
        for (AnalyticsSink* s : std::initializer_list<AnalyticsSink*>{&fake, &local}) {
            s->ProgressionEvent(ProgressionStatus::Complete, "Level 1", "Score 100");
            s->LogEvent("Bonus_Level", {{"Level_Count", 2}});
            s->DesignEvent("Bonus_Level: LevelCount", 2.0f);
        }
    }
    const JsonLinesContents written = ReadJsonLines(folder / LocalAnalyticsSink::kFileName);
    ASSERT_EQ(written.records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        Record line = written.records[i];
        EXPECT_EQ(line["seq"], int(i));
        line.erase("seq");
        EXPECT_EQ(line, fake.records()[i]);
    }
}

TEST_F(AnalyticsSinkTest, AFloatValueKeepsItsSinglePrecisionValue) {
    // The direct network computes revenue in single precision; the record must show that value,
    // not a rounded decimal, so tests can compare against the same float computation.
    FakeAnalyticsSink fake;
    // The division is done in float. Widened to double, the result is close to 0.0015 but not
    // equal to it, so a sink that went through decimal text with few digits would fail the exact
    // comparison.
    const float value = 1500 / 1000000.0f;
    fake.LogEvent("ad_impression", {{"value", value}});
    EXPECT_EQ(fake.records()[0]["params"]["value"].get<double>(), double(value));
}

TEST_F(AnalyticsSinkTest, TheFanOutSendsEveryReportToEachServiceInOrder) {
    FakeAnalyticsSink first, second;
    AnalyticsFanOut sink({&first, &second});
    sink.Initialize();
    sink.DesignEvent("Idle_End");
    sink.SetCollectionEnabled(true);
    for (const FakeAnalyticsSink* s : {&first, &second}) {
        // Two records, not three: Initialize gives the session record at index 0 and DesignEvent
        // the one at index 1, while SetCollectionEnabled changes a flag and writes no record.
        ASSERT_EQ(s->records().size(), 2u);
        EXPECT_EQ(s->records()[1]["path"], "Idle_End");
        EXPECT_TRUE(s->collectionEnabled());
    }
}

TEST_F(AnalyticsSinkTest, ASubscribedSinkRecordsPaidImpressionsOfEveryFormat) {
    FakeMediationAdSdk sdk(queue);
    FakeAnalyticsSink sink;
    sink.SubscribeImpressionRevenue(sdk);
    // PayRevenue is given a format but no unit. The unit in the record comes from the earlier
    // request for that format: LoadAd for the rewarded ad, CreateAdView for the MRec view.
    sdk.LoadAd(AdFormat::Rewarded, "rewarded-unit");
    sdk.CreateAdView(AdFormat::MRec, "mrec-unit", AdViewPosition::Centered);
    sdk.PayRevenue(AdFormat::Rewarded, 0.02, "AppLovin", "revive");
    sdk.PayRevenue(AdFormat::MRec, 0.001, "AdMob");
    EXPECT_TRUE(sink.records().empty());  // the SDK's events arrive with the frame

    Frame();
    const auto impressions = sink.OfType("impression");
    ASSERT_EQ(impressions.size(), 2u);
    // The full text pins the field order and the format label, which is the SDK's upper-case
    // "REWARDED" and not the "rewarded_video" style used in ad records.
    EXPECT_EQ(impressions[0].dump(),
              R"({"type":"impression","format":"REWARDED","network":"AppLovin","unit":"rewarded-unit",)"
              R"("placement":"revive","revenue":0.02})");
    EXPECT_EQ(impressions[1]["format"], "MREC");
    EXPECT_EQ(impressions[1]["network"], "AdMob");
}

TEST_F(AnalyticsSinkTest, ADestroyedSinkIgnoresImpressionsItSubscribedTo) {
    FakeMediationAdSdk sdk(queue);
    // Held by pointer so that the sink can be destroyed while the SDK it subscribed to lives on.
    auto sink = std::make_unique<FakeAnalyticsSink>();
    sink->SubscribeImpressionRevenue(sdk);
    sink.reset();
    sdk.LoadAd(AdFormat::Interstitial, "i");
    // The payment is made after the sink is gone and delivered by the frame below, so the
    // subscription must have ended along with the sink.
    sdk.PayRevenue(AdFormat::Interstitial, 0.01, "Net");
    Frame();  // must not touch the freed sink (ASan would say so)
    SUCCEED();
}

}  // namespace
