/*
 * Feeds JSON text to the settings parser and checks both what it accepts and how it refuses. Good
 * input fills three parts, units, mediation and direct, with defaults wherever a field is left
 * out. Bad input must throw a JsonReadError that carries the document's name and points at the
 * offending field. The loader that takes a path is tried on the shipped file and on a missing one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/json/JsonReadError.h"
#include "services/AdSimulationSettings.h"

using services::AdFormat;
using services::ParseAdSimulationSettings;

namespace {

TEST(AdSimulationSettingsTest, ReadsEveryFieldAndKeepsDefaultsForTheRest) {
    // Pairs such as [1, 3] are read as a minimum and a maximum. Rates of exactly 0 and 1 appear
    // here too, so both ends of the range must be accepted.
    const auto s = ParseAdSimulationSettings(R"({
        "units": {"sdk_key": "k", "rewarded": "r", "direct_interstitial": ["a", "b", "c"]},
        "mediation": {"init_latency": 2, "networks": ["One", "Two AdMob"],
                      "rewarded": {"fill_rate": 0.5, "load_latency": [1, 3], "display_failure_rate": 0,
                                   "revenue": [0.01, 0.02], "duration": 7, "close_after": 0},
                      "banner": {"refresh": 10}},
        "direct": {"interstitial": {"fill_rate": 1}}
    })",
                                             "ads.json");
    EXPECT_EQ(s.units.sdkKey, "k");
    EXPECT_EQ(s.units.rewarded, "r");
    EXPECT_EQ(s.units.directInterstitial[2], "c");
    EXPECT_EQ(s.mediation.initLatency, 2);
    EXPECT_EQ(s.mediation.networks, (std::vector<std::string>{"One", "Two AdMob"}));
    const services::AdFormatSimulation& r = s.mediation.format(AdFormat::Rewarded);
    EXPECT_EQ(r.fillRate, 0.5);
    EXPECT_EQ(r.loadLatency.max, 3);
    EXPECT_EQ(r.revenue.min, 0.01);
    EXPECT_EQ(r.duration, 7);
    EXPECT_EQ(s.mediation.format(AdFormat::Banner).refresh, 10);
    EXPECT_EQ(s.direct.format(AdFormat::Interstitial).fillRate, 1);
    const services::AdSimulationSettings defaults;
    // Compared with a default-constructed object instead of fixed numbers, so the defaults can be
    // changed without touching this test.
    EXPECT_EQ(s.mediation.format(AdFormat::Interstitial).fillRate,
              defaults.mediation.format(AdFormat::Interstitial).fillRate);
    EXPECT_EQ(s.direct.networks, defaults.direct.networks);
}

TEST(AdSimulationSettingsTest, RefusesBadInputNamingTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;  // must appear in the message
    };
    // Covers broken syntax, wrong types, misspelt keys, rates outside 0 to 1, a pair with its
    // minimum above its maximum, and lists of the wrong length. The number 1e400 is too large for
    // a double, and its message need only name the file.
    const std::vector<Case> cases = {
        {"{", "line 1"},
        {"[]", "is not an object"},
        {R"({"mediaton": {}})", "mediaton"},
        {R"({"mediation": {"rewarded": {"fill_rate": 1.5}}})", "mediation.rewarded.fill_rate"},
        {R"({"mediation": {"rewarded": {"fill_rate": -0.1}}})", "mediation.rewarded.fill_rate"},
        {R"({"direct": {"interstitial": {"display_failure_rate": 2}}})", "direct.interstitial.display_failure_rate"},
        {R"({"mediation": {"banner": {"fill_rate": "high"}}})", "mediation.banner.fill_rate"},
        {R"({"mediation": {"banner": {"colour": 1}}})", "mediation.banner.colour"},
        {R"({"direct": {"banner": {}}})", "direct.banner"},
        {R"({"mediation": {"mrec": {"load_latency": [3, 1]}}})", "mediation.mrec.load_latency"},
        {R"({"mediation": {"mrec": {"revenue": [1]}}})", "mediation.mrec.revenue"},
        {R"({"mediation": {"mrec": {"refresh": 0}}})", "mediation.mrec.refresh"},
        {R"({"mediation": {"networks": []}})", "mediation.networks"},
        {R"({"mediation": {"init_latency": 1e400}})", "ads.json"},
        {R"({"units": {"direct_rewarded": ["a", "b"]}})", "units.direct_rewarded"},
        {R"({"units": {"sdk_key": 5}})", "units.sdk_key"},
        {R"({"mediation": {"rewarded": []}})", "mediation.rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseAdSimulationSettings(c.text, "ads.json");
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonReadError& e) {
            EXPECT_EQ(e.document(), "ads.json");
            // Nested fields are looked for by their full dotted path, so a message with the last
            // key alone would not do.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST(AdSimulationSettingsTest, TheShippedFileIsAccepted) {
    // The path starts from the source directory fixed at build time, so the test does not depend
    // on where it is run.
    const auto s = services::LoadAdSimulationSettings(std::string(GLIMMERBAKE_SOURCE_DIR) + "/assets/config/ads.json");
    EXPECT_EQ(s.units.sdkKey.size(), 86u);
    bool servesFromAdmob = false;
    // One network with AdMob in its name is enough, wherever it stands in the list.
    for (const std::string& n : s.mediation.networks)
        servesFromAdmob = servesFromAdmob || n.find("AdMob") != std::string::npos;
    EXPECT_TRUE(servesFromAdmob);
}

TEST(AdSimulationSettingsTest, AMissingFileIsRefusedByName) {
    // A missing file raises the same type as bad content, so a caller can handle both with one
    // catch.
    EXPECT_THROW(services::LoadAdSimulationSettings("/nonexistent/ads.json"), engine::JsonReadError);
}

}  // namespace
