/*
 * Checks the planner's strokes against the running game: its scripts are fed to a booted world and
 * the hand's position is read back. The preference store is made current before gameplay starts
 * and is kept until the world is gone. Script times are on the world's own clock, which runs on
 * from one PlayUntil to the next.
 */
#include <cmath>
#include <memory>
#include <sstream>

#include "app/GameStart.h"
#include "app/ReplayDriver.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/RoutePlanner.h"

namespace {

using e2e::E2eTest;

// Level 1 booted as the program boots it, with the hand in reach for a look.
class SteeringScaleTest : public E2eTest {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        store_ = std::make_unique<engine::PreferenceStore>(dataDir());
        world_ = std::make_unique<engine::World>(0);
        engine::PreferenceStore::SetCurrent(store_.get());
        app::StartGameplay(*world_, std::make_shared<const Game::LevelLibrary>(ShippedLevels()));
    }
    void TearDown() override {
        world_.reset();
        engine::PreferenceStore::SetCurrent(nullptr);
        store_.reset();
        E2eTest::TearDown();
    }

    // Plays `script` until `until` seconds, a frame of 0.02 s at a time.
    void PlayUntil(const std::string& script, double until) {
        std::istringstream in(script);
        app::ReplayDriver replay(app::ParseReplay(in, "steering"));
        // The small allowance keeps rounding in the summed frame times from adding a frame at the
        // end.
        while (world_->time().unscaledTimeAsDouble() < until - 1e-9) {
            replay.BeforeFrame(*world_, world_->time().unscaledTimeAsDouble() + 0.02);
            world_->Frame(0.02f);
        }
    }
    engine::vec3 Hand() const { return world_->FindWithTag("Player")->transform().position(); }

    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::World> world_;
};

TEST_F(SteeringScaleTest, ADragMovesTheHandByThePlannersWidthOfTheScreenAndTheEdgesHold) {
    const e2e::PlanSettings settings;
    PlayUntil(e2e::StartLines(1.0, settings), 2.0);
    EXPECT_NEAR(Hand().x, 0, 0.05) << "the starting drag keeps the centre lane";
    EXPECT_GT(Hand().z, 5) << "and starts the run";

    // The edge strokes end at 2.135 s and the measured one runs from 2.5 to 2.56 s, so the hand
    // has time to settle at the clamp before it is moved back.
    PlayUntil(e2e::EdgeLines(2.0, 5, settings) + e2e::StrokeLines(2.5, -5, settings), 3.0);
    EXPECT_NEAR(Hand().x, 0, 0.3) << "back in the centre from the right edge";
    PlayUntil(e2e::EdgeLines(3.0, -5, settings), 3.5);
    EXPECT_EQ(Hand().x, -5);
    PlayUntil(e2e::EdgeLines(3.5, 5, settings), 4.0);
    EXPECT_EQ(Hand().x, 5) << "from one edge to the other";
}

}  // namespace
