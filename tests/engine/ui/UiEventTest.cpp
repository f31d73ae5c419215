// Listeners that change the event they are called from: the change applies from the next Invoke,
// and the listener that made it is never freed under its own call.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/UiEvent.h"

using engine::UiEvent;

namespace {

// Records the order of calls as letters. The listeners capture this rig's address, so it must not
// be moved or copied while they are registered.
struct UiEventRig {
    UiEvent<> event;
    std::string log;
    std::function<void(UiEventRig&)> onFirstA;
    bool aDone = false;

    void Listener(char name) {
        event.AddListener([this, name] {
            log += name;
            if (name == 'A' && !aDone) {
                // Set before the call, because onFirstA may invoke the event again and reach A a
                // second time; otherwise that would recurse without end.
                aDone = true;
                onFirstA(*this);
            }
        });
    }
};

struct UiEventChangeCase {
    const char* what;
    std::function<void(UiEventRig&)> onFirstA;
    // Calls of the first Invoke, '|', calls of the second.
    const char* expected;
};

class UiEventChangeTest : public ::testing::TestWithParam<UiEventChangeCase> {};

TEST_P(UiEventChangeTest, AppliesFromTheNextInvoke) {
    UiEventRig rig;
    // Must be set before the first Invoke, since calling an empty std::function throws.
    rig.onFirstA = GetParam().onFirstA;
    for (char c : std::string("ABC")) rig.Listener(c);
    rig.event.Invoke();
    rig.log += '|';
    rig.event.Invoke();
    EXPECT_EQ(rig.log, GetParam().expected) << GetParam().what;
}

// In AABCBC the outer call logs A, the nested one logs ABC, and the outer one then goes on with B
// and C. When A removes all before invoking again, the nested call finds nobody, yet the outer one
// still reaches B and C.
INSTANTIATE_TEST_SUITE_P(
    ListenersChangingTheEvent, UiEventChangeTest,
    ::testing::Values(
        UiEventChangeCase{"nothing changes", [](UiEventRig&) {}, "ABC|ABC"},
        UiEventChangeCase{"the first removes every listener, itself included",
                   [](UiEventRig& r) { r.event.RemoveAllListeners(); }, "ABC|"},
        UiEventChangeCase{"the first removes all and adds one",
                   [](UiEventRig& r) {
                       r.event.RemoveAllListeners();
                       r.Listener('D');
                   },
                   "ABC|D"},
        UiEventChangeCase{"the first adds one", [](UiEventRig& r) { r.Listener('D'); }, "ABC|ABCD"},
        UiEventChangeCase{"the first invokes the event again", [](UiEventRig& r) { r.event.Invoke(); }, "AABCBC|ABC"},
        UiEventChangeCase{"the first removes all, then invokes again",
                   [](UiEventRig& r) {
                       r.event.RemoveAllListeners();
                       r.event.Invoke();
                   },
                   "ABC|"}),
    [](const ::testing::TestParamInfo<UiEventChangeCase>& info) { return "Case" + std::to_string(info.index); });

TEST(UiEventCount, CountsListenersAddedAndRemovedDuringAnInvoke) {
    UiEvent<> event;
    // Stays at -1 if the listener never runs.
    int seen = -1;
    event.AddListener([&] {
        event.RemoveAllListeners();
        event.AddListener([] {});
        // The count changes at once, unlike the set of listeners being called: one removed and one
        // added leaves 1.
        seen = event.listenerCount();
    });
    event.Invoke();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(event.listenerCount(), 1);
}

}  // namespace
