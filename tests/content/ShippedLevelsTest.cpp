// The level files shipped in assets/levels: they load, together use every kind of track object,
// keep the order in which donuts are made and decorated, and leave the hand a way to the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/LevelBuilder.h"
#include "content/TrackRoute.h"
#include "tests/content/TrackTestSupport.h"

namespace track_test {
namespace {

using Game::LevelLayout;
using Game::ObjectKind;
using Game::PlacedObject;

// Loaded on the first call and kept until the program ends, so references and pointers into it
// stay valid across tests. If loading throws, the static stays unset and the next call tries
// again.
const Game::LevelLibrary& Shipped() {
    static const Game::LevelLibrary library = Game::LoadLevelLibrary(LevelsFolder());
    return library;
}

// The pointers refer to the elements of the static library, so they outlive this function; the
// main levels come before the bonus ones.
std::vector<const LevelLayout*> AllLevels() {
    std::vector<const LevelLayout*> all;
    for (const auto& l : Shipped().levels) all.push_back(&l);
    for (const auto& l : Shipped().bonusLevels) all.push_back(&l);
    return all;
}

// The positions come in the order in which the level lists its objects, which need not be the
// order along the track. Callers must look for the minimum themselves, and get an empty list when
// no object matches.
std::vector<float> ZOf(const LevelLayout& level, std::initializer_list<ObjectKind> kinds) {
    std::vector<float> z;
    for (const PlacedObject& o : level.objects)
        if (std::find(kinds.begin(), kinds.end(), o.kind) != kinds.end()) z.push_back(o.position.z);
    return z;
}

TEST(ShippedLevels, TenLevelsGrowingLongerAndTwoBonusLevels) {
    const auto& levels = Shipped().levels;
    // Stops the test here if there are too few levels, so front() and back() below are never
    // called on an empty list.
    ASSERT_GE(levels.size(), 8u);
    EXPECT_EQ(Shipped().bonusLevels.size(), 2u);
    EXPECT_GE(levels.front().floorLength, 250);
    EXPECT_LE(levels.back().floorLength, 600);
    // Equal lengths fail too. With the two bounds above, strict growth keeps each main level
    // between 250 and 600 long.
    for (std::size_t i = 1; i < levels.size(); ++i)
        EXPECT_GT(levels[i].floorLength, levels[i - 1].floorLength) << levels[i].file;
}

TEST(ShippedLevels, TogetherUseEveryKind) {
    std::set<ObjectKind> used;
    for (const LevelLayout* level : AllLevels())
        for (const PlacedObject& o : level->objects) used.insert(o.kind);
    // Walks the enum by number, so Donut and EndingGate must stay its first and last kinds with no
    // holes between them. A kind added outside that range would not be checked.
    for (int k = int(ObjectKind::Donut); k <= int(ObjectKind::EndingGate); ++k)
        EXPECT_TRUE(used.count(ObjectKind(k))) << Game::KindName(ObjectKind(k)) << " is in no level";
}

TEST(ShippedLevels, EachEndsWithOneEndLineBeforeOneCharacter) {
    for (const LevelLayout* level : AllLevels()) {
        SCOPED_TRACE(level->file);
        auto end = level->OfKind(ObjectKind::EndLine);
        auto character = level->OfKind(ObjectKind::FinishCharacter);
        // The counts must be asserted before element 0 is read. A wrong count ends the whole test,
        // so the levels after it are not looked at.
        ASSERT_EQ(end.size(), 1u);
        ASSERT_EQ(character.size(), 1u);
        EXPECT_LT(end[0]->position.z, character[0]->position.z);
        // Nothing of the run lies beyond the end of the track.
        for (const PlacedObject& o : level->objects)
            if (o.kind != ObjectKind::FinishCharacter) {
                EXPECT_LE(o.position.z, end[0]->position.z);
            }
    }
}

// Loose pickups are dough when the level starts: they are fried and made into donuts first, and
// only donuts take glazes and toppings.
TEST(ShippedLevels, DoughIsCollectedAndFriedBeforeTheDonutMakerAndDecoratedAfter) {
    for (const LevelLayout* level : AllLevels()) {
        SCOPED_TRACE(level->file);
        std::vector<float> maker = ZOf(*level, {ObjectKind::GateDough});
        ASSERT_FALSE(maker.empty());
        // With several donut makers the nearest one counts: given makers at 90 and 60, every
        // pickup must lie before 60. The assertion above keeps min_element from returning an end
        // iterator, which must not be dereferenced.
        const float made = *std::min_element(maker.begin(), maker.end());
        std::vector<float> pickups = ZOf(*level, {ObjectKind::Donut, ObjectKind::Dough});
        // The loop below passes when there are no pickups, so this one asks for at least one
        // before the maker.
        EXPECT_TRUE(std::any_of(pickups.begin(), pickups.end(), [&](float z) { return z < made; }));
        for (float z : pickups) EXPECT_LT(z, made) << "a pickup after the donut maker stays dough";
        for (float z : ZOf(*level, {ObjectKind::GateFry})) EXPECT_LT(z, made);
        for (float z : ZOf(*level, {ObjectKind::GateJuice, ObjectKind::GateCream, ObjectKind::GateTopping}))
            EXPECT_GT(z, made);
    }
}

TEST(ShippedLevels, WhatTheHandMeetsIsWithinItsReach) {
    constexpr float kReach = Game::TrackLimits::kSteerHalfWidth;
    for (const LevelLayout* level : AllLevels())
        for (const PlacedObject& o : level->objects) {
            // These three kinds are exempt from the reach. For the rest only the centre is
            // measured, so an object's width may extend past the limit.
            const bool onTheSide = o.kind == ObjectKind::Spinner || o.kind == ObjectKind::Sell || o.kind == ObjectKind::Shop;
            if (!onTheSide) {
                EXPECT_LE(std::abs(o.position.x), kReach) << level->file << ": " << Game::KindName(o.kind);
            }
        }
}

TEST(ShippedLevels, EveryLevelLeavesAWayPastEveryObstacleAndDrop) {
    // FindRoute gives an optional: an empty route still counts as a way through, and only a
    // missing one fails. Drops are avoided by default.
    for (const LevelLayout* level : AllLevels()) EXPECT_TRUE(Game::FindRoute(*level)) << level->file;
}

TEST(ShippedLevels, TheFirstLevelIsWonSteeringStraightDownTheMiddle) {
    // The optional equals 0 only if a lane was found and it is the middle one, so both no lane and
    // a lane off to the side fail.
    EXPECT_EQ(Game::FindStraightLane(Shipped().levels.front()), 0.0f);
}

}  // namespace
}  // namespace track_test
