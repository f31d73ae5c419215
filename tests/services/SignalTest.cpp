// Handlers that change the signal they are raised from: an unsubscribed handler is skipped at
// once, a new one runs from the next Raise, and the running handler is never freed under itself.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/Signal.h"

using services::Signal;
using services::SubscriptionId;

namespace {

struct SignalRig {
    Signal<> signal;
    std::string log;
    std::map<char, SubscriptionId> ids;
    std::function<void(SignalRig&)> onFirstA;
    bool aDone = false;

    void Handler(char name) {
        ids[name] = signal.Subscribe([this, name] {
            log += name;
            if (name == 'A' && !aDone) {
                aDone = true;
                onFirstA(*this);
            }
        });
    }
};

struct SignalChangeCase {
    const char* what;
    std::function<void(SignalRig&)> onFirstA;
    // Calls of the first Raise, '|', calls of the second.
    const char* expected;
};

class SignalChangeTest : public ::testing::TestWithParam<SignalChangeCase> {};

TEST_P(SignalChangeTest, RunsTheHandlersStillSubscribed) {
    SignalRig rig;
    rig.onFirstA = GetParam().onFirstA;
    for (char c : std::string("ABC")) rig.Handler(c);
    rig.signal.Raise();
    rig.log += '|';
    rig.signal.Raise();
    EXPECT_EQ(rig.log, GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    HandlersChangingTheSignal, SignalChangeTest,
    ::testing::Values(
        SignalChangeCase{"nothing changes", [](SignalRig&) {}, "ABC|ABC"},
        SignalChangeCase{"the first unsubscribes itself", [](SignalRig& r) { r.signal.Unsubscribe(r.ids['A']); },
                         "ABC|BC"},
        SignalChangeCase{"the first unsubscribes a later one",
                         [](SignalRig& r) { r.signal.Unsubscribe(r.ids['C']); }, "AB|AB"},
        SignalChangeCase{"the first clears the signal", [](SignalRig& r) { r.signal.Clear(); }, "A|"},
        SignalChangeCase{"the first clears and subscribes one",
                         [](SignalRig& r) {
                             r.signal.Clear();
                             r.Handler('D');
                         },
                         "A|D"},
        SignalChangeCase{"the first subscribes one", [](SignalRig& r) { r.Handler('D'); }, "ABC|ABCD"},
        SignalChangeCase{"the first subscribes one and unsubscribes it again",
                         [](SignalRig& r) {
                             r.Handler('D');
                             r.signal.Unsubscribe(r.ids['D']);
                         },
                         "ABC|ABC"},
        SignalChangeCase{"the first raises again", [](SignalRig& r) { r.signal.Raise(); }, "AABCBC|ABC"},
        SignalChangeCase{"the first unsubscribes a later one, then raises again",
                         [](SignalRig& r) {
                             r.signal.Unsubscribe(r.ids['C']);
                             r.signal.Raise();
                         },
                         "AABB|AB"}),
    [](const ::testing::TestParamInfo<SignalChangeCase>& info) { return "Case" + std::to_string(info.index); });

TEST(SignalSize, CountsHandlersChangedDuringARaise) {
    Signal<> signal;
    std::size_t seen = 0;
    const SubscriptionId first = signal.Subscribe([&] {});
    signal.Subscribe([&] {
        signal.Unsubscribe(first);
        signal.Subscribe([] {});
        signal.Subscribe([] {});
        seen = signal.size();
    });
    signal.Raise();
    EXPECT_EQ(seen, 3u);
    EXPECT_EQ(signal.size(), 3u);
}

// An SDK object is often let go from its own event (an ad closed, then dropped): the handler that
// destroys the signal's owner still runs to its end with its captures whole, the handlers after
// it do not run, and nothing touches the freed signal, from a plain or a nested raise.
TEST(SignalOwner, DestroyedByItsOwnHandlerEndsTheRaiseSafely) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested raise" : "plain raise");
        auto owner = std::make_unique<Signal<>>();
        std::string log;
        bool inner = false;
        const std::string tail = "after";
        owner->Subscribe([&] {
            if (nested && !inner) {
                inner = true;
                owner->Raise();
                return;
            }
            owner.reset();
            log += tail;  // the capture is read after its signal is gone
        });
        owner->Subscribe([&] { log += "late"; });
        owner->Raise();
        EXPECT_EQ(owner, nullptr);
        EXPECT_EQ(log, "after");
    }
}

}  // namespace
