// The chain controller's level set-up and the start of the run.

#include <algorithm>

#include "tests/game/chain/ChainRig.h"

namespace chain_test {
namespace {

// Checks that the level set-up brings the scene back to a known start whatever the previous run
// left behind. The usual pattern is to spoil some state, call InitializeLevel and read the result,
// with a frame stepped wherever destroyed objects have to be gone. Cash, spacing and run flags are
// static and the chosen shape is a stored preference, so they do not belong to one controller
// object. The last tests go on to StartMovement, which sets the run going and uses up any boosts
// bought for it.
class LevelSetUpTest : public ChainRig {
protected:
    // The gate's name equals its tag, and it has no collider or mesh: for these tests it only has
    // to be found and switched off.
    GameObject& MakeGate(const std::string& tag) {
        GameObject& gate = world.CreateGameObject(tag);
        gate.SetTag(tag);
        return gate;
    }
};

TEST_F(LevelSetUpTest, ResetsTheCashTheFlagsAndTheSpacing) {
    SnakeController::m_cash = 40;
    SnakeController::donutGap = 5;
    snake->xCount = 4;
    // Each flag is set to the opposite of its expected value, so one that the set-up forgets shows
    // up in the loop at the end.
    snake->finishlineCrossed = snake->gateCrossed = snake->isPacked = snake->changeScale = true;
    snake->isMagnetic = snake->isShieldActive = true;
    GameConstants::IsPlayerMoving = GameConstants::LevelStarted = true;

    snake->InitializeLevel();

    // A level starts with a cash of 1, not 0. The sums in the finish tests rest on this value.
    EXPECT_EQ(SnakeController::m_cash, 1);
    EXPECT_EQ(cashText->text, "$1");
    EXPECT_EQ(snake->xCount, 1);
    EXPECT_FLOAT_EQ(SnakeController::donutGap, 3.2f);
    for (bool flag : {snake->finishlineCrossed, snake->gateCrossed, snake->isPacked, snake->changeScale,
                      snake->isMagnetic, snake->isShieldActive, GameConstants::IsPlayerMoving,
                      GameConstants::LevelStarted})
        EXPECT_FALSE(flag);
}

TEST_F(LevelSetUpTest, FindsTheFloorTheMouthAndTheFinishCharacter) {
    snake->InitializeLevel();
    EXPECT_EQ(snake->floorCollider.get(), floor->GetComponent<BoxCollider>());
    // The limit lies 5 beyond the end of the floor, not at the end itself.
    EXPECT_FLOAT_EQ(snake->maxFloorLength, floorEnd + 5);
    EXPECT_EQ(snake->mouth.get(), testCube);
    EXPECT_EQ(snake->m_Face.get(), face);
    EXPECT_EQ(snake->m_FaceSkin.get(), faceSkin);
    const Transform& c = character->transform();
    EXPECT_EQ(snake->camTarget.get(), &c.Find("CameraTarget")->gameObject());
    EXPECT_EQ(snake->blockLayout.get(), &c.Find("BlockTower/BlockLayout")->gameObject());
    EXPECT_EQ(snake->blendShapeIndex, 0);
    EXPECT_FALSE(c.Find("Bib")->gameObject().activeSelf()) << "the stage waits for the finish";
    // The argument true includes inactive objects in the search. The text is hidden by now, so
    // without it the search would find nothing to check.
    EXPECT_FALSE(face->GetComponentInChildren<Text>(true)->gameObject().activeSelf()) << "the completion text too";
    EXPECT_TRUE(c.Find("Pedestal")->gameObject().activeSelf()) << "the rest stays";
}

TEST_F(LevelSetUpTest, LaysOutTheCashCanvasAndShowsThePanel) {
    // The canvas is scaled and turned and its panel hidden, so the values below can only come from
    // the set-up.
    canvas->transform().SetLocalScale({2, 2, 2});
    canvas->transform().SetEulerAngles({0, 30, 0});
    cashPanel->SetActive(false);

    snake->InitializeLevel();

    EXPECT_EQ(snake->canvasObj.get(), canvas);
    EXPECT_EQ(Anchored(*canvas), vec2(1, 1));
    EXPECT_EQ(canvas->transform().localScale(), vec3(1, 1, 1));
    EXPECT_TRUE(SameOrientation(canvas->transform().rotation(), math::kIdentity));
    EXPECT_EQ(Anchored(*cashPanel), vec2(-3, 0));
    EXPECT_TRUE(cashPanel->activeSelf());
}

TEST_F(LevelSetUpTest, HidesTheIconsAndSwitchesOffTheMagnetAreaAtItsStartingCentre) {
    magnetIcon->SetActive(true);
    shieldIcon->SetActive(true);
    // The area is left switched on with its centre moved out to 12, and the set-up has to bring it
    // back to 6 as well as switch it off.
    magnetArea->SetCenter({0, 0, 12});
    magnetArea->SetEnabled(true);

    snake->InitializeLevel();

    EXPECT_FALSE(magnetIcon->activeSelf());
    EXPECT_FALSE(shieldIcon->activeSelf());
    EXPECT_EQ(snake->magnetCollider.get(), magnetArea);
    EXPECT_EQ(magnetArea->center(), vec3(0, 0, 6));
    EXPECT_FALSE(magnetArea->enabled());
}

TEST_F(LevelSetUpTest, EmptiesTheChainAndItsHoldersAndPutsTheHolderOnTheHand) {
    // Something is put in each of the three holders, the chain, the passed donuts and the block
    // layout, to show that none is overlooked.
    auto chain = Grow(2);
    Ref<GameObject> passed = world.CreateGameObject("Passed", &passedDonuts->transform());
    Ref<GameObject> block = world.Instantiate(snake->multiplyPref, &snake->blockLayout->transform());
    hand->transform().SetPositionAndRotation({1, 0, 3}, math::Euler(0, 10, 0));

    snake->InitializeLevel();
    // The frame lets the destruction finish, so the Refs below can turn false.
    StepFrames(1);

    // The new starting donut may already be in the chain after that frame, so it is accepted. The
    // empty check comes first because index 0 does not exist in an empty chain.
    EXPECT_TRUE(snake->BodyParts.empty() || snake->BodyParts[0]->name() == "Dounut_Start");
    EXPECT_FALSE(chain[0]);
    EXPECT_FALSE(chain[1]);
    EXPECT_FALSE(passed);
    EXPECT_FALSE(block);
    EXPECT_EQ(chainHolder->transform().position(), vec3(1, 0, 3));
    EXPECT_TRUE(SameOrientation(chainHolder->transform().rotation(), math::Euler(0, 10, 0)));
}

TEST_F(LevelSetUpTest, CollectsTheLooseDonutsOfTheLevel) {
    GameObject& a = MakeDonut({0, 0, 50}, 1, "Coin");
    GameObject& b = MakeDonut({0, 0, 80}, 1, "Coin");
    // This donut differs from the other two in its tag, which is what keeps it out of the list.
    MakeDonut({0, 0, 90}, 1, "Untagged");
    snake->InitializeLevel();
    ASSERT_EQ(snake->donuts.size(), 2u);
    // The donuts were made in the same order as they lie along the track, so this fixes the order
    // of the list without telling which of the two decides it.
    EXPECT_EQ(snake->donuts[0].get(), &a);
    EXPECT_EQ(snake->donuts[1].get(), &b);
}

TEST_F(LevelSetUpTest, RemovesTheHandsOtherDonutsButKeepsChildZero) {
    Ref<GameObject> first = world.CreateGameObject("Dounut_Start", &hand->transform());
    // The second donut has the same name as the first and goes only because it is not child 0. The
    // glove is not child 0 either, but its name is not a donut's, so it stays.
    Ref<GameObject> second = world.CreateGameObject("Dounut_Start", &hand->transform());
    Ref<GameObject> decoration = world.CreateGameObject("Glove", &hand->transform());
    snake->InitializeLevel();
    StepFrames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(decoration);
}

TEST_F(LevelSetUpTest, RefillsThePopupPool) {
    snake->InitializeLevel();
    // The size is checked with ASSERT, since the loop below would pass without a single check on
    // an empty pool.
    ASSERT_EQ(pool->pooledObjects.size(), std::size_t(poolSize));
    for (auto& popup : pool->pooledObjects) EXPECT_FALSE(popup->activeSelf());
}

TEST_F(LevelSetUpTest, PutsTheCameraBackToItsPlayDistance) {
    // The finish leaves the camera at a distance of 50, so without this reset the next level would
    // be played from far away.
    follow->minDistance = 50;
    follow->endView = true;
    snake->InitializeLevel();
    EXPECT_FLOAT_EQ(follow->minDistance, 6);
    EXPECT_FALSE(follow->endView);
}

TEST_F(LevelSetUpTest, SetsTheSpeedTo17AndPutsAStartingDonutOnTheHand) {
    steering->playerSpeed = steering->bodySpeed = 25;
    snake->InitializeLevel();
    EXPECT_FLOAT_EQ(steering->playerSpeed, 17);
    EXPECT_FLOAT_EQ(steering->bodySpeed, 17);
    ASSERT_GE(hand->transform().childCount(), 1);
    GameObject& starting = hand->transform().GetChild(0).gameObject();
    EXPECT_EQ(starting.name(), "Dounut_Start");
    EXPECT_EQ(starting.tag(), "Coin");
    // The starting donut sits 0.45 above the hand's origin, not at it.
    EXPECT_EQ(starting.transform().position(), hand->transform().position() + vec3(0, 0.45f, 0));
}

TEST_F(LevelSetUpTest, ShowsTheSelectedBoxTexture) {
    snake->boxMaterial->mainTexture = "";
    snake->InitializeLevel();
    EXPECT_EQ(snake->boxMaterial->mainTexture, snake->boxTexture[1]);
}

struct GateCase {
    const char* shape;       // a part of the shape template's name
    const char* removedTag;  // nullptr: every gate stays
};

// Deriving from LevelSetUpTest gives the parameterised test the same scene and MakeGate.
class RemoveSameGateTest : public LevelSetUpTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(RemoveSameGateTest, TheGateOfTheShapeInUseIsTakenOffTheTrack) {
    const std::vector<std::string> tags{"Gate_Starry", "Gate_Heart", "Gate_Star"};
    std::vector<GameObject*> gates;
    for (const auto& tag : tags) gates.push_back(&MakeGate(tag));
    // This second star gate is made after the first, so it shows whether the set-up removes one
    // gate or all that share the tag.
    GameObject& secondStar = MakeGate("Gate_Star");
    const auto& shapes = snake->changePrefab;
    // The template is looked up by a part of its name, so the test goes on working if the
    // templates change places.
    const auto shape = std::find_if(shapes.begin(), shapes.end(), [](const Template& t) {
        return t.name().find(GetParam().shape) != std::string::npos;
    });
    ASSERT_NE(shape, shapes.end()) << GetParam().shape;
    // The preference holds an index into changePrefab, so the iterator is turned into its distance
    // from the beginning.
    PlayerPrefs::SetInt("Shape", int(shape - shapes.begin()));

    snake->InitializeLevel();

    for (std::size_t i = 0; i < tags.size(); ++i) {
        // The null check has to come first, because comparing a std::string with a null pointer is
        // undefined. With "Classic" and "Round" it makes removed false for all three tags.
        const bool removed = GetParam().removedTag && tags[i] == GetParam().removedTag;
        // The gate is switched off, not destroyed, so the pointers taken before the set-up can
        // still be read here.
        EXPECT_EQ(gates[i]->activeSelf(), !removed) << tags[i];
    }
    EXPECT_TRUE(secondStar.activeSelf());  // only the first one found goes
}

INSTANTIATE_TEST_SUITE_P(ByTemplateName, RemoveSameGateTest,
                         ::testing::Values(GateCase{"Octa", "Gate_Starry"}, GateCase{"Heart", "Gate_Heart"},
                                           GateCase{"Star", "Gate_Star"}, GateCase{"Classic", nullptr},
                                           GateCase{"Round", nullptr}));

TEST_F(LevelSetUpTest, OctaWinsOverStarInOneName) {
    // The name contains both "Octa" and "Star". The Octa rule has to win, so the starry gate goes
    // and the star gate stays.
    snake->changePrefab[1] = DonutTemplate("Dounut_OctaStar");
    GameObject& starry = MakeGate("Gate_Starry");
    GameObject& star = MakeGate("Gate_Star");
    PlayerPrefs::SetInt("Shape", 1);
    snake->InitializeLevel();
    EXPECT_FALSE(starry.activeSelf());
    EXPECT_TRUE(star.activeSelf());
}

TEST_F(LevelSetUpTest, AStoredShapeOutsideTheTemplatesIsReportedAndRemovesNoGate) {
    GameObject& star = MakeGate("Gate_Star");
    // 42 lies far past the last template. The set-up must not use it as an index: it logs the
    // value and leaves the gates alone.
    PlayerPrefs::SetInt("Shape", 42);
    snake->InitializeLevel();
    EXPECT_TRUE(star.activeSelf());
    EXPECT_TRUE(Debug::Contains("\"Shape\" is 42"));
}

TEST_F(LevelSetUpTest, AMissingFloorIsReportedAndTheRestOfTheSetUpGoesOn) {
    // The floor is looked up by name, so renaming it is enough to make it missing.
    floor->SetName("Ground");
    snake->maxFloorLength = 77;
    snake->InitializeLevel();
    EXPECT_TRUE(Debug::Contains("\"Floor\""));
    // The old limit of 77 is kept when there is no floor to measure, and the mouth is still found,
    // so the set-up does not stop at the error.
    EXPECT_FLOAT_EQ(snake->maxFloorLength, 77);
    EXPECT_EQ(snake->mouth.get(), testCube);
}

TEST_F(LevelSetUpTest, TheControllerShowsTheCashWhenItStarts) {
    // The scene has started already: start the controller again as a fresh copy would.
    SnakeController::m_cash = 9;
    hand->transform().SetPosition({1, 0, 2});
    // Start is called directly and must show the cash as it stands: $9, not the 1 that
    // InitializeLevel would set. It also records where the hand is.
    snake->Start();
    EXPECT_EQ(cashText->text, "$9");
    EXPECT_EQ(snake->SnakePos, hand->transform().position());
}

TEST_F(LevelSetUpTest, ResetStaticsPutsBackTheCashAndTheSpacing) {
    SnakeController::m_cash = 12;
    SnakeController::donutGap = 1;
    // Statics outlive the controller, so they need a reset of their own that works without a level
    // or a scene.
    SnakeController::ResetStatics();
    EXPECT_EQ(SnakeController::m_cash, 1);
    EXPECT_FLOAT_EQ(SnakeController::donutGap, 3.2f);
}

// --- the start of the run

TEST_F(LevelSetUpTest, StartMovementStartsTheRunAndReportsTheLevelStart) {
    services::FakeAnalyticsSink sink;
    // The sink is a local object handed over by address, so it must be taken away again before the
    // test returns. The checks in between use EXPECT, which lets a failing test still reach that
    // line.
    Game::Analytics::SetSink(&sink);
    snake->InitializeLevel();
    snake->StartMovement();
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
    EXPECT_TRUE(GameConstants::LevelStarted);
    EXPECT_EQ(sink.OfType("progression").size(), 1u);
    Game::Analytics::SetSink(nullptr);
}

TEST_F(LevelSetUpTest, StartMovementFiresTheBoostsBoughtForTheRun) {
    // These flags stand for boosts waiting to be used. StartMovement turns them into active
    // effects and clears them, so one purchase does not fire again in the next run.
    GameConstants::magnetRecieved = true;
    GameConstants::shieldRecieved = true;
    snake->StartMovement();
    EXPECT_TRUE(snake->isMagnetic);
    EXPECT_TRUE(snake->isShieldActive);
    EXPECT_FALSE(GameConstants::magnetRecieved);
    EXPECT_FALSE(GameConstants::shieldRecieved);
}

TEST_F(LevelSetUpTest, StartMovementWithoutBoostsCastsNothing) {
    // The counterpart to the test above: with neither boost waiting, starting the run must leave
    // the magnet and the shield off.
    snake->StartMovement();
    EXPECT_FALSE(snake->isMagnetic);
    EXPECT_FALSE(snake->isShieldActive);
}

}  // namespace
}  // namespace chain_test
