// Building levels: the floor, every kind of track object with the tags, names, children and
// components the game looks for, and the refusal of a broken level folder.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "content/LevelBuilder.h"
#include "content/TrackTemplates.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/chain/EndingGate.h"
#include "game/chain/PickupMovement.h"
#include "game/chain/RotateModel.h"
#include "game/chain/UnicornScript.h"
#include "game/decoration/SnakeBody.h"
#include "game/decoration/TriggerCream.h"
#include "game/decoration/TriggerFry.h"
#include "game/decoration/TriggerJuice.h"
#include "game/decoration/TriggerPlate.h"
#include "game/decoration/TriggerShapeChange.h"
#include "game/decoration/TriggerToppings.h"
#include "tests/content/TrackTestSupport.h"

namespace track_test {
namespace {

using engine::GameObject;
using engine::Transform;
using Game::ObjectKind;

// Counts direct children only. In a built level, index 0 is the floor and the placed objects start
// at index 1.
GameObject& Child(const GameObject& obj, int index) { return obj.transform().GetChild(index).gameObject(); }

// The object and its descendants, each before its children.
void Walk(GameObject& obj, std::vector<GameObject*>& out) {
    // Adding the object before its children fixes the order of the list: its last entry is the end
    // of the last branch. The customer case depends on that.
    out.push_back(&obj);
    for (Transform* c : obj.transform().children()) Walk(c->gameObject(), out);
}
std::vector<GameObject*> Tree(GameObject& obj) {
    std::vector<GameObject*> out;
    Walk(obj, out);
    return out;
}
// Searches the root as well as its descendants and returns the first match in tree order, or null
// if there is none.
GameObject* Tagged(GameObject& root, const std::string& tag) {
    for (GameObject* o : Tree(root))
        if (o->CompareTag(tag)) return o;
    return nullptr;
}

// A missing collider counts as no trigger, so callers need no null check of their own.
bool HasTrigger(const GameObject& obj) {
    auto* box = obj.GetComponent<engine::BoxCollider>();
    return box && box->isTrigger();
}

bool Kinematic(const GameObject& obj) {
    auto* body = obj.GetComponent<engine::Rigidbody>();
    return body && body->isKinematic;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// One row of the table: the object to place in a level and the checks for what the builder makes
// of it. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct KindCase {
    const char* name;
    Game::PlacedObject object;
    std::function<void(GameObject& root)> check;
    // Google Test finds this through the argument's type and prints the name in its messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

// Used twice: once to create one test per row and once to check that no kind is left out. A new
// kind of object needs a row here.
std::vector<KindCase> KindCases() {
    using namespace Game;
    // Speed, length and start get three different values, so a mix-up between them in the builder
    // shows as a failed check.
    PickupSettings swinging;
    swinging.swing = true;
    swinging.swingSpeed = 12;
    swinging.swingLength = 10;
    swinging.swingFrom = -5;
    swinging.turn = true;
    return {
        {"Donut", Placed(ObjectKind::Donut, 0, 20, PickupSettings{}),
         [](GameObject& root) {
             EXPECT_TRUE(Contains(root.name(), "Dounut"));
             EXPECT_EQ(root.tag(), "Coin");
             EXPECT_TRUE(HasTrigger(root));
             EXPECT_TRUE(Kinematic(root));
             EXPECT_TRUE(root.GetComponent<SnakeBody>());
         }},
        {"SwingingDough", Placed(ObjectKind::Dough, 0, 20, swinging),
         [](GameObject& root) {
             // A swinging pickup is built as a holder that moves, with the real pickup as its
             // child 0. The settings must arrive unchanged: speed 12, length 10, start -5, and
             // both switches on.
             auto* swing = root.GetComponent<PickupMovement>();
             ASSERT_TRUE(swing);
             EXPECT_FLOAT_EQ(swing->t, 12);
             EXPECT_FLOAT_EQ(swing->l, 10);
             EXPECT_FLOAT_EQ(swing->posX, -5);
             EXPECT_TRUE(swing->m_stop);
             EXPECT_TRUE(swing->m_rotation);
             EXPECT_NE(root.tag(), "Untagged") << "the swing would stop at once";
             EXPECT_NE(root.tag(), "Coin") << "the level's swap would replace the holder";
             GameObject& dough = Child(root, 0);
             EXPECT_TRUE(Contains(dough.name(), "Dough"));
             // The child carries the pickup tag and the donut component; the holder must not have
             // that tag.
             EXPECT_EQ(dough.tag(), "Coin");
             EXPECT_TRUE(dough.GetComponent<SnakeBody>());
         }},
        {"Cash", Placed(ObjectKind::Cash, 0, 20), [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Cash");
             EXPECT_TRUE(HasTrigger(root));
         }},
        {"ObstacleCube", Placed(ObjectKind::ObstacleCube, 0, 20),
         [](GameObject& root) {
             EXPECT_TRUE(root.GetComponent<engine::Animator>());
             // Makes sure that children 1 and 2 exist before they are read.
             ASSERT_GE(root.transform().childCount(), 3);
             GameObject& cube = Child(root, 1);
             EXPECT_TRUE(Contains(cube.name(), "Cube"));
             EXPECT_EQ(cube.tag(), "Obstacle");
             EXPECT_TRUE(HasTrigger(cube));
             // Only the solid part may have "Cube" in its name; the neighbour at index 2 must not
             // be taken for it.
             EXPECT_FALSE(Contains(Child(root, 2).name(), "Cube"));
         }},
        {"ObstacleCharacter", Placed(ObjectKind::ObstacleCharacter, 0, 20),
         [](GameObject& root) {
             EXPECT_TRUE(root.GetComponent<engine::Animator>());
             GameObject& character = Child(root, 0);
             EXPECT_TRUE(Contains(character.name(), "Character"));
             EXPECT_EQ(character.tag(), "Obstacle");
             EXPECT_TRUE(HasTrigger(character));
             for (Transform* piece : character.transform().children()) EXPECT_TRUE(Kinematic(piece->gameObject()));
         }},
        {"ObstacleBreakable", Placed(ObjectKind::ObstacleBreakable, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Obstacle");
             EXPECT_TRUE(HasTrigger(root));
             // The other two obstacle kinds are told apart by these words in their names, so a
             // breakable obstacle must contain neither.
             EXPECT_FALSE(Contains(root.name(), "Cube") || Contains(root.name(), "Character"));
             // Without at least one piece the loop below would check nothing and pass.
             ASSERT_GT(root.transform().childCount(), 0);
             for (Transform* piece : root.transform().children()) EXPECT_TRUE(Kinematic(piece->gameObject()));
         }},
        {"Drop", Placed(ObjectKind::Drop, 2.5f, 20, DropSettings{9}),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Drop");
             ASSERT_TRUE(HasTrigger(root));
             // The length of 9 comes from the settings, while the width of 5 does not. Centred on
             // x 2.5, that width covers 0 to 5, one side of the track.
             EXPECT_FLOAT_EQ(root.GetComponent<engine::BoxCollider>()->size().z, 9);
             EXPECT_FLOAT_EQ(root.GetComponent<engine::BoxCollider>()->size().x, 5);
         }},
        {"SellToTheLeft", Placed(ObjectKind::Sell, 6.5f, 20, SellSettings{Side::Left}),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Sell");
             // The counter stands at x 6.5 and sells to the left, so child 0 must lie at a smaller
             // x. World positions are compared.
             EXPECT_LT(Child(root, 0).transform().position().x, root.transform().position().x);
         }},
        {"Shop", Placed(ObjectKind::Shop, 0, 20), [](GameObject& root) { EXPECT_EQ(root.tag(), "Shop"); }},
        {"Thief", Placed(ObjectKind::Thief, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Thief");
             auto* animator = root.GetComponent<engine::Animator>();
             ASSERT_TRUE(animator);
             EXPECT_TRUE(animator->HasParameter("Eat"));
             // The hand is searched for by tag at any depth, so its place in the thief's tree is
             // free to change.
             EXPECT_TRUE(Tagged(root, "ThiefHand"));
         }},
        {"Magnet", Placed(ObjectKind::Magnet, 0, 20), [](GameObject& root) { EXPECT_EQ(root.tag(), "Magnet"); }},
        {"Unicorn", Placed(ObjectKind::Unicorn, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Unicorn_Button");
             EXPECT_TRUE(HasTrigger(root));
             auto* animator = root.GetComponent<engine::Animator>();
             ASSERT_TRUE(animator);
             EXPECT_TRUE(animator->HasParameter("Hit"));
             auto* script = root.GetComponent<UnicornScript>();
             ASSERT_TRUE(script);
             // The script needs all four of its parts; the unicorn hit test reads them without
             // further checks.
             EXPECT_TRUE(script->UnicornRod && script->Unicorn && script->UnicornParticle && script->Stick);
             // The burst starts hidden and is switched on by the hit clip.
             EXPECT_FALSE(script->UnicornParticle->activeSelf());
         }},
        {"Spinner", Placed(ObjectKind::Spinner, 8, 20, SpinnerSettings{-30, {0, 1, 0}}),
         [](GameObject& root) {
             auto* spin = root.GetComponent<RotateModel>();
             ASSERT_TRUE(spin);
             // A negative speed must keep its sign, since it sets the direction of the turn around
             // the y axis.
             EXPECT_FLOAT_EQ(spin->speed, -30);
             EXPECT_EQ(spin->rotaionAngles, engine::vec3(0, 1, 0));
         }},
        {"GateFry", Placed(ObjectKind::GateFry, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Gate_Fry");
             auto* gate = root.GetComponent<TriggerFry>();
             ASSERT_TRUE(gate);
             EXPECT_TRUE(gate->shapeParticle);
             // At x 0 a gate is 10 wide and reaches from -5 to 5. The juice gate below, placed at
             // -2.5, gets 5 and reaches from -5 to 0.
             EXPECT_FLOAT_EQ(root.GetComponent<engine::BoxCollider>()->size().x, 10) << "a centred gate covers every lane";
         }},
        {"GateJuiceBottom", Placed(ObjectKind::GateJuice, -2.5f, 20, JuiceGateSettings{JuiceSide::Bottom, 7}),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Gate_Juice");
             auto* gate = root.GetComponent<TriggerJuice>();
             ASSERT_TRUE(gate);
             // The builder translates the side into a child index, here Bottom into 3, while the
             // material index 7 passes through as given.
             EXPECT_EQ(gate->childIndex, 3);
             EXPECT_EQ(gate->materialIndex, 7);
             EXPECT_FLOAT_EQ(root.GetComponent<engine::BoxCollider>()->size().x, 5) << "a side gate covers half";
         }},
        {"GateCream", Placed(ObjectKind::GateCream, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Gate_Cream");
             EXPECT_TRUE(root.GetComponent<TriggerCream>());
         }},
        {"GateToppingPineapple", Placed(ObjectKind::GateTopping, 0, 20, ToppingGateSettings{6}),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Gate_Topping");
             ASSERT_TRUE(root.GetComponent<TriggerToppings>());
             // The topping number is not the child index: topping 6 has to come out as child 7.
             EXPECT_EQ(root.GetComponent<TriggerToppings>()->childIndex, 7);
         }},
        {"GatePlate", Placed(ObjectKind::GatePlate, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Gate_Plate");
             auto* gate = root.GetComponent<TriggerPlate>();
             ASSERT_TRUE(gate);
             EXPECT_TRUE(gate->Plates);
             // Asserted before the next line reads the animator through this reference.
             ASSERT_TRUE(gate->plateAnim);
             EXPECT_TRUE(gate->plateAnim->HasParameter("Plate"));
         }},
        {"GateShapeStarry", Placed(ObjectKind::GateShape, 0, 20, ShapeGateSettings{GateShapeTag::Starry, 3}),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Gate_Starry");
             auto* gate = root.GetComponent<TriggerShapeChange>();
             ASSERT_TRUE(gate);
             // The tag and the shape are separate settings: the first names the gate, the second
             // says what it turns donuts into.
             EXPECT_EQ(gate->shapeIndex, 3);
             EXPECT_TRUE(gate->shapeParticle);
         }},
        {"GateDough", Placed(ObjectKind::GateDough, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Gate_Dough");
             ASSERT_TRUE(root.GetComponent<TriggerShapeChange>());
             // This kind takes no settings, so the builder itself has to supply shape 6, the raw
             // dough. The Pack case works alike with shape 8.
             EXPECT_EQ(root.GetComponent<TriggerShapeChange>()->shapeIndex, 6);
         }},
        {"Pack", Placed(ObjectKind::Pack, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Pack");
             ASSERT_TRUE(root.GetComponent<TriggerShapeChange>());
             EXPECT_EQ(root.GetComponent<TriggerShapeChange>()->shapeIndex, 8);
         }},
        {"FinishLine", Placed(ObjectKind::FinishLine, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "FinishLine");
             // As wide as the floor, 20, so the hand cannot pass beside it.
             EXPECT_FLOAT_EQ(root.GetComponent<engine::BoxCollider>()->size().x, 20);
         }},
        {"Customer", Placed(ObjectKind::Customer, 4, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "Finish");
             // The checks below use children 1 to 4, so five are needed.
             ASSERT_GE(root.transform().childCount(), 5);
             EXPECT_EQ(Child(root, 1).tag(), "Target");
             GameObject& customer = Child(root, 2);
             auto* animator = customer.GetComponent<engine::Animator>();
             ASSERT_TRUE(animator);
             EXPECT_TRUE(animator->HasParameter("GetDonut"));
             EXPECT_TRUE(animator->HasParameter("NoDonut"));
             // The handover looks for "Hand" among all but the last object of the customer's tree.
             std::vector<GameObject*> tree = Tree(customer);
             // Tree order puts the end of the last branch last. A "Hand" found only there would be
             // overlooked, so it is dropped before the search.
             tree.pop_back();
             EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](GameObject* o) { return o->CompareTag("Hand"); }));
             EXPECT_FALSE(Child(root, 3).activeSelf());
             EXPECT_TRUE(Child(Child(root, 4), 0).GetComponent<engine::ParticleSystem>());
         }},
        {"EndLine", Placed(ObjectKind::EndLine, 0, 20),
         [](GameObject& root) {
             EXPECT_EQ(root.tag(), "EndLine");
             EXPECT_GE(root.transform().childCount(), 2);
         }},
        {"FinishCharacterSquid", Placed(ObjectKind::FinishCharacter, 0, 20, FinishCharacterSettings{FinishCharacterLook::Squid}),
         [](GameObject& root) {
             EXPECT_TRUE(Contains(root.name(), "Squid"));
             ASSERT_GE(root.transform().childCount(), 5);
             GameObject& body = Child(root, 0);
             ASSERT_TRUE(body.GetComponent<engine::Animator>());
             EXPECT_TRUE(body.GetComponent<engine::Animator>()->HasParameter("End"));
             GameObject& face = Child(body, 0);
             EXPECT_EQ(face.tag(), "Face");
             auto* skin = face.GetComponent<engine::SkinnedMeshRenderer>();
             ASSERT_TRUE(skin);
             // Blend shapes count from 0, so index 2 needs at least three of them.
             EXPECT_GE(skin->blendShapeCount(), 3) << "the squid's mouth is blend shape 2";
             GameObject& text = Child(face, 0);
             EXPECT_TRUE(text.GetComponent<engine::Text>());
             // The text exists from the start but stays hidden.
             EXPECT_FALSE(text.activeSelf());
             EXPECT_FALSE(Child(root, 2).activeSelf());
             EXPECT_GE(Child(root, 4).transform().childCount(), 1);
             std::vector<GameObject*> tree = Tree(root);
             // Matches the exact name at any depth, unlike the checks above, which go by child
             // index.
             EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [](GameObject* o) { return o->name() == "TestCube"; }));
         }},
        {"EndingGate", Placed(ObjectKind::EndingGate, 0, 20),
         [](GameObject& root) {
             EXPECT_TRUE(HasTrigger(root));
             auto* gate = root.GetComponent<EndingGate>();
             ASSERT_TRUE(gate);
             ASSERT_TRUE(gate->gateAnim);
             EXPECT_TRUE(gate->gateAnim->HasParameter("OpenGate"));
         }},
    };
}

// Combines the world that levels are built in with one table row per test.
class BuiltKinds : public TrackWorld, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BuiltKinds, CarryWhatTheGameLooksFor) {
    const KindCase& c = GetParam();
    GameObject& levels = world.CreateGameObject("Levels");
    GameObject& level = Game::BuildLevel(Layout({c.object}), levels.transform(), "Level_Test");
    // Switching the level on builds its contents; before that there are no children to look at.
    level.SetActive(true);
    // The floor plus the one placed object. Any extra helper object beside them would fail here.
    ASSERT_EQ(level.transform().childCount(), 2);
    // One step lets the components start and a swinging pickup move before the checks.
    world.Step(0.1f);
    GameObject& root = Child(level, 1);
    // Along the track it stands where the file put it (a swinging pickup moves across).
    EXPECT_FLOAT_EQ(root.transform().localPosition().z, c.object.position.z);
    // A failed assertion inside the check ends that check only. Nothing follows it here, so no
    // later line relies on its success.
    c.check(root);
}

// The generator uses the row's name as the test's suffix in place of a running number.
INSTANTIATE_TEST_SUITE_P(EveryKind, BuiltKinds, ::testing::ValuesIn(KindCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuiltKindsTable, CoversEveryKind) {
    std::set<ObjectKind> covered;
    for (const KindCase& c : KindCases()) covered.insert(c.object.kind);
    // The set drops repeated kinds, so extra rows for one kind do not hide a missing one. The
    // expected count takes EndingGate as the last kind, counted from 0: if a kind is added after
    // it, this line has to name the new last one.
    EXPECT_EQ(covered.size(), std::size_t(ObjectKind::EndingGate) + 1);
}

class LevelBuilder : public TrackWorld {};

TEST_F(LevelBuilder, BuildsAnInactiveLevelThatGetsItsFloorFirstAndTheObjectsInFileOrderWhenSwitchedOn) {
    GameObject& levels = world.CreateGameObject("Levels");
    auto layout = Layout({Placed(ObjectKind::Cash, 1, 30), Placed(ObjectKind::Thief, -3, 60)}, 250);
    // Only the second object is turned, which shows that the rotation reaches the object it
    // belongs to.
    layout.objects[1].rotationY = 90;
    GameObject& level = Game::BuildLevel(layout, levels.transform(), "Level_3");
    EXPECT_EQ(level.name(), "Level_3");
    EXPECT_EQ(level.transform().parent(), &levels.transform());
    EXPECT_FALSE(level.activeSelf());
    // Stepped while still inactive: passing time must not bring the floor into view.
    world.Step(0.05f);
    EXPECT_EQ(world.Find("Floor"), nullptr) << "nothing of an inactive level can be found";
    level.SetActive(true);
    // Floor plus two objects, present right after the switch-on without another step.
    ASSERT_EQ(level.transform().childCount(), 3);
    EXPECT_EQ(Child(level, 0).name(), "Floor");
    EXPECT_EQ(Child(level, 1).tag(), "Cash");
    EXPECT_EQ(Child(level, 2).tag(), "Thief");
    // Checked with a tolerance because the angle is read back from the stored rotation.
    EXPECT_NEAR(Child(level, 2).transform().localEulerAngles().y, 90, 1e-3f);
    // Off and on again must not build a second set, which would give more than three children.
    level.SetActive(false);
    level.SetActive(true);
    EXPECT_EQ(level.transform().childCount(), 3) << "built once, however often it is switched on";
}

TEST_F(LevelBuilder, TheFloorEndsAtTheFloorLengthAndIsNothingTheHandReactsTo) {
    GameObject& levels = world.CreateGameObject("Levels");
    // An empty object list is valid and still yields the floor.
    GameObject& level = Game::BuildLevel(Layout({}, 420), levels.transform(), "Level_1");
    level.SetActive(true);
    GameObject* floor = world.Find("Floor");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor, &Child(level, 0));
    EXPECT_EQ(floor->tag(), "Untagged");
    auto* box = floor->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    // A solid collider, not a trigger.
    EXPECT_FALSE(box->isTrigger());
    // The box runs from z 0 to the given 420 with its top at y 0, so the track's surface is at
    // height zero. It is 20 wide.
    EXPECT_FLOAT_EQ(box->bounds().max().z, 420);
    EXPECT_FLOAT_EQ(box->bounds().min().z, 0);
    EXPECT_FLOAT_EQ(box->bounds().max().y, 0);
    EXPECT_FLOAT_EQ(box->bounds().max().x - box->bounds().min().x, 20);
}

TEST_F(LevelBuilder, EveryShippedLevelBuildsAndRunsWithoutAnError) {
    Game::LevelLibrary library = Game::LoadLevelLibrary(LevelsFolder());
    GameObject& levels = world.CreateGameObject("Levels");
    std::vector<GameObject*> built;
    // All levels are built first and stay inactive, side by side under one parent.
    for (const auto& layout : library.levels) built.push_back(&Game::BuildLevel(layout, levels.transform(), layout.file));
    for (const auto& layout : library.bonusLevels)
        built.push_back(&Game::BuildLevel(layout, levels.transform(), layout.file));
    for (GameObject* level : built) {
        level->SetActive(true);
        world.Step(0.05f);
        // Tag searches find nothing in inactive levels, so the counts belong to the one level that
        // is on. It needs exactly one end line and one face.
        EXPECT_EQ(world.FindGameObjectsWithTag("EndLine").size(), 1u) << level->name();
        EXPECT_EQ(world.FindGameObjectsWithTag("Face").size(), 1u) << level->name();
        // Switched off before the next level comes on, or the next counts would include this one.
        level->SetActive(false);
    }
    for (const engine::LogLine& line : engine::Debug::Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// One object of `kind` in an active level, stepped until its components have started.
GameObject& BuiltAndRunning(engine::World& world, const Game::PlacedObject& object) {
    GameObject& levels = world.CreateGameObject("Levels");
    GameObject& level = Game::BuildLevel(Layout({object}), levels.transform(), "Level_Test");
    level.SetActive(true);
    world.Step(0.05f);
    // Child 0 is the floor, so the single object is child 1.
    return Child(level, 1);
}

TEST_F(LevelBuilder, TheUnicornsHitClipBurstsItThenTakesAwayItsRodAndStick) {
    GameObject& prop = BuiltAndRunning(world, Placed(ObjectKind::Unicorn, 2.5f, 40));
    auto& script = *prop.GetComponent<Game::UnicornScript>();
    prop.GetComponent<engine::Animator>()->SetBool("Hit", true);
    // At 0.3 seconds the clip has swapped the unicorn for its burst but has not ended.
    world.Step(0.3f);
    EXPECT_FALSE(script.Unicorn->activeSelf());
    EXPECT_TRUE(script.UnicornParticle->activeSelf());
    EXPECT_TRUE(script.UnicornRod->activeSelf()) << "the rod goes only at the end of the clip";
    // At 1.3 seconds in total the clip is over, and the rod and the stick must be gone.
    world.Step(1.0f);
    EXPECT_FALSE(script.UnicornRod->activeSelf());
    EXPECT_FALSE(script.Stick->activeSelf());
    for (const engine::LogLine& line : engine::Debug::Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(LevelBuilder, TheEndingGateOpensWhileTheHandIsInsideAndClosesBehindIt) {
    GameObject& gate = BuiltAndRunning(world, Placed(ObjectKind::EndingGate, 0, 40));
    GameObject& hand = world.CreateGameObject("Snake");
    hand.SetTag("Player");
    hand.AddComponent<engine::BoxCollider>(engine::vec3(1.6f, 1.0f, 1.6f), engine::vec3(0, 0.5f, 0), true);
    // Kinematic, so it stays where the test puts it and neither falls nor gets pushed.
    hand.AddComponent<engine::Rigidbody>().isKinematic = true;
    // The box is 1.6 deep and reaches from z 29.2 to 30.8, well short of the gate at 40.
    hand.transform().SetPosition({0, 0, 30});
    world.Step(0.1f);
    auto& animator = *gate.GetComponent<engine::Animator>();
    EXPECT_FALSE(animator.GetBool("OpenGate"));
    hand.transform().SetPosition({0, 0, 40});
    // A step follows each move, because overlaps are noticed during the step and not when the
    // position is set.
    world.Step(0.1f);
    EXPECT_TRUE(animator.GetBool("OpenGate"));
    EXPECT_TRUE(animator.IsInState("Open"));
    // Now the box reaches from z 49.2 to 50.8, beyond the gate, so the parameter must fall back to
    // false.
    hand.transform().SetPosition({0, 0, 50});
    world.Step(0.1f);
    EXPECT_FALSE(animator.GetBool("OpenGate"));
}

// Needs no world: loading the library only reads files. Each test fills its own temporary folder.
class BrokenFolder : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // Reads a shipped level whole. A file that cannot be opened gives an empty string and no
    // error.
    std::string Copy(const std::string& name) {
        std::ifstream in(LevelsFolder() + "/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testing_support::TempFolder folder;
};

TEST_F(BrokenFolder, IsRefusedNamingTheFileTheObjectAndTheField) {
    // The first level is intact, so the refusal must come from the second file and name that one.
    Write("level_01.json", Copy("level_01.json"));
    std::string broken = Copy("level_02.json");
    const std::string good = R"("topping": 3)";
    // Stops with a clear failure if the shipped level no longer holds this text; replacing at a
    // position that was not found would throw.
    ASSERT_NE(broken.find(good), std::string::npos);
    broken.replace(broken.find(good), good.size(), R"("topping": 9)");
    Write("level_02.json", broken);
    try {
        Game::LoadLevelLibrary(folder.path());
        // Reached only when the loader did not throw. Another type of exception is not caught here
        // and fails the test as well.
        FAIL() << "a broken level was loaded";
    } catch (const Game::LevelFileError& e) {
        EXPECT_EQ(e.file(), "level_02.json");
        // Checked in two pieces because the object's number depends on the shipped level, which
        // may be edited.
        EXPECT_TRUE(Contains(e.field(), "objects[")) << e.field();
        EXPECT_TRUE(Contains(e.field(), "].topping")) << e.field();
        EXPECT_TRUE(Contains(e.what(), "level_02.json: objects[")) << e.what();
    }
}

TEST_F(BrokenFolder, AFolderWithoutLevelsIsRefusedNamingIt) {
    // The content is a valid level, stored under a bonus name. The missing normal level is
    // therefore the only reason to refuse the folder.
    Write("bonus_01.json", Copy("level_01.json"));
    try {
        Game::LoadLevelLibrary(folder.path());
        FAIL() << "a folder without levels was loaded";
    } catch (const Game::LevelFileError& e) {
        // No single file is at fault, so the error's file is the folder itself.
        EXPECT_EQ(e.file(), folder.path().string());
        EXPECT_TRUE(Contains(e.what(), "holds no level file")) << e.what();
    }
}

TEST_F(BrokenFolder, ABrokenBonusLevelIsRefusedToo) {
    Write("level_01.json", Copy("level_01.json"));
    // The first object is fine and the second has an unknown kind. The normal level is intact, so
    // only the bonus file can cause the refusal.
    Write("bonus_01.json", R"({"format": 1, "floorLength": 300, "background": 0, "objects": [
        {"kind": "donut", "position": [0, 0.4, 20]},
        {"kind": "gate_sprinkle", "position": [0, 0, 40]}]})");
    try {
        Game::LoadLevelLibrary(folder.path());
        FAIL() << "a broken bonus level was loaded";
    } catch (const Game::LevelFileError& e) {
        EXPECT_EQ(e.file(), "bonus_01.json");
        // Object numbers start at 0, so the second object is 1. The exact text can be expected
        // because the file is written right here.
        EXPECT_EQ(e.field(), "objects[1].kind");
    }
}

}  // namespace
}  // namespace track_test
