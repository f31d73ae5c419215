// The gameplay scene holds every object the run addresses by name, tag and child index, wired
// to the controllers, and a level can be set up and started in it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/DonutTemplates.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/input/DragTranslator.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/camera/orb_cameraShake.h"
#include "game/chain/MagnetScript.h"
#include "game/chain/PlayerMovement.h"
#include "tests/content/GameplaySceneFixture.h"

namespace content_test {
namespace {

using engine::GameObject;

// Adds nothing to the shared fixture; the separate type gives these tests their own suite name.
class GameplaySceneTest : public GameplaySceneFixture {};

TEST_F(GameplaySceneTest, TopLevelObjectsCarryTheirNamesTagsAndComponents) {
    // The scene is not there until this call, so each test makes it before looking anything up.
    LoadGameplay();
    struct Case {
        const char* name;
        const char* tag;
        // Several checks return a component pointer. The bool result type turns it into true when
        // the component exists and false when it is null.
        std::function<bool(const GameObject&)> has;
    };
    const std::vector<Case> cases{
        {"Main Camera", "MainCamera",
         [](const GameObject& o) {
             return o.GetComponent<engine::Camera>() && o.GetComponent<Game::orb_advancedCamFollow>() &&
                    o.GetComponent<Game::orb_cameraShake>();
         }},
        {"Directional Light", "Untagged", [](const GameObject& o) { return o.GetComponent<engine::Light>(); }},
        {"Snake", "Player",
         [](const GameObject& o) {
             // The collider and body are fetched once and tested for null before their flags are
             // read; the && chain stops at the first missing part.
             auto* box = o.GetComponent<engine::BoxCollider>();
             auto* body = o.GetComponent<engine::Rigidbody>();
             return o.GetComponent<Game::SnakeController>() && o.GetComponent<Game::PlayerMovement>() &&
                    o.GetComponent<engine::DragTranslator>() && box && box->isTrigger() && body && body->isKinematic;
         }},
        {"MagnetArea", "Untagged",
         [](const GameObject& o) {
             // The magnet's collider is a trigger but starts disabled, so the area catches nothing
             // until it is switched on.
             auto* box = o.GetComponent<engine::BoxCollider>();
             return o.GetComponent<Game::MagnetScript>() && box && box->isTrigger() && !box->enabled() &&
                    o.GetComponent<engine::Rigidbody>();
         }},
        {"HUD", "Untagged",
         [](const GameObject& o) {
             auto* canvas = o.GetComponent<engine::Canvas>();
             // The overlay canvas is laid out for a portrait screen of 1080 by 1920 units.
             return canvas && canvas->renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay &&
                    canvas->referenceResolution == engine::vec2(1080, 1920);
         }},
        {"GameManager", "Untagged", [](const GameObject& o) { return o.GetComponent<Game::GameManager>(); }},
        {"SoundManager", "Untagged", [](const GameObject& o) { return o.GetComponent<Game::SoundManager>(); }},
        {"ObjectPool", "Untagged", [](const GameObject& o) { return o.GetComponent<Game::ObjectPool>(); }},
        {"BodyParts", "Untagged", [](const GameObject&) { return true; }},
        {"PassedDonuts", "Untagged", [](const GameObject&) { return true; }},
        {"MagnetParticle", "Untagged", [](const GameObject&) { return true; }},
        {"CameraTarget", "Untagged", [](const GameObject&) { return true; }},
        {"HandVisual", "Untagged", [](const GameObject&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* obj = world.Find(c.name);
        // A missing object ends the whole test here, since the next lines dereference it. Wrong
        // tags or components are merely recorded, and the loop goes on.
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->tag(), c.tag);
        EXPECT_TRUE(c.has(*obj));
    }
    // Looks the same objects up by tag, so a second object with the tag that is found first would
    // be noticed.
    EXPECT_EQ(world.FindWithTag("MainCamera"), &Named("Main Camera"));
    EXPECT_EQ(world.FindWithTag("Player"), &Named("Snake"));
}

TEST_F(GameplaySceneTest, EveryControllerReferenceIsWired) {
    LoadGameplay();
    Game::GameManager& m = Manager();
    Game::SnakeController& c = Chain();
    struct Case {
        const char* field;
        // Worked out while the table is being built, before the loop reports anything.
        bool set;
    };
    // Rows that join many references with && report only the group's name on failure. A new
    // reference belongs in the row of its group, or in a row of its own if the failure message
    // should name it.
    const std::vector<Case> cases{
        {"mainCam", bool(m.mainCam)},
        {"PlayerController", bool(m.PlayerController)},
        {"PlayerMovement", bool(m.PlayerMovement)},
        {"Snake", m.Snake == &Named("Snake")},
        {"Levels", bool(m.Levels)},
        {"BonusLevels", bool(m.BonusLevels)},
        {"cameraTarget", bool(m.cameraTarget)},
        {"donutTop", m.donutTop.name().find("Dounut_") != std::string::npos},
        {"donutMaterials", m.donutMaterials.size() == 8},
        {"clips", m.s_buttonClick && m.s_knifeCut && m.s_stackAdd && m.s_levelComplete && m.s_levelFail && m.s_music &&
                      m.s_chewingSound && m.s_pass && m.s_fry && m.s_thief},
        {"HUD panels", m.button_Store && m.button_dailyReward && m.button_Name && m.button_CloseMrec && m.ui_Store &&
                           m.ui_levelFail && m.ui_swipe && m.ui_coin && m.ui_tutorialSwipe && m.ui_BonusPlayUI &&
                           m.ui_levelMenu && m.ui_winMultiplier && m.ui_unlockShape && m.ui_claimDonut &&
                           m.ui_exitPanel && m.ui_settingButton && m.ui_SettingPanel && m.ui_magnetButton &&
                           m.ui_popupPanel && m.ui_DrawPanel && m.ui_dailyRewardPanel && m.ui_NoInternetPanel},
        {"boosts", m.ui_IncreaseSpeed && m.ui_IncreaseScore && m.ui_Shield && m.speedAdButton && m.scoreAdButton &&
                       m.shieldAdButton && m.PriceSpeed && m.PriceScore && m.PriceShield && m.priceSpeedText &&
                       m.priceScoreText && m.priceShieldText && m.speedParticle && m.scoreParticle && m.shieldParticle},
        {"levelText", bool(m.levelText)},
        {"m_cashText", bool(c.m_cashText)},
        {"fpsMeter", bool(c.fpsMeter)},
        {"blockColors", c.blockColors.size() >= 3},
        {"handBack", bool(c.handBack)},
        {"handMaterial", c.handMaterial.size() == 6 && c.handTrailMaterial.size() == 6},
        {"boxMaterial", bool(c.boxMaterial) && c.boxTexture.size() >= 2},
        {"m_BodyParts", bool(c.m_BodyParts)},
        {"changePrefab", c.changePrefab.size() == 9},
        {"handPrefab", c.handPrefab.size() == 6},
        {"donutMaterial", c.donutMaterial.size() == 2},
        {"MagnetImg", bool(c.MagnetImg)},
        {"ShieldImg", bool(c.ShieldImg)},
        {"multiplyPref", bool(c.multiplyPref)},
        {"MagnetObject", c.MagnetObject == &Named("MagnetArea")},
        {"canvasObj", bool(c.canvasObj)},
        {"passedDonuts", bool(c.passedDonuts)},
        {"MagnetParticle", bool(c.MagnetParticle)},
    };
    for (const Case& k : cases) EXPECT_TRUE(k.set) << k.field;
    // The link has to run both ways: the chain refers to the magnet area above, and the magnet
    // area refers back to the hand.
    EXPECT_EQ(Named("MagnetArea").GetComponent<Game::MagnetScript>()->Snake, &Named("Snake"));
    const auto& follow = *Named("Main Camera").GetComponent<Game::orb_advancedCamFollow>();
    // Stops before indexing a list that may be too short. The hand must be the first target.
    ASSERT_GE(follow.targets.size(), 2u);
    EXPECT_EQ(follow.targets[0], &Named("Snake").transform());
}

TEST_F(GameplaySceneTest, HudChildrenSitAtTheIndicesTheLevelFlowAddresses) {
    LoadGameplay();
    Game::GameManager& m = Manager();
    // Raw pointers are taken so that a null reference is caught by the first check in the loop
    // before anything is read through it.
    for (GameObject* toggle : {m.hapticImage.get(), m.soundImage.get(), m.musicImage.get()}) {
        ASSERT_NE(toggle, nullptr);
        ASSERT_GE(toggle->transform().childCount(), 2);
        // Child 0 is the "On" icon and child 1 the "Off" icon. The menu button tests read a
        // setting's shown state from the same two indices.
        EXPECT_EQ(toggle->transform().GetChild(0).gameObject().name(), "On");
        EXPECT_EQ(toggle->transform().GetChild(1).gameObject().name(), "Off");
    }
    EXPECT_NE(m.ui_coin->transform().GetChild(1).gameObject().GetComponent<engine::Text>(), nullptr);
    // The bar sits two levels down, as child 0 of child 0 of the level menu. The manager's own
    // reference must be this very image, or progress would be drawn on another one.
    engine::Image* bar = m.ui_levelMenu->transform().GetChild(0).GetChild(0).gameObject().GetComponent<engine::Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(m.levelMenuBar, bar);
    // The fill method below has a visible effect only on an image of the Filled type.
    EXPECT_EQ(bar->type, engine::Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod, engine::Image::FillMethod::Horizontal);
    // The two faces sit at 1 and 3, not side by side, so inserting or removing a child of this
    // button breaks the lookup.
    EXPECT_EQ(m.ui_magnetButton->transform().GetChild(1).gameObject().name(), "FreeFace");
    EXPECT_EQ(m.ui_magnetButton->transform().GetChild(3).gameObject().name(), "AdFace");
    EXPECT_NE(m.ui_dailyRewardPanel->transform().parent(), nullptr);

    Game::SnakeController& c = Chain();
    for (GameObject* icon : {c.MagnetImg.get(), c.ShieldImg.get()}) {
        // Child 0 of each boost icon is the image that is filled in a circle, unlike the level
        // bar, which fills from side to side.
        engine::Image* fill = icon->transform().GetChild(0).gameObject().GetComponent<engine::Image>();
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->fillMethod, engine::Image::FillMethod::Radial360);
    }
    // The cash label's parent is the cash panel; the panel's parent is the world-space canvas.
    engine::Transform* panel = c.m_cashText->transform().parent();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(&panel->parent()->gameObject(), c.canvasObj.get());
    EXPECT_EQ(c.canvasObj->GetComponent<engine::Canvas>()->renderMode, engine::Canvas::RenderMode::WorldSpace);
    EXPECT_EQ(c.canvasObj->transform().GetChild(0).gameObject().name(), "PopupStart");
    // Agrees with the cash value of 1 that the set-up test below expects at the start.
    EXPECT_EQ(c.m_cashText->text, "$1");
}

TEST_F(GameplaySceneTest, LevelsAreBuiltFromTheLibraryAndOneIsActive) {
    LoadGameplay();
    const auto& library = *Library();
    engine::Transform& levels = Manager().Levels->transform();
    engine::Transform& bonus = Manager().BonusLevels->transform();
    // One object per library entry, with normal and bonus levels under separate parents.
    ASSERT_EQ(levels.childCount(), int(library.levels.size()));
    ASSERT_EQ(bonus.childCount(), int(library.bonusLevels.size()));
    EXPECT_EQ(levels.GetChild(0).gameObject().name(), "Level_01");
    // A library without bonus levels is accepted, so the name is checked only when there is a
    // child to read.
    if (bonus.childCount() > 0) {
        EXPECT_EQ(bonus.GetChild(0).gameObject().name(), "Bonus_01");
    }
    int active = 0;
    // Each active level adds 1. The sum runs over both parents, so a bonus level left on beside a
    // normal one gives 2 and fails.
    for (engine::Transform* t : levels.children()) active += t->gameObject().activeSelf();
    for (engine::Transform* t : bonus.children()) active += t->gameObject().activeSelf();
    EXPECT_EQ(active, 1);
    // A fresh install plays level 1, the first level object.
    EXPECT_EQ(Manager().m_currentLevel, 1);
    // Level numbers start at 1 and child indices at 0, so level 1 is child 0.
    EXPECT_EQ(Manager().activeLevel, &levels.GetChild(0).gameObject());
    EXPECT_TRUE(levels.GetChild(0).gameObject().activeSelf());
    // A level's floor cannot be found while the level is inactive, so finding one shows that the
    // active level has really been built.
    EXPECT_NE(world.Find("Floor"), nullptr);
}

TEST_F(GameplaySceneTest, LevelSetUpPutsTheStartingDonutOnTheHandAsChildZero) {
    // No frames are stepped in this test: the checks describe the state that loading alone leaves
    // behind.
    LoadGameplay();
    GameObject& hand = Named("Snake");
    ASSERT_GE(hand.transform().childCount(), 1);
    GameObject& donut = hand.transform().GetChild(0).gameObject();
    EXPECT_NE(donut.name().find("Dounut_"), std::string::npos);
    EXPECT_EQ(donut.tag(), "Coin");
    // The donut rests 0.45 above the hand's origin. The tolerance only absorbs float rounding.
    EXPECT_NEAR(donut.transform().position().y, hand.transform().position().y + 0.45f, 1e-4f);
    EXPECT_EQ(Game::SnakeController::m_cash, 1);
    EXPECT_FALSE(Game::GameConstants::IsPlayerMoving);
    // The donut is on the hand but not yet in the chain. The next test covers the step that moves
    // it over.
    EXPECT_TRUE(Chain().BodyParts.empty());
}

TEST_F(GameplaySceneTest, TheStartingDonutJoinsTheChainAtTheFirstPhysicsStep) {
    LoadGameplay();
    StepFrames(3);
    Game::SnakeController& c = Chain();
    // Exactly one part: a donut that joined twice would give 2. The assertion also protects the
    // indexing below.
    ASSERT_EQ(c.BodyParts.size(), 1u);
    ASSERT_TRUE(c.BodyParts[0]);
    EXPECT_NE(c.BodyParts[0]->name().find("Dounut_"), std::string::npos);
    EXPECT_EQ(c.BodyParts[0]->transform().parent(), &c.m_BodyParts->transform());
    // The donut was moved to the chain's parent and not copied, so the hand is left without
    // children.
    EXPECT_EQ(Named("Snake").transform().childCount(), 0);
}

TEST_F(GameplaySceneTest, SteeringWithTheKeysStartsTheRunAndTheHandLooksFollow) {
    LoadGameplay();
    auto& input = world.GetSystem<engine::InputSystem>();
    // The key stays down for ten frames and is released before ten more, so the run has to carry
    // on without further input.
    input.KeyDown(engine::KeyCode::RightArrow);
    StepFrames(10);
    input.KeyUp(engine::KeyCode::RightArrow);
    StepFrames(10);
    GameObject& hand = Named("Snake");
    // The right arrow must lead to positive x, and forward travel is positive z. The exact
    // distances are left open so that tuning the speeds does not break the test.
    EXPECT_GT(hand.transform().position().x, 0.0f);
    EXPECT_TRUE(Game::GameConstants::IsPlayerMoving);
    EXPECT_GT(hand.transform().position().z, 0.0f);
    engine::vec3 looks = Named("HandVisual").transform().position();
    // The visible hand is a separate object that follows the steered one. Only x and z have to
    // agree; height is left unchecked.
    EXPECT_NEAR(looks.x, hand.transform().position().x, 1e-4f);
    EXPECT_NEAR(looks.z, hand.transform().position().z, 1e-4f);
}

TEST_F(GameplaySceneTest, AFingerDraggedSidewaysSteersTheHandThroughTheMainCamera) {
    LoadGameplay();
    auto& input = world.GetSystem<engine::InputSystem>();
    const engine::vec2 start{540, 600};
    // The press gets a frame of its own, so the first move is measured against a finger that is
    // already down.
    input.PointerDown(start);
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        // Positions are absolute. Ten steps of 20 take the finger from x 540 to 740 at constant
        // height, one step per frame.
        input.PointerMove(start + engine::vec2(20.0f * float(i), 0));
        StepFrames(1);
    }
    input.PointerUp();
    StepFrames(1);
    // The limit of 0.5 asks for a clear shift to the right and not just a trace of movement.
    EXPECT_GT(Named("Snake").transform().position().x, 0.5f);
    EXPECT_TRUE(Game::GameConstants::IsPlayerMoving);
}

TEST_F(GameplaySceneTest, OnlyTheChosenHandShowsAndTheBackHasATrail) {
    LoadGameplay();
    StepFrames(1);
    Game::SnakeController& c = Chain();
    int shown = 0;
    // Counting the active hands catches two shown at once, which checking the chosen one alone
    // would miss.
    for (const auto& hand : c.handPrefab) shown += hand->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(c.handPrefab[5]->activeSelf());  // "Hand" defaults to 5
    EXPECT_NE(c.handBack->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(c.handBack->GetComponent<engine::TrailRenderer>(), nullptr);
}

TEST_F(GameplaySceneTest, TheLevelLoadTurnsEveryLoosePickupIntoRawDough) {
    LoadGameplay();
    StepFrames(1);  // the swap waits for the end of the frame
    GameObject& hand = Named("Snake");
    int loose = 0;
    for (GameObject* pickup : world.FindGameObjectsWithTag("Coin")) {
        // The starting donut also carries the "Coin" tag but keeps its shape, so whatever hangs on
        // the hand is skipped. This works only while the donut is still there: once it has joined
        // the chain it sits under another parent and would be counted as loose.
        if (pickup->transform().IsChildOf(hand.transform())) continue;
        ++loose;
        EXPECT_EQ(pickup->name(), Chain().changePrefab[Game::DonutShapes::kDough].name());
    }
    // Without this, a level with no pickups would pass because the loop had checked nothing.
    EXPECT_GT(loose, 0);
}

// The chain recognises the shape in use by its template's name and takes that shape's gate away.
TEST_F(GameplaySceneTest, TheGateOfTheShapeInUseIsSwitchedOff) {
    LoadGameplay();
    // Counted first with the default shape, whose name carries no gate's mark, so this is the full
    // number of heart gates in the level.
    const std::size_t offered = world.FindGameObjectsWithTag("Gate_Heart").size();
    if (offered == 0) GTEST_SKIP() << "level 1 has no heart gate";
    // Shape 2 is the heart. The preference is written before the reload because the scene loaded
    // above was set up with the old value.
    engine::PlayerPrefs::SetInt("Shape", 2);
    // Goes through the restart loader, which leads back to gameplay. The check after the frames
    // confirms the return before the new scene's objects are used.
    world.scenes().LoadScene(Game::SceneIndex::kRestartLoader);
    for (int i = 0; i < 4; ++i) world.Frame(kTinyFrame);
    ASSERT_EQ(world.scenes().GetActiveScene().buildIndex, Game::SceneIndex::kGameplay);
    EXPECT_NE(Chain().changePrefab[2].name().find("Heart"), std::string::npos);
    // Exactly one gate disappears. The skip above guarantees at least one, so the unsigned
    // subtraction cannot wrap around.
    EXPECT_EQ(world.FindGameObjectsWithTag("Gate_Heart").size(), offered - 1);
}

TEST_F(GameplaySceneTest, ARunOfAFewSecondsLogsNoWarningOrError) {
    LoadGameplay();
    auto& input = world.GetSystem<engine::InputSystem>();
    input.KeyDown(engine::KeyCode::LeftArrow);
    StepFrames(5);
    input.KeyUp(engine::KeyCode::LeftArrow);
    // Long enough for the run to go on well past the steering input.
    StepFrames(150);
    // Stricter than the level builder tests, which reject errors only: here a warning fails the
    // test too.
    for (const engine::LogLine& line : engine::Debug::Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace content_test
