// The donut templates: the names the game recognises shapes by, and the fixed child order the
// donut's component and the chain address.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ContentMaterials.h"
#include "content/DonutTemplates.h"
#include "content/PopupTemplates.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/decoration/SnakeBody.h"
#include "tests/content/GameplaySceneFixture.h"

namespace content_test {
namespace {

using engine::GameObject;
using Game::DonutChildren;
using Game::DonutShapes;

// Google Test builds a new fixture object for each test, so a test may change materials or
// templates without another test seeing it.
class DonutTemplatesTest : public GameplaySceneFixture {
protected:
    // The bounds-checked at() throws on a bad shape number. A negative number turns into a huge
    // index and throws too.
    GameObject& Make(int shape) { return world.Instantiate(shapes.at(std::size_t(shape))); }
    static GameObject& Child(const GameObject& obj, int index) { return obj.transform().GetChild(index).gameObject(); }

    // Must stay declared above shapes: members are initialised in declaration order, and the
    // templates are built from this pointer.
    std::shared_ptr<const Game::ContentMaterials> materials =
        std::make_shared<const Game::ContentMaterials>(Game::ContentMaterials::Make());
    std::vector<engine::Template> shapes = Game::MakeDonutShapes(materials);
};

// Case-sensitive search anywhere in the name, so "Dounut" has to match letter for letter, in the
// spelling the templates use.
bool Contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

TEST_F(DonutTemplatesTest, ShapeNamesCarryWhatTheChainLooksFor) {
    // Stops the test on a wrong count, because the lines below index straight into the vector.
    ASSERT_EQ(shapes.size(), std::size_t(DonutShapes::kCount));
    struct Case {
        int shape;
        const char* mark;
    };
    // The pairs fix which shape number carries which mark: 1 is the star, 2 the heart, 3 the octa
    // shape.
    for (Case c : {Case{1, "Star"}, Case{2, "Heart"}, Case{3, "Octa"}}) {
        EXPECT_TRUE(Contains(shapes[std::size_t(c.shape)].name(), c.mark)) << c.shape;
    }
    // The range includes kFreshDonut. The two marks must exclude each other: a finished donut has
    // "Dounut" and no "Dough", and the raw dough further down has the reverse.
    for (int i = 0; i <= DonutShapes::kFreshDonut; ++i) {
        const std::string& name = shapes[std::size_t(i)].name();
        EXPECT_TRUE(Contains(name, "Dounut")) << name;
        EXPECT_FALSE(Contains(name, "Dough")) << name;
    }
    // The default shape ("Shape" 5) must not switch off any shape gate of a level.
    for (const char* mark : {"Octa", "Heart", "Star"})
        EXPECT_FALSE(Contains(shapes[DonutShapes::kDefaultShape].name(), mark));
    EXPECT_TRUE(Contains(shapes[DonutShapes::kDough].name(), "Dough"));
    EXPECT_FALSE(Contains(shapes[DonutShapes::kDough].name(), "Dounut"));
    EXPECT_TRUE(Contains(shapes[DonutShapes::kPacked].name(), "Dounut"));
}

TEST_F(DonutTemplatesTest, EveryDonutHasTheFixedChildOrderAndItsComponentPointsAtIt) {
    // The instances pile up in one world, which is harmless here because each is reached through
    // its own reference and not by name.
    for (int shape = 0; shape < DonutShapes::kCount; ++shape) {
        SCOPED_TRACE(shapes[std::size_t(shape)].name());
        GameObject& donut = Make(shape);
        EXPECT_EQ(donut.name(), shapes[std::size_t(shape)].name());
        ASSERT_NE(donut.GetComponent<engine::MeshRenderer>(), nullptr);
        auto* box = donut.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        ASSERT_NE(donut.GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(donut.GetComponent<engine::Rigidbody>()->isKinematic);
        auto* body = donut.GetComponent<Game::SnakeBody>();
        ASSERT_NE(body, nullptr);
        // Ten children are common to all shapes at indices 0 to 9. The packed donut appends its
        // box as the eleventh, at index 10, so the shared indices do not shift.
        ASSERT_EQ(donut.transform().childCount(), shape == DonutShapes::kPacked ? 11 : 10);

        // Pairs each child index with the reference the component holds. The loop compares
        // addresses, so a reference to a similar object elsewhere in the tree fails as well.
        const std::vector<std::pair<int, GameObject*>> visuals{
            {DonutChildren::kCream, body->m_cream.get()},     {DonutChildren::kSprinkles, body->m_sprinkles.get()},
            {DonutChildren::kBunties, body->m_bunties.get()}, {DonutChildren::kNuts, body->m_nuts.get()},
            {DonutChildren::kSugar, body->m_sugar.get()},     {DonutChildren::kCherry, body->m_cherry.get()},
            {DonutChildren::kKivi, body->m_kivi.get()},       {DonutChildren::kPine, body->m_pine.get()},
            {DonutChildren::kPlate, body->donutPlate.get()},
        };
        for (auto [index, visual] : visuals) EXPECT_EQ(&Child(donut, index), visual) << "child " << index;

        // The juice child is itself active although its two layers start hidden. It also carries
        // the particle system that the component refers to.
        GameObject& juice = Child(donut, DonutChildren::kJuice);
        EXPECT_TRUE(juice.activeSelf());
        EXPECT_EQ(body->juiceParticle.get(), juice.GetComponent<engine::ParticleSystem>());
        // These two indices count within the juice object, not within the donut.
        EXPECT_EQ(&Child(juice, DonutChildren::kBottomJuice), body->m_bottom_juice.get());
        EXPECT_EQ(&Child(juice, DonutChildren::kTopJuice), body->m_top_juice.get());
        // The mesh references have to belong to the same two objects as the juice references, or a
        // colour change and a switch-on would hit different objects.
        EXPECT_EQ(body->m_bottom_mesh.get(), body->m_bottom_juice->GetComponent<engine::MeshRenderer>());
        EXPECT_EQ(body->m_top_mesh.get(), body->m_top_juice->GetComponent<engine::MeshRenderer>());
        EXPECT_EQ(body->is_packed, shape == DonutShapes::kPacked);
    }
}

TEST_F(DonutTemplatesTest, TheShapeTemplatesStartUndecorated) {
    // Ends before kPacked, so the packed donut is not held to this rule.
    for (int shape = 0; shape < DonutShapes::kPacked; ++shape) {
        GameObject& donut = Make(shape);
        for (int child = 0; child < 10; ++child) {
            // The juice parent is active by design. Its two layers are checked on their own below.
            if (child == DonutChildren::kJuice) continue;
            EXPECT_FALSE(Child(donut, child).activeSelf()) << donut.name() << " child " << child;
        }
        GameObject& juice = Child(donut, DonutChildren::kJuice);
        EXPECT_FALSE(Child(juice, 0).activeSelf());
        EXPECT_FALSE(Child(juice, 1).activeSelf());
    }
}

TEST_F(DonutTemplatesTest, ThePackedDonutCarriesAnIdleBoxInTheSharedBoxMaterial) {
    GameObject& donut = Make(DonutShapes::kPacked);
    GameObject& box = Child(donut, DonutChildren::kBox);
    auto* renderer = box.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Compares pointers: a copy of the material with equal contents would not pass.
    EXPECT_EQ(renderer->sharedMaterial(), materials->box);
    auto* animator = box.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // The box tumbles only once the finish sends it off.
    EXPECT_FALSE(animator->enabled());
    // A new texture on the shared material shows on every box.
    materials->box->mainTexture = materials->boxTextures[0];
    // This second donut is made after the texture change and still shows the new texture, which
    // works because both boxes refer to one material object.
    EXPECT_EQ(Make(DonutShapes::kPacked)
                  .transform()
                  .GetChild(10)
                  .gameObject()
                  .GetComponent<engine::MeshRenderer>()
                  ->sharedMaterial()
                  ->mainTexture,
              materials->boxTextures[0]);
}

TEST_F(DonutTemplatesTest, TheStartingDonutIsGlazedAndSprinkled) {
    engine::Template start = Game::MakeStartingDonut(materials);
    GameObject& donut = world.Instantiate(start);
    EXPECT_TRUE(Contains(donut.name(), "Dounut_"));
    auto* body = donut.GetComponent<Game::SnakeBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->m_bottom_juice->activeSelf());
    EXPECT_TRUE(body->m_top_juice->activeSelf());
    EXPECT_TRUE(body->m_sprinkles->activeSelf());
    // The layer flags are data kept apart from the visible objects, so both must be set for the
    // donut to look and count as decorated.
    EXPECT_TRUE(body->donutLayer->hasSprinkles);
    EXPECT_TRUE(body->donutLayer->hasBottomJuice);
}

TEST_F(DonutTemplatesTest, PopupAndMultiplierBlockCarryTheirTextAtChildZero) {
    // No argument object is given to the popup here, and its text child has to be present all the
    // same.
    GameObject& popup = world.Instantiate(Game::MakeCashPopup(nullptr));
    EXPECT_NE(Child(popup, 0).GetComponent<engine::Text>(), nullptr);
    GameObject& block = world.Instantiate(Game::MakeMultiplierBlock(materials));
    ASSERT_NE(Child(block, 0).GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(Child(block, 0).GetComponent<engine::Text>()->text, "10x");
    EXPECT_NE(block.GetComponent<engine::MeshRenderer>(), nullptr);
}

TEST(ContentMaterialsTest, EachSceneCopyGetsItsOwnMaterials) {
    Game::ContentMaterials a = Game::ContentMaterials::Make();
    Game::ContentMaterials b = Game::ContentMaterials::Make();
    // If two copies shared the box material, a texture set in one scene would show up in the
    // other.
    EXPECT_NE(a.box, b.box);
    // Eight juices make 0 to 7 the valid material indices. The juice gate case in the level
    // builder tests uses the last one, 7.
    ASSERT_EQ(a.juices.size(), 8u);
    EXPECT_GE(a.blockColors.size(), 3u);
    // The box starts on texture 1. The packed donut test switches to texture 0, so it checks a
    // change and not the starting value.
    EXPECT_EQ(a.box->mainTexture, a.boxTextures[1]);
}

}  // namespace
}  // namespace content_test
