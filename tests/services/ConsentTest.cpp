/*
 * Runs a consent flow against scripted fakes and checks the outcome of each branch. RunConsentFlow
 * makes the requests, and the test then plays the platform by completing or failing them one at a
 * time. Each answer is queued and reaches its callback in Frame(), where the callback may make the
 * next request; a script therefore needs a frame between two answers. The choices made in the form
 * land in a preference store, which the flow reads back once the form is dismissed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/FakeConsentService.h"
#include "services/FakeDirectAdSdk.h"
#include "services/InMemoryAppPreferences.h"
#include "tests/services/ServiceTest.h"

using namespace services;

namespace {

// The consent steps of the boot scene, reduced to what they ask of the services: each outcome
// is written to `steps`, and a dismissed form reports the TCF values read back from `prefs`.
void RunConsentFlow(ConsentService& consent, const AppPreferenceAccess& prefs,
                    std::vector<std::string>& steps, const ConsentRequestParameters& parameters = {}) {
    // The callbacks run in later frames, after this function has returned, and hold references to
    // consent, prefs and steps. The caller must keep all three alive until the flow has ended.
    consent.RequestConsentInfoUpdate(parameters, [&](std::optional<ConsentError> error) {
        if (error) return steps.push_back("update error: " + error->message);
        // Only Required leads to a form. NotRequired, Obtained and Unknown all end the flow here
        // with "no form".
        if (consent.status() != ConsentStatus::Required) return steps.push_back("no form");
        consent.LoadConsentForm([&](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> e) {
            // Reads the error without testing it, so a load that brings no form has to bring an
            // error.
            if (!form) return steps.push_back("load error: " + e->message);
            form->Show([&](std::optional<ConsentError> e2) {
                if (e2) return steps.push_back("show error: " + e2->message);
                // The default of -1 keeps an unwritten value apart from a stored 0 or 1.
                steps.push_back("dismissed " + prefs.GetString(kTcfPurposeConsentsKey) + " " +
                                std::to_string(prefs.GetInt(kTcfGdprAppliesKey, -1)));
            });
        });
    });
}

class ConsentTest : public services_test::ServiceTest {
protected:
    // Declared before the two services that are constructed with it, since members are built in
    // declaration order. Sharing one store is what lets the direct SDK see what the consent form
    // writes.
    InMemoryAppPreferences devicePrefs;
    FakeConsentService consent{queue, devicePrefs};
    FakeDirectAdSdk directSdk{queue, devicePrefs};
    std::vector<std::string> steps;
};

TEST_F(ConsentTest, ARequiredConsentShowsTheFormWhoseChoicesTheDirectSdkReadsBack) {
    // The flow reads through the direct SDK's view of the preferences, while the form belongs to
    // the consent service. The final "dismissed" step therefore proves that both use the same
    // store.
    RunConsentFlow(consent, directSdk.appPreferences(), steps);
    consent.CompleteInfoUpdate(ConsentStatus::Required);
    EXPECT_EQ(consent.status(), ConsentStatus::Unknown);  // nothing changes before the frame
    Frame();
    EXPECT_EQ(consent.status(), ConsentStatus::Required);
    EXPECT_EQ(consent.log().Count("LoadConsentForm"), 1);

    // Possible only now: the frame above ran the update callback, and that callback asked for the
    // form.
    auto form = consent.CompleteFormLoad();
    Frame();
    // Loading and showing fall in the same frame, because the load callback calls Show itself.
    EXPECT_TRUE(form->shown());
    consent.DismissForm("1111011111", 1);
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"dismissed 1111011111 1"}));
    EXPECT_EQ(consent.status(), ConsentStatus::Obtained);
}

TEST_F(ConsentTest, DebugSettingsAreRecordedWithTheRequest) {
    RunConsentFlow(consent, devicePrefs, steps,
                   {ConsentDebugSettings{DebugGeography::Eea, {"0123456789ABCDEF0123456789ABCDEF", "FEDC"}}});
    // The second request has default parameters. Its empty argument list shows that the debug
    // settings of the first request do not carry over.
    RunConsentFlow(consent, devicePrefs, steps);
    const auto calls = consent.log().Calls("RequestConsentInfoUpdate");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"eea", "0123456789ABCDEF0123456789ABCDEF", "FEDC"}));
    EXPECT_TRUE(calls[1].args.empty());
}

TEST_F(ConsentTest, EachStepCanFailOrEndEarlyAndNoChoiceIsWrittenThen) {
    struct Case {
        const char* name;
        // Answers the requests up to the failure or early end under test. The last answer is left
        // undelivered, because the loop below runs the closing frame for every case.
        std::function<void(FakeConsentService&)> script;
        std::string step;
    };
    const std::vector<Case> cases = {
        {"update fails",
         [](FakeConsentService& c) {
             c.FailInfoUpdate({1, "offline"});
         },
         "update error: offline"},
        {"not required", [](FakeConsentService& c) { c.CompleteInfoUpdate(ConsentStatus::NotRequired); },
         "no form"},
        {"already obtained", [](FakeConsentService& c) { c.CompleteInfoUpdate(ConsentStatus::Obtained); },
         "no form"},
        {"status unknown", [](FakeConsentService& c) { c.CompleteInfoUpdate(ConsentStatus::Unknown); },
         "no form"},
        {"form load fails",
         [this](FakeConsentService& c) {
             c.CompleteInfoUpdate(ConsentStatus::Required);
             // Delivers the Required status so that the flow asks for a form; without this frame
             // FailFormLoad would have no request to answer.
             Frame();
             c.FailFormLoad({2, "no form configured"});
         },
         "load error: no form configured"},
        {"form show fails",
         [this](FakeConsentService& c) {
             c.CompleteInfoUpdate(ConsentStatus::Required);
             Frame();
             c.CompleteFormLoad();
             Frame();
             c.FailFormShow({3, "activity gone"});
         },
         "show error: activity gone"},
    };
    for (const Case& c : cases) {
        // Each case gets its own preferences and service, so the check that no consent string was
        // written cannot be affected by another case.
        InMemoryAppPreferences prefs;
        FakeConsentService service(queue, prefs);
        std::vector<std::string> outcome;
        RunConsentFlow(service, prefs, outcome);
        c.script(service);
        Frame();
        EXPECT_EQ(outcome, (std::vector<std::string>{c.step})) << c.name;
        EXPECT_FALSE(prefs.HasKey(kTcfPurposeConsentsKey)) << c.name;
    }
}

TEST_F(ConsentTest, AnsweringWhatNobodyAskedIsATestError) {
    // These throw from the call itself, with no frame needed, because there is no pending request,
    // form load or shown form to answer.
    EXPECT_THROW(consent.CompleteInfoUpdate(ConsentStatus::Required), std::logic_error);
    EXPECT_THROW(consent.CompleteFormLoad(), std::logic_error);
    EXPECT_THROW(consent.DismissForm("1", 1), std::logic_error);
}

}  // namespace
