// A donut's own record, visuals and price: what it takes from its template, and what each
// decoration shows, records and pays.

#include "engine/tween/Tween.h"
#include "tests/game/decoration/DonutFixture.h"

namespace decoration_test {
namespace {

using SnakeBodyTest = DecorationTest;

// The price starts at 1 and gains one for each active child, so the template's cherry and the
// juice holder bring it to 3. A decoration that is switched off adds nothing.
TEST_F(SnakeBodyTest, ACherryOnlyTemplateRecordsOnlyTheCherryAndCountsItsActiveChildren) {
    SnakeBody& donut = MakeDonut("Dounut_Round", {{kCherry}});
    const DonutLayer& layer = *donut.donutLayer;
    EXPECT_TRUE(layer.hasCherry);
    // The ten flags are joined in one check, so any stray flag fails it. A flag added to
    // DonutLayer must be added here too, or it goes unchecked.
    EXPECT_FALSE(layer.hasBottomJuice || layer.hasTopJuice || layer.hasNuts || layer.hasSugar ||
                 layer.hasStrawberryCream || layer.hasBunties || layer.hasSprinkles || layer.hasKivi ||
                 layer.hasPine || layer.hasPlate);
    EXPECT_FALSE(Shows(donut, kPlate)) << "the plate is switched off on enable";
    EXPECT_TRUE(Shows(donut, kCherry));
    // Active children: the juice holder and the cherry.
    EXPECT_EQ(donut.m_price, 1 + 2);
}

// Record and visuals differ on purpose here: the record keeps which face the template had, while
// both glaze objects are switched on as soon as either face is present.
TEST_F(SnakeBodyTest, GlazesShowTogetherWhenTheTemplateCarriesEitherOne) {
    SnakeBody& donut = MakeDonut("Dounut_Round", {{}, /*bottomJuice=*/true, /*topJuice=*/false});
    EXPECT_TRUE(donut.donutLayer->hasBottomJuice);
    EXPECT_FALSE(donut.donutLayer->hasTopJuice);
    EXPECT_TRUE(donut.m_bottom_juice->activeSelf());
    EXPECT_TRUE(donut.m_top_juice->activeSelf());
}

TEST_F(SnakeBodyTest, InitializeReplaceShowsAHandedOverRecordAndAddsTheCountAgain) {
    SnakeBody& donut = MakeDonut();
    // This donut has no template children, so its starting price of 2 is the base for the sums
    // below.
    ASSERT_EQ(donut.m_price, 1 + 1) << "only the juice holder is active";
    auto record = std::make_shared<DonutLayer>();
    // Only the top glaze is recorded, yet both faces are expected to show. The glazes add nothing
    // of their own to the price, because the juice holder that counts for them is already active.
    record->hasNuts = record->hasPlate = record->hasTopJuice = true;
    donut.donutLayer = record;
    donut.InitializeReplace();
    EXPECT_TRUE(Shows(donut, kNuts));
    EXPECT_TRUE(Shows(donut, kPlate));
    EXPECT_TRUE(donut.m_bottom_juice->activeSelf() && donut.m_top_juice->activeSelf());
    EXPECT_EQ(donut.m_price, 2 + 3);  // holder, nuts, plate
    // The second call counts the same three active children again, taking the price from 5 to 8. A
    // caller that runs InitializeReplace twice therefore raises the price twice.
    donut.InitializeReplace();
    EXPECT_EQ(donut.m_price, 5 + 3) << "the price is never reset";
    // Comparing the pointers, not the flags, proves that a later decoration of this donut would
    // also show in the record the test still holds.
    EXPECT_EQ(donut.donutLayer, record) << "the record is shared, not copied";
}

// The two names separate two decisions: whether the template is copied into the record, and
// whether the plate is hidden. Both donuts show their cherry, but neither has its children
// counted, so the price stays at 1 where a "Dounut_Round" with one cherry reaches 3.
TEST_F(SnakeBodyTest, OnlyADecoratedDounutTakesItsTemplateIntoRecordVisualsAndPrice) {
    struct Case {
        const char* name;
        bool recordsTemplate;  // the snapshot is taken ("Dounut" in the name)
        bool platesOff;
    };
    for (const Case& c : {Case{"Round", false, false}, Case{"Dounut_Dough", true, true}}) {
        SCOPED_TRACE(c.name);
        SnakeBody& donut = MakeDonut(c.name, {{kCherry, kNuts}});
        EXPECT_EQ(donut.donutLayer->hasCherry, c.recordsTemplate);
        EXPECT_EQ(donut.donutLayer->hasNuts, c.recordsTemplate);
        EXPECT_EQ(Shows(donut, kPlate), !c.platesOff);
        EXPECT_TRUE(Shows(donut, kCherry));
        EXPECT_EQ(donut.m_price, 1) << "InitializeReplace leaves these names alone";
    }
}

// BetterDonut changes only the record and the glaze materials. Showing the toppings and counting
// them are left to InitializeReplace, so the two calls must come in that order.
TEST_F(SnakeBodyTest, BetterDonutRecordsSevenDecorationsAndGlazesWithMaterialThree) {
    SnakeBody& donut = MakeDonut();
    const int price = donut.m_price;
    donut.BetterDonut();
    const DonutLayer& layer = *donut.donutLayer;
    EXPECT_TRUE(layer.hasCherry && layer.hasBottomJuice && layer.hasTopJuice && layer.hasNuts && layer.hasSugar &&
                layer.hasStrawberryCream && layer.hasBunties);
    EXPECT_FALSE(layer.hasSprinkles || layer.hasKivi || layer.hasPine || layer.hasPlate);
    EXPECT_EQ(donut.m_top_mesh->sharedMaterial(), Juice(3));
    EXPECT_EQ(donut.m_bottom_mesh->sharedMaterial(), Juice(3));
    EXPECT_FALSE(Shows(donut, kCherry)) << "the caller's InitializeReplace shows the result";
    // The price is compared before InitializeReplace runs, since that call adds the active
    // children and would hide a payment made by BetterDonut.
    EXPECT_EQ(donut.m_price, price);
    donut.InitializeReplace();
    // The five recorded decorations that have a child of their own are checked here. The other two
    // of the seven are the glazes, covered by the material checks above.
    for (DonutChild c : {kCream, kBunties, kNuts, kSugar, kCherry}) EXPECT_TRUE(Shows(donut, c)) << c;
}

TEST_F(SnakeBodyTest, BottomJuiceOnABareDonutGlazesBothFacesButRecordsOnlyTheBottom) {
    // A value other than zero lets the cash check tell the shared scoreToAdd from the juice's own
    // bonus of 1: 10 + 4 + 1 gives 15, while the price rises by just 1.
    GameConstants::scoreToAdd = 4;
    SnakeBody& donut = ChainDonut();
    const int price = donut.m_price;
    SnakeController::m_cash = 10;

    donut.AddBottomJuice(1);
    EXPECT_TRUE(donut.donutLayer->hasBottomJuice);
    EXPECT_FALSE(donut.donutLayer->hasTopJuice);
    EXPECT_TRUE(donut.m_bottom_juice->activeSelf() && donut.m_top_juice->activeSelf());
    EXPECT_EQ(donut.m_bottom_mesh->sharedMaterial(), Juice(1));
    // The unrecorded top face borrows the bottom's material so that the bare donut does not look
    // half glazed. The record still says the top is free, which is what lets the next top juice
    // take.
    EXPECT_EQ(donut.m_top_mesh->sharedMaterial(), Juice(1));
    EXPECT_EQ(donut.m_price, price + 1);
    EXPECT_EQ(SnakeController::m_cash, 10 + 4 + 1);
    EXPECT_EQ(LastEffect(), manager->s_stackAdd);
    EXPECT_TRUE(donut.once_gate);
    EXPECT_TRUE(donut.juiceParticle->isPlaying());
    EXPECT_EQ(donut.juiceParticle->main.startColor.min, Juice(1)->color);
    EXPECT_TRUE(Tween::IsTweening(donut.transform())) << "the punch";

    // The latch is cleared by hand because no gate is being left here. The second juice then
    // starts in the state a donut has between two gates.
    donut.once_gate = false;
    donut.AddTopJuice(2);
    EXPECT_TRUE(donut.donutLayer->hasTopJuice);
    // The top moves from the borrowed material 1 to its own material 2. Had the first juice
    // recorded both faces, this one would have been refused and the colour would have stayed.
    EXPECT_EQ(donut.m_top_mesh->sharedMaterial(), Juice(2));
    EXPECT_EQ(donut.m_bottom_mesh->sharedMaterial(), Juice(1)) << "the recorded face keeps its juice";
    EXPECT_EQ(donut.m_price, price + 2);
    EXPECT_EQ(SnakeController::m_cash, 15 + 4 + 1);
}

TEST_F(SnakeBodyTest, ASecondJuiceOfTheSameFaceSplashesAndPunchesButPaysNothing) {
    SnakeBody& donut = ChainDonut();
    donut.AddTopJuice(0);
    const int price = donut.m_price;
    const int cash = SnakeController::m_cash;
    // The particles, tween, latch, haptics and sound left by the first juice are all cleared, so
    // whatever the checks below find must come from the second call.
    donut.juiceParticle->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    Tween::Kill(donut.gameObject());
    donut.once_gate = false;
    Haptics::state().ClearPlayed();
    effects->Stop();

    // Material 3 differs from the first juice's 0, so the checks can tell the splash, which takes
    // the new colour, from the mesh, which keeps the old one.
    donut.AddTopJuice(3);
    EXPECT_EQ(LastEffect(), nullptr);
    EXPECT_EQ(donut.m_price, price);
    EXPECT_EQ(SnakeController::m_cash, cash);
    EXPECT_EQ(donut.m_top_mesh->sharedMaterial(), Juice(0)) << "no recolour without the glaze taking";
    EXPECT_EQ(donut.juiceParticle->main.startColor.min, Juice(3)->color);
    EXPECT_TRUE(donut.juiceParticle->isPlaying());
    EXPECT_TRUE(Tween::IsTweening(donut.transform()));
    // The latch closes even though nothing was paid, so a juice that finds its face already glazed
    // still uses up the pass through the gate.
    EXPECT_TRUE(donut.once_gate);
    EXPECT_EQ(HapticsOf(HapticPattern::RigidImpact), 1);
}

TEST_F(SnakeBodyTest, AMissingJuiceMaterialIsReportedAndDecoratesNothing) {
    SnakeBody& donut = ChainDonut();
    const int price = donut.m_price;
    // The size of the list is the first index past its end, the smallest one that has no material.
    const int missing = int(manager->donutMaterials.size());
    donut.AddBottomJuice(missing);
    EXPECT_TRUE(Debug::Contains("no donut material " + std::to_string(missing)));
    EXPECT_FALSE(donut.donutLayer->hasBottomJuice);
    EXPECT_EQ(donut.m_price, price);
    // Unlike a repeated juice, a missing material leaves the latch open.
    EXPECT_FALSE(donut.once_gate);
}

TEST_F(SnakeBodyTest, CreamPaysOnceAndLatchesEveryTime) {
    // The cream pays scoreToAdd plus 2, here 3 + 2 = 5, and the second call must leave both that
    // total and the price as they are.
    GameConstants::scoreToAdd = 3;
    SnakeBody& donut = ChainDonut();
    const int price = donut.m_price;
    const int cash = SnakeController::m_cash;
    donut.AddCreamPink();
    EXPECT_TRUE(donut.donutLayer->hasStrawberryCream);
    EXPECT_TRUE(Shows(donut, kCream));
    EXPECT_EQ(donut.m_price, price + 1);
    EXPECT_EQ(SnakeController::m_cash, cash + 3 + 2);
    // Without this reset the latch would still be closed from the first call, and the check below
    // could not show that a refused cream closes it too.
    donut.once_gate = false;
    donut.AddCreamPink();
    EXPECT_EQ(donut.m_price, price + 1);
    EXPECT_EQ(SnakeController::m_cash, cash + 5);
    EXPECT_TRUE(donut.once_gate);
    // One impact is counted for each call, so the haptic does not depend on the cream being paid.
    EXPECT_EQ(HapticsOf(HapticPattern::RigidImpact), 2);
}

// Each topping: its operation, flag, visual and bonus over scoreToAdd.
struct ToppingCase {
    const char* name;
    // Pointers to members let one test body run every row: add is called on the donut, and flag is
    // read from its record.
    void (SnakeBody::*add)();
    bool DonutLayer::*flag;
    DonutChild visual;
    // The bonus goes to the cash alone. With scoreToAdd at 5, a cherry brings 7 and sugar 6, while
    // the price rises by 1 for either.
    int bonus;
};

// Cream and plate would fail the shared checks, because cream pays only once and a plate leaves
// the latch open. The juices take a material index, so they do not fit the function pointer.
const ToppingCase kToppings[] = {
    {"cherry", &SnakeBody::AddCherry, &DonutLayer::hasCherry, kCherry, 2},
    {"pine", &SnakeBody::AddPine, &DonutLayer::hasPine, kPine, 2},
    {"kivi", &SnakeBody::AddKivi, &DonutLayer::hasKivi, kKivi, 2},
    {"nuts", &SnakeBody::AddNuts, &DonutLayer::hasNuts, kNuts, 2},
    {"bunties", &SnakeBody::AddBunties, &DonutLayer::hasBunties, kBunties, 1},
    {"sugar", &SnakeBody::AddSugar, &DonutLayer::hasSugar, kSugar, 1},
    {"sprinkles", &SnakeBody::AddSprinkles, &DonutLayer::hasSprinkles, kSprinkles, 1},
};

TEST_F(SnakeBodyTest, EveryToppingShowsRecordsAndPaysOnEveryPass) {
    GameConstants::scoreToAdd = 5;
    for (const ToppingCase& c : kToppings) {
        SCOPED_TRACE(c.name);
        // A new donut for each row starts with an empty record and its own price. The cash is
        // static and carries over between rows, so it is read again each time.
        SnakeBody& donut = ChainDonut();
        const int price = donut.m_price;
        const int cash = SnakeController::m_cash;
        (donut.*c.add)();
        EXPECT_TRUE((*donut.donutLayer).*c.flag);
        EXPECT_TRUE(Shows(donut, c.visual));
        EXPECT_EQ(LastEffect(), manager->s_stackAdd);
        EXPECT_TRUE(donut.once_gate);
        EXPECT_EQ(donut.m_price, price + 1);
        EXPECT_EQ(SnakeController::m_cash, cash + 5 + c.bonus);
        donut.once_gate = false;
        (donut.*c.add)();
        // The flag and the visual are already on at the second call, so only the price and cash
        // can show that an ordinary donut is paid again. Dough differs, as a later test shows.
        EXPECT_EQ(donut.m_price, price + 2) << "a topping the donut already has pays again";
        EXPECT_EQ(SnakeController::m_cash, cash + 2 * (5 + c.bonus));
    }
}

// Dough refuses juice and cream outright and takes a topping only while its flag is unset. A
// refusal leaves price, cash and, for toppings, the latch unchanged.
TEST_F(SnakeBodyTest, DoughTakesNoJuiceOrCreamAndEachToppingOnce) {
    SnakeBody& dough = ChainDonut("Dounut_Dough");
    const int price = dough.m_price;
    const int cash = SnakeController::m_cash;
    dough.AddBottomJuice(0);
    dough.AddTopJuice(0);
    dough.AddCreamPink();
    EXPECT_FALSE(dough.donutLayer->hasBottomJuice || dough.donutLayer->hasTopJuice ||
                 dough.donutLayer->hasStrawberryCream);
    EXPECT_FALSE(dough.m_bottom_juice->activeSelf());
    EXPECT_FALSE(Shows(dough, kCream));
    EXPECT_TRUE(dough.juiceParticle->isPlaying()) << "the splash plays on dough too";
    EXPECT_EQ(dough.m_price, price);
    EXPECT_EQ(SnakeController::m_cash, cash);

    dough.AddSugar();
    EXPECT_TRUE(Shows(dough, kSugar));
    EXPECT_EQ(dough.m_price, price + 1);
    // The latch is opened first so that the last check can see whether the refused sugar closes
    // it.
    dough.once_gate = false;
    dough.AddSugar();
    EXPECT_EQ(dough.m_price, price + 1);
    EXPECT_EQ(SnakeController::m_cash, cash + 1);
    EXPECT_FALSE(dough.once_gate) << "a refused topping leaves the latch alone";
}

TEST_F(SnakeBodyTest, FryPaysOneOnEveryGateAndLowersTheDonut) {
    SnakeBody& donut = ChainDonut();
    donut.transform().SetPosition({1, 0.45f, 7});
    const int price = donut.m_price;
    const int cash = SnakeController::m_cash;
    donut.Fry();
    EXPECT_TRUE(donut.isFried);
    EXPECT_TRUE(donut.once_gate);
    EXPECT_EQ(LastEffect(), manager->s_fry);
    // Only the height changes, from 0.45 to 0.2, and it does so within the call: no frame has run
    // yet, although a tween has been started.
    EXPECT_EQ(donut.transform().position(), vec3(1, 0.2f, 7));
    EXPECT_EQ(donut.m_price, price + 1);
    EXPECT_EQ(SnakeController::m_cash, cash + 1);
    EXPECT_EQ(HapticsOf(HapticPattern::Warning), 1);
    EXPECT_TRUE(Tween::IsTweening(donut.transform()));
    // The latch is still closed from the first call and the donut is paid all the same. Fry itself
    // does not test the latch, so holding back a repeat is up to the caller.
    donut.Fry();
    EXPECT_EQ(donut.m_price, price + 2);
    EXPECT_EQ(SnakeController::m_cash, cash + 2);
}

TEST_F(SnakeBodyTest, PlatePaysOnEveryPassAndLeavesTheLatchAlone) {
    SnakeBody& donut = ChainDonut();
    const int price = donut.m_price;
    const int cash = SnakeController::m_cash;
    donut.AddPlate();
    // Two calls in a row with nothing reset between them: the plate is already recorded at the
    // second one, which still pays.
    donut.AddPlate();
    EXPECT_TRUE(donut.donutLayer->hasPlate);
    EXPECT_TRUE(Shows(donut, kPlate));
    EXPECT_FALSE(donut.once_gate);
    EXPECT_EQ(donut.m_price, price + 2);
    EXPECT_EQ(SnakeController::m_cash, cash + 2);
}

TEST_F(SnakeBodyTest, ChangeShapePaysOneAndLatches) {
    SnakeBody& donut = ChainDonut();
    const int price = donut.m_price;
    const int cash = SnakeController::m_cash;
    // A shape change pays a flat 1 to price and cash and gives the same Warning haptic as frying,
    // where juice and cream give RigidImpact.
    donut.ChangeShape(1);
    EXPECT_TRUE(donut.once_gate);
    EXPECT_EQ(donut.m_price, price + 1);
    EXPECT_EQ(SnakeController::m_cash, cash + 1);
    EXPECT_EQ(HapticsOf(HapticPattern::Warning), 1);
}

TEST_F(SnakeBodyTest, ADecorationOfADonutOutsideTheChainStillPays) {
    // MakeDonut is used instead of ChainDonut and the attached flag is set by hand, giving a donut
    // that claims to be attached while the chain does not hold it. Each of the two decorations
    // must still pay its 1.
    SnakeBody& donut = MakeDonut();
    donut.is_attached = true;  // handed over or swapped: no longer listed in the chain
    const int cash = SnakeController::m_cash;
    donut.Fry();
    donut.ChangeShape(2);
    EXPECT_EQ(SnakeController::m_cash, cash + 2);
    EXPECT_TRUE(donut.isFried);
}

TEST_F(SnakeBodyTest, ResetScaleAndDestroyPartActOnTheTarget) {
    SnakeBody& donut = MakeDonut();
    GameObject& target = world.CreateGameObject("Piece");
    // Three different factors make sure that every axis is reset, and on the object passed in, not
    // on the donut that runs the call.
    target.transform().SetLocalScale({3, 2, 1});
    donut.ResetScale(target);
    EXPECT_EQ(target.transform().localScale(), vec3(1));

    // The Ref turns false once its object is destroyed, so it can be tested where a plain
    // reference would dangle. The piece must outlive 0.9 seconds and be gone by 1.1.
    Ref<GameObject> ref(target);
    donut.StartCoroutine(donut.DestroyPart(ref));
    world.Step(0.9f);
    EXPECT_TRUE(ref);
    world.Step(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace decoration_test
