/*
 * Checks how remote config text reads as typed values, then drives the fake through its dependency
 * check, fetch and activation. Each test plays the server: it sets server values, answers a
 * waiting request and runs a frame, because fetch and activation callbacks wait in the main-thread
 * queue. Fetched values stay out of GetValue until an activation takes them in. An answer must
 * follow its request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/FakeRemoteConfig.h"
#include "tests/services/ServiceTest.h"

using namespace services;
using namespace std::chrono_literals;

namespace {

struct ValueCase {
    const char* text;
    bool asBool;
    std::int64_t asLong;
    double asDouble;
};

// A number counts only when the whole text parses, so "12abc" and " 5" read as 0. AsBool does not
// go by the number: "1" is true but "-42" and "2.75" are false. AsLong drops the fraction towards
// zero, so "-2.75" gives -2.
TEST(RemoteConfigValueTest, TextReadsAsEachTypeOrAsThatTypesEmptyValue) {
    const std::vector<ValueCase> cases = {
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"true", true, 0, 0.0},
        {"TRUE", true, 0, 0.0},
        {"yes", true, 0, 0.0},
        {"false", false, 0, 0.0},
        {"-42", false, -42, -42.0},
        {"2.75", false, 2, 2.75},
        {"-2.75", false, -2, -2.75},
        {"4294967297", false, 4294967297, 4294967297.0},  // beyond 32 bits: all 64 are kept
        {"9223372036854775807", false, INT64_MAX, 9223372036854775807.0},
        {"1e300", false, 0, 1e300},  // too big for a whole number
        {"12abc", false, 0, 0.0},
        {" 5", false, 0, 0.0},
        {"", false, 0, 0.0},
    };
    for (const ValueCase& c : cases) {
        const RemoteConfigValue v(c.text);
        // Even the empty text counts as a value. HasValue is what tells it from the default-built
        // value below, as both read as "", false and 0.
        EXPECT_TRUE(v.HasValue()) << c.text;
        EXPECT_EQ(v.AsString(), c.text);
        EXPECT_EQ(v.AsBool(), c.asBool) << c.text;
        EXPECT_EQ(v.AsLong(), c.asLong) << c.text;
        EXPECT_EQ(v.AsDouble(), c.asDouble) << c.text;
    }
    const RemoteConfigValue missing;
    EXPECT_FALSE(missing.HasValue());
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_FALSE(missing.AsBool());
    EXPECT_EQ(missing.AsLong(), 0);
    EXPECT_EQ(missing.AsDouble(), 0.0);
}

class FakeRemoteConfigTest : public services_test::ServiceTest {
protected:
    // The base fixture is fully built before this member, so queue is already set and attached to
    // the world that Frame advances.
    FakeRemoteConfig config{queue};
};

TEST_F(FakeRemoteConfigTest, ADependencyCheckAnsweredOnAWorkerStartsAFetchThatEndsOnTheMainThread) {
    // What the boot code does with the answer: only a flag and platform calls, from the worker.
    std::atomic<bool> loaded{false};
    // Unlike loaded, these two need no atomic: the fetch callback writes them during Frame, on the
    // test's own thread.
    bool fetchEndedOnMain = false;
    std::vector<FetchTaskStatus> ended;
    config.CheckDependencies([&](DependencyStatus status) {
        if (status != DependencyStatus::Available) return;
        config.CreateDefaultApp();
        loaded = true;
        config.FetchAsync(0s, [&](FetchTaskStatus s) {
            fetchEndedOnMain = queue->OnMainThread();
            ended.push_back(s);
        });
    });
    std::thread worker([&] { config.AnswerDependencyCheck(DependencyStatus::Available); });
    // No frame runs between the join and the checks, so they show that the dependency callback ran
    // on the worker and not through the queue.
    worker.join();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(config.log().Count("CreateDefaultApp"), 1);
    EXPECT_EQ(config.log().Count("FetchAsync", {"0"}), 1);

    // The fetch is answered from another worker too; its end still waits for the main thread.
    std::thread([&] { config.CompleteFetch(); }).join();
    EXPECT_TRUE(ended.empty());
    Frame();
    EXPECT_EQ(ended, (std::vector<FetchTaskStatus>{FetchTaskStatus::Completed}));
    EXPECT_TRUE(fetchEndedOnMain);
}

TEST_F(FakeRemoteConfigTest, FetchedValuesTakeEffectOnlyWhenActivated) {
    config.SetServerValues({{"LevelPerAd", "3"}, {"Show_Max_Ads", "true"}, {"config_test_s1", "x"}});
    config.FetchAsync(0s, [](FetchTaskStatus) {});
    config.CompleteFetch();
    Frame();
    EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_FALSE(config.GetValue("LevelPerAd").HasValue());

    bool activated = false;
    config.ActivateAsync([&] { activated = true; });
    // Activation also reports through the queue: the flag stays false after the call and turns
    // true in the next frame.
    EXPECT_FALSE(activated);
    Frame();
    EXPECT_TRUE(activated);
    EXPECT_EQ(config.GetValue("LevelPerAd").AsLong(), 3);
    EXPECT_TRUE(config.GetValue("Show_Max_Ads").AsBool());
    EXPECT_FALSE(config.GetValue("Banner_High_Id").HasValue());
    EXPECT_EQ(config.GetValue("Banner_High_Id").AsString(), "");
    EXPECT_EQ(config.Keys(), (std::vector<std::string>{"LevelPerAd", "Show_Max_Ads", "config_test_s1"}));
    EXPECT_EQ(config.Keys("config_test_s"), (std::vector<std::string>{"config_test_s1"}));
}

TEST_F(FakeRemoteConfigTest, AFailedFetchReportsWhyAndBringsNothing) {
    FetchInfo throttled;
    throttled.lastFetchStatus = LastFetchStatus::Failure;
    throttled.failureReason = FetchFailureReason::Throttled;
    // A fixed point one hour after the clock's epoch, so the comparison below does not depend on
    // the current time.
    throttled.throttledEndTime = std::chrono::system_clock::time_point(std::chrono::hours(1));
    config.SetServerValues({{"LevelPerAd", "5"}});
    std::vector<FetchTaskStatus> ended;
    config.FetchAsync(0s, [&](FetchTaskStatus s) { ended.push_back(s); });
    config.CompleteFetch(FetchTaskStatus::Faulted, throttled);
    Frame();
    ASSERT_EQ(ended, (std::vector<FetchTaskStatus>{FetchTaskStatus::Faulted}));
    EXPECT_EQ(config.info().failureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(config.info().throttledEndTime, throttled.throttledEndTime);
    // Activating after the failed fetch shows that the "5" set on the server was not kept for
    // later.
    config.ActivateAsync([] {});
    Frame();
    EXPECT_FALSE(config.GetValue("LevelPerAd").HasValue());
}

TEST_F(FakeRemoteConfigTest, TwoFetchesEndInTheOrderTheyAreAnsweredAndTheLastActivationWins) {
    std::vector<int> order;
    config.FetchAsync(0s, [&](FetchTaskStatus) { order.push_back(1); });
    config.FetchAsync(0s, [&](FetchTaskStatus) { order.push_back(2); });
    EXPECT_EQ(config.pendingFetches(), 2);
    config.SetServerValues({{"MidLevelAd", "1"}});
    config.CompleteFetch();
    config.SetServerValues({{"MidLevelAd", "0"}});
    config.CompleteFetch();
    // Both fetches were answered before this one frame, so it has to run both callbacks, in the
    // order of the answers.
    Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    config.ActivateAsync([] {});
    Frame();
    EXPECT_EQ(config.GetValue("MidLevelAd").AsLong(), 0);
}

TEST_F(FakeRemoteConfigTest, AnsweringWhatNobodyAskedIsATestError) {
    // A fresh fixture has no request waiting, so both calls throw at once instead of leaving a
    // wrongly ordered test to pass unnoticed.
    EXPECT_THROW(config.AnswerDependencyCheck(DependencyStatus::Available), std::logic_error);
    EXPECT_THROW(config.CompleteFetch(), std::logic_error);
}

}  // namespace
