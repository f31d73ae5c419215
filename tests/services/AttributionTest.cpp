/*
 * Checks the exact JSON that FakeAttribution records for ad revenue and data sharing calls, above
 * all how an optional value that was not given differs from one that is empty or false.
 */
#include <gtest/gtest.h>

#include "services/FakeAttribution.h"

using namespace services;

namespace {

TEST(AttributionTest, AdRevenueNamesUnitAndPlacementOnlyWhenGiven) {
    FakeAttribution fake;
    // An empty placement still counts as given, so the record holds "placement":"".
    fake.TrackAdRevenue({"applovin_max_sdk", 0.003, "USD", "AppLovin", "INTER_abc", ""});
    // With std::nullopt for unit and placement both keys are left out, and the record ends at
    // "network".
    fake.TrackAdRevenue({"admob_sdk", 0.0015, "EUR", "Simple Source", std::nullopt, std::nullopt});
    const auto records = fake.OfType("ad_revenue");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].dump(),
              R"({"type":"ad_revenue","source":"applovin_max_sdk","amount":0.003,"currency":"USD",)"
              R"("network":"AppLovin","unit":"INTER_abc","placement":""})");
    EXPECT_EQ(
        records[1].dump(),
        R"({"type":"ad_revenue","source":"admob_sdk","amount":0.0015,"currency":"EUR","network":"Simple Source"})");
}

TEST(AttributionTest, DataSharingKeepsItsOptionsInOrderAndAnOverallChoiceOnlyWhenMade) {
    FakeAttribution fake;
    // No overall choice is made here, so the record has no "enabled" key and goes straight to the
    // granular options, in the order listed.
    fake.TrackDataSharing({std::nullopt,
                           {{"google_dma", "eea", "1"},
                            {"google_dma", "ad_personalization", "0"},
                            {"google_dma", "ad_user_data", "0"}}});
    // false is a choice and is written as "enabled":false. The empty option list is still written,
    // as [].
    fake.TrackDataSharing({false, {}});
    const auto records = fake.OfType("data_sharing");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].dump(),
              R"({"type":"data_sharing","granular":[{"partner":"google_dma","key":"eea","value":"1"},)"
              R"({"partner":"google_dma","key":"ad_personalization","value":"0"},)"
              R"({"partner":"google_dma","key":"ad_user_data","value":"0"}]})");
    EXPECT_EQ(records[1].dump(), R"({"type":"data_sharing","enabled":false,"granular":[]})");
}

}  // namespace
