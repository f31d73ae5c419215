// Swapping donuts for other shape templates, the fried material, the better donuts, the chosen
// hand and the box texture.

#include "engine/graphics/TrailRenderer.h"
#include "game/core/PrefKeys.h"
#include "tests/game/chain/HandRig.h"

namespace chain_test {
namespace {

using Game::DonutLayer;
using Game::DonutLayerRef;
using Game::prefs::Hand;
using Game::prefs::Shape;

// The static helpers dereference what they look up, so they suit only donuts that have the
// component or child in question.
class SwapsTest : public HandRig {
protected:
    // The name of the chain's shape template `index`.
    const std::string& ShapeName(int index) const { return snake->changePrefab[index].name(); }
    static SnakeBody& Body(GameObject& donut) { return *donut.GetComponent<SnakeBody>(); }
    // Index k picks the layer under the juice holder: 0 is the bottom juice and 1 the top.
    static MeshRenderer& JuiceMesh(GameObject& donut, int k) {
        return *donut.transform().GetChild(Game::DonutChildren::kJuice).GetChild(k).GetComponent<MeshRenderer>();
    }
    // Counts direct children by their own active flag, so the juice holder counts as one child
    // whatever its layers show.
    static int ActiveChildren(GameObject& donut) {
        int n = 0;
        for (Transform* c : donut.transform().children()) n += c->gameObject().activeSelf();
        return n;
    }
    // Valid only while the entry's donut exists; a test that expects an emptied entry looks at
    // BodyParts directly.
    GameObject& Entry(int a) { return *snake->BodyParts[a]; }
    // What a fresh copy of a template costs: 1 and its one active child.
    static constexpr int kFreshPrice = 2;
};

// --- a shape gate

TEST_F(SwapsTest, AShapeGateOfIndexZeroToFiveGivesThePlayersChosenShape) {
    // One row: the gate's index, the player's stored shape and the template the donut should
    // become.
    struct Case {
        int gate;
        int storedShape;  // -1: never stored
        int becomes;
    };
    // The rows cover a gate with nothing stored, which falls back to shape 5, then both ends of
    // the 0 to 5 range with a stored shape, which wins over the gate. Gate 7 lies outside the
    // range, so the donut becomes 7 although 2 is stored.
    for (const Case& c : {Case{3, -1, 5}, Case{0, 2, 2}, Case{5, 1, 1}, Case{7, 2, 7}}) {
        SCOPED_TRACE(c.gate);
        if (c.storedShape >= 0) Shape.Set(c.storedShape);
        // Emptying the chain puts the new donut at index 0, which is the one the gate changes.
        snake->BodyParts.clear();
        AddChainDonut(3);
        snake->ReplaceObject(0, c.gate);
        EXPECT_EQ(Entry(0).name(), ShapeName(c.becomes));
        // The stored shape would otherwise carry over into the next row.
        Shape.Delete();
    }
}

TEST_F(SwapsTest, TheDoughGateTurnsOnlyDoughIntoADonut) {
    // The two donuts differ in name, and the gate tells them apart: the first must remain the very
    // same object, the second must be a new one.
    GameObject& decorated = AddChainDonut(3, "Dounut_Plain");
    GameObject& dough = AddChainDonut(1, "Dough_Piece");
    snake->ReplaceObject(0, 6);
    snake->ReplaceObject(1, 6);
    EXPECT_EQ(&Entry(0), &decorated);
    EXPECT_NE(&Entry(1), &dough);
    EXPECT_EQ(Entry(1).name(), ShapeName(Game::DonutShapes::kFreshDonut));
}

TEST_F(SwapsTest, TheNewDonutTakesTheOldOnesPlaceRecordAndAttachment) {
    AddChainDonut(2);
    GameObject& old = AddChainDonut(3);
    AddChainDonut(4);
    // Moves the donut to a place picked by the test, so the position check below can pass only if
    // the swap copies it from the old donut.
    old.transform().SetPosition({1.5f, 0.45f, 12});
    // A Ref turns empty once its object is destroyed, which a plain C++ reference could not show.
    Ref<GameObject> oldRef(old);
    // Decorations are set on the record alone, before the swap, so the cherry and nuts seen later
    // on the new donut must have been switched on from the record.
    DonutLayerRef record = Body(old).donutLayer;
    record->hasCherry = true;
    record->hasNuts = true;

    snake->ReplaceObject(1, 5);
    ASSERT_EQ(snake->BodyParts.size(), 3u);
    GameObject& fresh = Entry(1);
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(fresh.transform().parent(), &chainHolder->transform());
    EXPECT_EQ(fresh.transform().position(), vec3(1.5f, 0.45f, 12));
    EXPECT_EQ(Body(fresh).donutLayer, record) << "the same record, not a copy";
    EXPECT_TRUE(Body(fresh).is_attached);
    EXPECT_TRUE(Body(fresh).once_gate);
    EXPECT_FALSE(Body(fresh).isFried);
    EXPECT_EQ(fresh.GetComponent<MeshRenderer>()->sharedMaterial(), snake->donutMaterial[0]);
    EXPECT_TRUE(Body(fresh).m_cherry->activeSelf()) << "the record's decorations show";
    EXPECT_TRUE(Body(fresh).m_nuts->activeSelf());
    EXPECT_FALSE(Body(fresh).m_sugar->activeSelf());
    EXPECT_EQ(Body(fresh).m_price, kFreshPrice + 3) << "plus one per active child: holder, cherry, nuts";
    EXPECT_TRUE(oldRef) << "the old donut goes at the end of the frame";
    world.Frame(kStep);
    EXPECT_FALSE(oldRef);
    // The swap starts a scale punch; half a second is enough for it to finish and leave the scale
    // at 1.
    Run(0.5f);
    EXPECT_NEAR(fresh.transform().localScale().x, 1, 1e-5) << "the punch is over";
}

TEST_F(SwapsTest, AFriedDonutStaysFriedAfterAShapeSwap) {
    GameObject& old = AddChainDonut(3);
    snake->FryDonut(0);
    // The swap has to carry over both the flag and the look, so the flag is set here and the fried
    // material, index 1, is confirmed on the old donut first.
    Body(old).isFried = true;
    EXPECT_EQ(old.GetComponent<MeshRenderer>()->sharedMaterial(), snake->donutMaterial[1]);
    snake->ReplaceObject(0, 2);
    EXPECT_TRUE(Body(Entry(0)).isFried);
    EXPECT_EQ(Entry(0).GetComponent<MeshRenderer>()->sharedMaterial(), snake->donutMaterial[1]);
}

TEST_F(SwapsTest, TheJuiceColoursCarryOverFromADonutButNotFromDough) {
    // Two different materials, so a swap that mixed up the bottom and top layers would fail too.
    const MaterialPtr bottom = Material::Create("Orange"), top = Material::Create("Lime");
    // Both names begin alike and only the second contains "Dough", so the second row shows that
    // this part of the name stops the colours from carrying over.
    for (const char* name : {"Dounut_Glazed", "Dounut_Dough"}) {
        SCOPED_TRACE(name);
        snake->BodyParts.clear();
        GameObject& old = AddChainDonut(2, name);
        JuiceMesh(old, 0).SetSharedMaterial(bottom);
        JuiceMesh(old, 1).SetSharedMaterial(top);
        snake->ReplaceObject(0, 7);
        const bool carried = std::string(name) == "Dounut_Glazed";
        // Comparing with the flag checks both ways: the colours must match for the glazed donut
        // and must differ for the dough one.
        EXPECT_EQ(JuiceMesh(Entry(0), 0).sharedMaterial() == bottom, carried);
        EXPECT_EQ(JuiceMesh(Entry(0), 1).sharedMaterial() == top, carried);
    }
}

TEST_F(SwapsTest, SwapsOutsideTheChainOrTheTemplatesChangeNothing) {
    GameObject& only = AddChainDonut(2);
    // The chain holds one donut, so index 0 is its only valid entry. 3 and -1 miss the chain, 12
    // misses the templates although the entry is valid, and frying entry 4 misses the chain again.
    snake->ReplaceObject(3, 7);
    snake->ReplaceObject(-1, 7);
    snake->ReplaceObject(0, 12);
    snake->FryDonut(4);
    ASSERT_EQ(snake->BodyParts.size(), 1u);
    EXPECT_EQ(&Entry(0), &only);
    EXPECT_TRUE(Debug::Contains("no donut template 12"));
}

// --- the loose donuts of the level

TEST_F(SwapsTest, ChangeShapeRestylesTheLooseDonutsAtTheEndOfTheFrame) {
    GameObject& holder = MakeAt("Track", {0, 0, 0});
    std::vector<GameObject*> loose;
    for (int i = 0; i < 3; ++i) {
        // The three stand at x = 0, 2 and 4 and z = 20, 21 and 22. The first is the one that gets
        // replaced, so its copy is expected at (0, 0, 20).
        GameObject& d = world.Instantiate(ShapeTemplate(Game::DonutShapes::kDefaultShape, "Dounut_Old"), vec3(2.0f * i, 0, 20 + i), std::nullopt,
                                          &holder.transform());
        d.SetTag("Coin");
        loose.push_back(&d);
        snake->donuts.emplace_back(d);
    }
    // Together with the null entry added below, the list now holds one donut of each kind: active,
    // inactive, destroyed and never set. The frame after Destroy is needed, since objects go only
    // at its end.
    loose[1]->SetActive(false);
    world.Destroy(*loose[2]);
    world.Frame(kStep);
    snake->donuts.emplace_back(nullptr);
    DonutLayerRef record = Body(*loose[0]).donutLayer;
    // Sugar is recorded so that its absence on the new dough means it was hidden, not that there
    // was none to show.
    record->hasSugar = true;

    snake->ChangeShape();
    EXPECT_EQ(snake->donuts[0].get(), loose[0]) << "nothing changes before the end of the frame";
    world.Frame(kStep);
    GameObject& fresh = *snake->donuts[0];
    EXPECT_EQ(fresh.name(), ShapeName(Game::DonutShapes::kDough));
    EXPECT_EQ(fresh.tag(), "Coin");
    EXPECT_EQ(fresh.transform().parent(), &holder.transform());
    EXPECT_EQ(fresh.transform().position(), vec3(0, 0, 20));
    EXPECT_EQ(Body(fresh).donutLayer, record);
    EXPECT_FALSE(Body(fresh).m_sugar->activeSelf()) << "raw dough shows none of the record";
    EXPECT_EQ(snake->donuts[1].get(), loose[1]) << "an inactive donut is skipped";
    EXPECT_FALSE(snake->donuts[2]);
    // The inactive donut still has the tag, but the search returns active objects only, so the one
    // found is the new copy.
    EXPECT_EQ(world.FindGameObjectsWithTag("Coin").size(), 1u) << "the old active one is gone";
}

// --- the better donuts

TEST_F(SwapsTest, BetterDonutsTurnEveryDonutOfTheChainIntoAFullyDecoratedCopy) {
    for (int p : {2, 5, 9}) AddChainDonut(p);
    // The places are noted before the swap, because the old donuts are gone by the time they are
    // compared.
    std::vector<vec3> places;
    for (auto& d : snake->BodyParts) places.push_back(d->transform().position());
    // A known amount, so the check at the end shows that the donuts' higher prices add nothing to
    // the cash.
    SnakeController::m_cash = 40;
    snake->GetBetterShape(4);
    world.Frame(kStep);
    ASSERT_EQ(snake->BodyParts.size(), 3u);
    for (int a = 0; a < 3; ++a) {
        SCOPED_TRACE(a);
        GameObject& d = Entry(a);
        SnakeBody& body = Body(d);
        EXPECT_EQ(d.name(), ShapeName(4));
        EXPECT_EQ(d.transform().parent(), &chainHolder->transform());
        EXPECT_EQ(d.transform().position(), places[a]);
        EXPECT_TRUE(body.is_attached);
        const DonutLayer& r = *body.donutLayer;
        for (bool flag : {r.hasCherry, r.hasBottomJuice, r.hasTopJuice, r.hasNuts, r.hasSugar, r.hasStrawberryCream,
                          r.hasBunties})
            EXPECT_TRUE(flag);
        for (GameObject* v : {body.m_cherry.get(), body.m_nuts.get(), body.m_sugar.get(), body.m_cream.get(),
                              body.m_bunties.get(), body.m_bottom_juice.get(), body.m_top_juice.get()})
            EXPECT_TRUE(v->activeSelf()) << v->name();
        // The active children are counted on the donut itself because holders count as well as
        // decorations, so seven decorations do not simply mean a price of 2 + 7.
        EXPECT_EQ(body.m_price, kFreshPrice + ActiveChildren(d)) << "the template's price plus its active children";
        // For shape 4 the top takes the manager's material 3, not 4.
        EXPECT_EQ(body.m_top_mesh->sharedMaterial(), manager->donutMaterials[3]);
    }
    EXPECT_EQ(SnakeController::m_cash, 40);
}

TEST_F(SwapsTest, BetterDonutsSkipEntriesThatAreGone) {
    GameObject& gone = AddChainDonut(1);
    AddChainDonut(1);
    // The destroyed donut leaves an empty entry in the chain, and the list is not shortened. The
    // swap must step over it and still reach index 1.
    world.Destroy(gone);
    world.Frame(kStep);
    snake->GetBetterShape(3);
    world.Frame(kStep);
    EXPECT_FALSE(snake->BodyParts[0]);
    EXPECT_EQ(Entry(1).name(), ShapeName(3));
}

// --- the hand and the boxes

TEST_F(SwapsTest, TheChosenHandIsTheOnlyOneShownWithItsMaterialAndTrail) {
    struct Case {
        int stored;  // -1: never stored
        int shown;
    };
    // The row with nothing stored has to come first, as the stored hand is not deleted between
    // rows. It falls back to hand 5, while the last row shows that a stored 0 counts as a real
    // choice.
    for (const Case& c : {Case{-1, 5}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) Hand.Set(c.stored);
        // With every hand switched on first, a count of one proves that the others were switched
        // off.
        for (auto& h : snake->handPrefab) h->SetActive(true);
        snake->ChangePlayerHand();
        int active = 0;
        for (auto& h : snake->handPrefab) active += h->activeSelf();
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(snake->handPrefab[c.shown]->activeSelf());
        EXPECT_EQ(snake->handBack->GetComponent<MeshRenderer>()->sharedMaterial(), snake->handMaterial[c.shown]);
        EXPECT_EQ(snake->handBack->GetComponent<TrailRenderer>()->sharedMaterial(), snake->handTrailMaterial[c.shown]);
        world.Frame(kStep);
    }
}

TEST_F(SwapsTest, AStoredHandThatDoesNotExistLeavesTheHandsAlone) {
    // If the call hid the hands before checking the stored index, some of them would be off
    // afterwards.
    for (auto& h : snake->handPrefab) h->SetActive(true);
    Hand.Set(9);
    snake->ChangePlayerHand();
    for (auto& h : snake->handPrefab) EXPECT_TRUE(h->activeSelf());
    EXPECT_TRUE(Debug::Contains("no hand 9"));
}

TEST_F(SwapsTest, EveryBoxTakesTheSelectedTextureAndABadIndexKeepsTheOldOne) {
    GameObject& a = world.CreateGameObject("BoxA");
    GameObject& b = world.CreateGameObject("BoxB");
    // Both boxes share the chain's box material, so setting the texture once on that material
    // reaches each of them.
    a.AddComponent<MeshRenderer>().SetSharedMaterial(snake->boxMaterial);
    b.AddComponent<MeshRenderer>().SetSharedMaterial(snake->boxMaterial);
    const int last = int(snake->boxTexture.size()) - 1;
    snake->UpdateSelectedBox(last);
    EXPECT_EQ(a.GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture, snake->boxTexture[last]);
    EXPECT_EQ(b.GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture, snake->boxTexture[last]);
    // The nearest bad index on either side of the valid range; both must leave the last good
    // texture in place.
    for (int bad : {last + 1, -1}) {
        snake->UpdateSelectedBox(bad);
        EXPECT_EQ(snake->boxMaterial->mainTexture, snake->boxTexture[last]);
    }
    EXPECT_TRUE(Debug::Contains("no box texture " + std::to_string(last + 1)));
}

}  // namespace
}  // namespace chain_test
