/*
 * Tests the queue that carries work from SDK callbacks and other threads to the main thread. Work
 * is added with Post and runs when the queue is drained, which Frame() does once and a test can
 * also do directly through Drain(). Order is checked through a shared list of names that posted
 * functions and a component append to. A MainThreadPoster wraps the queue and ties posted work to
 * its own lifetime.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "services/MainThreadPoster.h"
#include "tests/services/ServiceTest.h"

using namespace services;

namespace {

// Global so that UpdateRecorder, which has no link to the fixture, can write to it as well. SetUp
// clears it for each test.
std::vector<std::string> g_order;

class UpdateRecorder : public engine::Component {
public:
    void Update() override { g_order.push_back("Update"); }
};

class MainThreadQueueTest : public services_test::ServiceTest {
protected:
    void SetUp() override { g_order.clear(); }
};

TEST_F(MainThreadQueueTest, PostedWorkRunsOnlyWhenAFrameDrainsItBeforeUpdate) {
    world.CreateGameObject("recorder").AddComponent<UpdateRecorder>();
    queue->Post([] { g_order.push_back("first"); });
    queue->Post([] { g_order.push_back("second"); });
    EXPECT_TRUE(g_order.empty());
    EXPECT_EQ(queue->pending(), 2u);

    Frame();
    // Posted work runs in posting order and ahead of Update, so components see its effects in the
    // same frame.
    EXPECT_EQ(g_order, (std::vector<std::string>{"first", "second", "Update"}));
    EXPECT_EQ(queue->pending(), 0u);
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    // An event handler that starts the next request must not see its answer in the same drain,
    // or a handler that always retries would spin forever within one frame.
    queue->Post([this] {
        g_order.push_back("outer");
        queue->Post([] { g_order.push_back("inner"); });
    });
    // Drain returns how many functions it ran. The inner one is left out of the count and waits,
    // so the next drain returns 1 again.
    EXPECT_EQ(queue->Drain(), 1);
    EXPECT_EQ(g_order, (std::vector<std::string>{"outer"}));
    EXPECT_EQ(queue->Drain(), 1);
    EXPECT_EQ(g_order, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadQueueTest, WorkersPostSafelyAndEverythingRunsOnTheMainThread) {
    // 4 threads posting 500 times each should give exactly 2000 runs; a lost or doubled post
    // changes the total.
    constexpr int kThreads = 4, kPerThread = 500;
    std::atomic<int> ranOffMain{0};
    // A plain int is enough, because only the posted functions touch it and they run in the main
    // thread's drain, after the workers have been joined.
    int ran = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i)
                queue->Post([&] {
                    if (!queue->OnMainThread()) ++ranOffMain;
                    ++ran;
                });
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_EQ(ranOffMain, 0);
}

TEST_F(MainThreadQueueTest, DrainingOffTheMainThreadIsRefused) {
    queue->Post([] { g_order.push_back("ran"); });
    bool refused = false;
    // The exception has to be caught inside the thread, since one that escapes a std::thread ends
    // the process. join() makes the write to `refused` visible to the check below.
    std::thread([&] {
        try {
            queue->Drain();
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(g_order.empty());
    // The refusal comes before any work is taken, so the function is still queued for a proper
    // drain.
    EXPECT_EQ(queue->pending(), 1u);
}

TEST_F(MainThreadQueueTest, WorkOfAPosterDestroyedBeforeTheDrainIsDropped) {
    auto poster = std::make_unique<MainThreadPoster>(queue);
    poster->Post([] { g_order.push_back("gone"); });
    MainThreadPoster kept(queue);
    kept.Post([] { g_order.push_back("kept"); });
    // Destroying one poster cancels only its own work. The function from `kept` still runs, though
    // both went into the same queue.
    poster.reset();
    Frame();
    EXPECT_EQ(g_order, (std::vector<std::string>{"kept"}));
}

TEST_F(MainThreadQueueTest, AttachingTheSameQueueTwiceDrainsItOnce) {
    // The fixture's queue is already being drained each frame, so this is its second attachment.
    world.GetSystem<MainThreadPump>().Attach(queue);
    int ran = 0;
    queue->Post([&] {
        ++ran;
        queue->Post([&] { ++ran; });
    });
    Frame();
    EXPECT_EQ(ran, 1);  // a second drain in the same frame would have run the inner work too
}

}  // namespace
