/*
 * Checks how the objects of a world become a Sight. KindOfTag sorts a thing by its tag, FindTrack
 * makes a view of the world's track once, and LookAtTrack fills a Sight from that view as often as
 * wanted. The tests cover which objects count, how wide they are taken to be and in what order
 * they are listed. They also check that a view made once keeps up with later changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AutopilotVision.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

using namespace app;

namespace {

TEST(AutopilotVisionTest, KnowsThingsByTheirLook) {
    // Gates are known with different endings after the underscore, but ThiefHand isn't taken for a
    // Thief, so a matching beginning isn't enough there.
    const std::pair<const char*, SeenKind> cases[] = {
        {"Obstacle", SeenKind::Obstacle}, {"Thief", SeenKind::Thief},    {"Drop", SeenKind::Drop},
        {"Coin", SeenKind::Donut},        {"Gate_Fry", SeenKind::Gate},  {"Gate_Heart", SeenKind::Gate},
        {"Cash", SeenKind::Other},        {"Untagged", SeenKind::Other}, {"ThiefHand", SeenKind::Other},
    };
    for (const auto& [tag, kind] : cases) EXPECT_EQ(KindOfTag(tag), kind) << tag;
}

Sight Look(TrackView& view) {
    // Starting from an empty Sight keeps one look's things out of the next; what is kept between
    // looks lives in the view.
    Sight sight;
    LookAtTrack(view, sight);
    return sight;
}

engine::GameObject& Put(engine::World& world, engine::GameObject& parent, const std::string& tag, engine::vec3 at) {
    engine::GameObject& obj = world.CreateGameObject(tag, &parent.transform());
    obj.SetTag(tag);
    obj.transform().SetPosition(at);
    return obj;
}

TEST(AutopilotVisionTest, SeesTheHandAndWhatIsActiveOnTheTrack) {
    engine::World world;
    engine::GameObject& hand = world.CreateGameObject("Snake");
    hand.SetTag("Player");
    hand.transform().SetPosition({1, 0, 3});
    engine::GameObject& chained = Put(world, hand, "Coin", {1, 0, 3});  // on the hand: not on the track
    (void)chained;
    engine::GameObject& levels = world.CreateGameObject("Levels");
    engine::GameObject& level = world.CreateGameObject("Level_01", &levels.transform());
    engine::GameObject& block = Put(world, level, "Obstacle", {2, 0, 20});
    // Around the object at x 2, z 20 this box reaches from 0 to 4 across and from 19.5 to 20.5
    // along. The centre offset only raises it.
    block.AddComponent<engine::BoxCollider>(engine::vec3(4, 2, 1), engine::vec3(0, 1, 0), true);
    Put(world, level, "Coin", {-1, 0, 10});
    Put(world, level, "Obstacle", {0, 0, 30}).SetActive(false);
    world.CreateGameObject("Level_02", &levels.transform()).SetActive(false);
    // An active object on the track whose kind is Other, so it must be left out of the things.
    Put(world, level, "Cash", {0, 0, 12});

    TrackView view = FindTrack(world);
    const Sight sight = Look(view);
    ASSERT_TRUE(sight.hand);
    EXPECT_EQ(*sight.hand, engine::vec3(1, 0, 3));
    // Only the block and the coin under the level remain. The block comes first although the coin
    // is nearer, so the order is that of the hierarchy and not of distance. The size is asserted
    // because the lines below index into the list.
    ASSERT_EQ(sight.things.size(), 2u);
    const SeenThing& seenBlock = sight.things[0];
    EXPECT_EQ(seenBlock.kind, SeenKind::Obstacle);
    EXPECT_FLOAT_EQ(seenBlock.xMin, 0);  // the collider's width, not the object's point
    EXPECT_FLOAT_EQ(seenBlock.xMax, 4);
    EXPECT_FLOAT_EQ(seenBlock.zMin, 19.5f);
    EXPECT_FLOAT_EQ(seenBlock.zMax, 20.5f);
    const SeenThing& seenDonut = sight.things[1];
    EXPECT_EQ(seenDonut.kind, SeenKind::Donut);
    // The coin has no collider and is given a width of 1 around its x of -1.
    EXPECT_FLOAT_EQ(seenDonut.xMin, -1.5f);
    EXPECT_FLOAT_EQ(seenDonut.xMax, -0.5f);
}

TEST(AutopilotVisionTest, AnInactiveHandIsNotSeen) {
    engine::World world;
    engine::GameObject& hand = world.CreateGameObject("Snake");
    // The tag alone would make this the hand; being inactive is what rules it out.
    hand.SetTag("Player");
    hand.SetActive(false);
    TrackView view = FindTrack(world);
    EXPECT_FALSE(Look(view).hand);
}

// The view keeps what it listed between looks; each change below must show in the next look
// as it would in a fresh walk of the track.
TEST(AutopilotVisionTest, ALookFollowsTheTrackAsItChanges) {
    engine::World world;
    engine::GameObject& levels = world.CreateGameObject("Levels");
    engine::GameObject& level = world.CreateGameObject("Level_01", &levels.transform());
    // It has no Player tag, so it isn't the hand here, just a parent outside the track.
    engine::GameObject& elsewhere = world.CreateGameObject("Snake");
    engine::GameObject& coin = Put(world, level, "Coin", {0, 0, 10});
    engine::GameObject& block = Put(world, level, "Obstacle", {0, 0, 20});
    engine::GameObject& hidden = Put(world, level, "Drop", {0, 0, 30});
    hidden.SetActive(false);
    engine::GameObject& moving = Put(world, elsewhere, "Thief", {0, 0, 40});
    // Made once, before the changes. Finding the track again further down would hide a view that
    // had gone stale.
    TrackView view = FindTrack(world);

    // The view is captured by reference, so each call is one more look through the same view.
    auto kinds = [&view] {
        std::vector<SeenKind> out;
        for (const SeenThing& t : Look(view).things) out.push_back(t.kind);
        return out;
    };
    using K = SeenKind;
    EXPECT_EQ(kinds(), (std::vector<K>{K::Donut, K::Obstacle}));
    // Nothing moves in the hierarchy here, so watching for added or removed objects alone would
    // miss this change.
    coin.SetTag("Untagged");  // picked up
    EXPECT_EQ(kinds(), (std::vector<K>{K::Obstacle}));
    hidden.SetActive(true);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Obstacle, K::Drop}));
    // Moved in from outside, the thief lands behind its new siblings and is listed last.
    moving.transform().SetParent(&level.transform());
    EXPECT_EQ(kinds(), (std::vector<K>{K::Obstacle, K::Drop, K::Thief}));
    // The same things remain and only their order changes, which the next look has to follow.
    moving.transform().SetAsFirstSibling();
    EXPECT_EQ(kinds(), (std::vector<K>{K::Thief, K::Obstacle, K::Drop}));
    hidden.transform().SetParent(&elsewhere.transform());
    EXPECT_EQ(kinds(), (std::vector<K>{K::Thief, K::Obstacle}));
    world.Destroy(block);
    // The look comes after a whole frame, once the destruction has been carried out.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Thief}));
    Put(world, level, "Gate_Fry", {0, 0, 50});
    EXPECT_EQ(kinds(), (std::vector<K>{K::Thief, K::Gate}));

    // A collider put on later gives the thing its box's width instead of a donut's.
    moving.AddComponent<engine::BoxCollider>(engine::vec3(6, 1, 1), engine::vec3(0, 0, 0), true);
    // Index 0 is the thief, which was made first sibling above. The width goes from a default of 1
    // to the box's 6.
    EXPECT_FLOAT_EQ(Look(view).things[0].xMax - Look(view).things[0].xMin, 6);
}

}  // namespace
