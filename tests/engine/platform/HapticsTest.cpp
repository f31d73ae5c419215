/*
 * Checks that played haptic patterns are recorded with their time, reach the backend, and stop
 * when haptics are switched off. The static Haptics calls act on state that belongs to the current
 * world, so each test needs a live World and starts with an empty record. Tests install a backend
 * function to see what a device would receive and compare it with the record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"

using namespace engine;

namespace {

class HapticsTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(HapticsTest, PlayedPatternsAreRecordedWithTheirTimeAndReachTheBackend) {
    std::vector<HapticPattern> felt;
    Haptics::state().backend = [&](HapticPattern p) { felt.push_back(p); };
    // Frames of 0.5 and 0.25 are exact in binary, so the recorded times can be compared as 0.5 and
    // 0.75.
    world.Frame(0.5f);
    Haptics::Play(HapticPattern::MediumImpact);
    world.Frame(0.25f);
    Haptics::Play(HapticPattern::Warning);

    const auto& played = Haptics::state().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].pattern, HapticPattern::MediumImpact);
    EXPECT_DOUBLE_EQ(played[0].time, 0.5);
    EXPECT_EQ(played[0].frame, 1);
    EXPECT_EQ(played[1].pattern, HapticPattern::Warning);
    EXPECT_DOUBLE_EQ(played[1].time, 0.75);
    EXPECT_EQ(felt, (std::vector<HapticPattern>{HapticPattern::MediumImpact, HapticPattern::Warning}));
}

TEST_F(HapticsTest, NothingIsPlayedOrRecordedWhileSwitchedOff) {
    int felt = 0;
    Haptics::state().backend = [&](HapticPattern) { ++felt; };
    EXPECT_TRUE(Haptics::HapticsEnabled()) << "on until the player's setting says otherwise";

    Haptics::SetHapticsEnabled(false);
    Haptics::Play(HapticPattern::Failure);
    // A pattern played while switched off is dropped, not held back: after switching on again,
    // only Success is recorded and felt.
    EXPECT_TRUE(Haptics::state().played().empty());
    EXPECT_EQ(felt, 0);

    Haptics::SetHapticsEnabled(true);
    Haptics::Play(HapticPattern::Success);
    ASSERT_EQ(Haptics::state().played().size(), 1u);
    EXPECT_EQ(Haptics::state().played()[0].pattern, HapticPattern::Success);
    EXPECT_EQ(felt, 1);
}

TEST_F(HapticsTest, TheRecordKeepsTheMostRecentPatternsAndCountsThemAll) {
    // The first five are Selection and the rest RigidImpact. With the five oldest dropped,
    // RigidImpact is at the front; dropping the newest would leave Selection there. The total
    // still counts all of them.
    const int extra = 5;
    for (int i = 0; i < int(HapticsState::kKeptEvents) + extra; ++i)
        Haptics::Play(i < extra ? HapticPattern::Selection : HapticPattern::RigidImpact);
    EXPECT_EQ(Haptics::state().played().size(), HapticsState::kKeptEvents);
    EXPECT_EQ(Haptics::state().playedCount(), std::int64_t(HapticsState::kKeptEvents) + extra);
    EXPECT_EQ(Haptics::state().played().front().pattern, HapticPattern::RigidImpact) << "the oldest went first";
}

TEST(HapticsWorldTest, TheSwitchAndRecordBelongToOneWorld) {
    {
        // The inner scope destroys this world before the next one is created, so a switch or
        // record kept outside the world would carry over and fail the checks below.
        World first;
        Haptics::Play(HapticPattern::HeavyImpact);
        Haptics::SetHapticsEnabled(false);
    }
    World second;
    EXPECT_TRUE(Haptics::HapticsEnabled());
    EXPECT_TRUE(Haptics::state().played().empty());
}

}  // namespace
