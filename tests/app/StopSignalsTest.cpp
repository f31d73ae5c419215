/*
 * Sends a real SIGTERM or SIGINT to the test process while a long headless run is under way, and
 * checks that the run ends cleanly: normal exit code, previous handler restored, store closed. A
 * helper thread waits for the run's handler and then signals, while RunApp blocks the test's own
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <unistd.h>

#include "app/ExitCodes.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using app_test::RunApp;
using testing_support::TempFolder;

// Sends `signal` once the run has put its handler in place (before that it would end the tests).
std::thread SignalOnceCaught(int signal, std::atomic<bool>& done) {
    return std::thread([signal, &done] {
        // `done` lets the thread finish when the run ends without ever installing a handler;
        // otherwise join would wait for ever.
        while (!done) {
            struct sigaction current {};
            // A null new action makes this a pure query that changes nothing.
            sigaction(signal, nullptr, &current);
            if (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                kill(getpid(), signal);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

class StopSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalsTest, EndsTheRunAsAQuitDoes) {
    TempFolder folder;
    std::atomic<bool> done{false};
    std::thread sender = SignalOnceCaught(GetParam(), done);
    // A length that would otherwise take minutes of real time.
    const app_test::Run run =
        RunApp({"--headless", "--autoplay", "--data-dir", folder.path().string(), "--seconds", "1e6"});
    // Must be set before the join, which relies on it.
    done = true;
    sender.join();
    EXPECT_EQ(run.exitCode, app::kExitOk) << run.err;

    struct sigaction after {};
    sigaction(GetParam(), nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "the handler found is put back";

    EXPECT_TRUE(engine::Debug::Contains("Run ended after")) << "the run's own end, with its shutdown";
    EXPECT_NO_THROW(engine::PreferenceStore{folder.path()}) << "the store was closed and its folder freed";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
