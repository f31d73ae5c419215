// The six decoration gates: which decoration each asks of the donut, and the effect each plays.

#include <cmath>
#include <memory>

#include "engine/graphics/Animator.h"
#include "engine/tween/Tween.h"
#include "game/decoration/TriggerCream.h"
#include "game/decoration/TriggerFry.h"
#include "game/decoration/TriggerJuice.h"
#include "game/decoration/TriggerPlate.h"
#include "game/decoration/TriggerShapeChange.h"
#include "game/decoration/TriggerToppings.h"
#include "tests/game/decoration/DonutFixture.h"

namespace decoration_test {
namespace {

using namespace Game;

// Most tests here call AddLayer directly, which leaves out collisions and the release of the
// latch. The last test moves a donut through a real collider to cover those.
class TriggerGatesTest : public DecorationTest {
protected:
    // The gate component is put on a new trigger volume each time, so one test can hold several
    // gates with different settings.
    template <class G>
    G& MakeGate(const std::string& tag = "Gate") {
        return Volume(tag, "Gate").AddComponent<G>();
    }

    // Whether the donut's record holds nothing at all.
    static bool Bare(const SnakeBody& donut) {
        // All eleven flags must be listed. A flag missing from this list would let a gate that
        // adds the wrong decoration pass unnoticed. Only the record is read, not the visuals.
        const DonutLayer& l = *donut.donutLayer;
        return !(l.hasBottomJuice || l.hasTopJuice || l.hasNuts || l.hasSugar || l.hasStrawberryCream ||
                 l.hasBunties || l.hasSprinkles || l.hasCherry || l.hasKivi || l.hasPine || l.hasPlate);
    }
};

// The two index defaults differ in effect: a juice gate left at 0 glazes nothing, since only 3 and
// 5 choose a face below, whereas a topping gate left at 1 adds bunties.
TEST_F(TriggerGatesTest, DefaultsAsCreated) {
    EXPECT_EQ(MakeGate<TriggerJuice>().childIndex, 0);
    EXPECT_EQ(MakeGate<TriggerJuice>().materialIndex, 0);
    EXPECT_EQ(MakeGate<TriggerShapeChange>().shapeIndex, 1);
    EXPECT_EQ(MakeGate<TriggerToppings>().childIndex, 1);
}

TEST_F(TriggerGatesTest, ToppingGatesAddTheToppingOfTheirIndex) {
    struct Case {
        int childIndex;
        bool DonutLayer::*flag;
        DonutChild visual;
    };
    // The indices 1 to 7 are the whole working range of a topping gate. They are set on the gates
    // as plain numbers, so reordering them changes what existing gates add.
    const Case cases[] = {
        {1, &DonutLayer::hasBunties, kBunties}, {2, &DonutLayer::hasNuts, kNuts},   {3, &DonutLayer::hasSugar, kSugar},
        {4, &DonutLayer::hasSprinkles, kSprinkles}, {5, &DonutLayer::hasCherry, kCherry}, {6, &DonutLayer::hasKivi, kKivi},
        {7, &DonutLayer::hasPine, kPine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.childIndex);
        SnakeBody& donut = ChainDonut();
        TriggerToppings& gate = MakeGate<TriggerToppings>();
        gate.childIndex = c.childIndex;
        gate.AddLayer(donut.gameObject());
        EXPECT_TRUE((*donut.donutLayer).*c.flag);
        EXPECT_TRUE(Shows(donut, c.visual));
        (*donut.donutLayer).*c.flag = false;
        EXPECT_TRUE(Bare(donut)) << "no other topping";
    }
}

TEST_F(TriggerGatesTest, JuiceGatesGlazeTheFaceOfTheirIndexInTheirMaterial) {
    SnakeBody& donut = ChainDonut();
    TriggerJuice& bottom = MakeGate<TriggerJuice>();
    // Index 3 selects the bottom face and 5 the top. Each gate gets a different material index, so
    // a mix-up of face or material shows in the mesh checks.
    bottom.childIndex = 3;
    bottom.materialIndex = 2;
    bottom.AddLayer(donut.gameObject());
    EXPECT_TRUE(donut.donutLayer->hasBottomJuice);
    EXPECT_FALSE(donut.donutLayer->hasTopJuice);
    EXPECT_EQ(donut.m_bottom_mesh->sharedMaterial(), Juice(2));

    TriggerJuice& top = MakeGate<TriggerJuice>();
    top.childIndex = 5;
    top.materialIndex = 1;
    // The first gate closed the latch and no collider exit opens it in this test, so it is opened
    // by hand before the second gate.
    donut.once_gate = false;
    top.AddLayer(donut.gameObject());
    EXPECT_TRUE(donut.donutLayer->hasTopJuice);
    EXPECT_EQ(donut.m_top_mesh->sharedMaterial(), Juice(1));
}

TEST_F(TriggerGatesTest, GatesWithAnIndexOutOfRangeLeaveTheDonutAndItsLatchUntouched) {
    // The values 4 and 6 lie right beside the working 3 and 5, so a range test in place of an
    // exact match would be caught. Zero is also the default of a new gate.
    for (int index : {0, 1, 4, 6, -3}) {
        SCOPED_TRACE(index);
        SnakeBody& donut = ChainDonut();
        const int price = donut.m_price;
        TriggerJuice& juice = MakeGate<TriggerJuice>();
        juice.childIndex = index;
        juice.AddLayer(donut.gameObject());
        EXPECT_TRUE(Bare(donut));
        EXPECT_FALSE(donut.once_gate);
        EXPECT_EQ(donut.m_price, price);
    }
    // Zero and 8 are the nearest values outside 1 to 7, while -1 and 42 cover numbers further off.
    for (int index : {0, 8, -1, 42}) {
        SCOPED_TRACE(index);
        SnakeBody& donut = ChainDonut();
        const int price = donut.m_price;
        TriggerToppings& topping = MakeGate<TriggerToppings>();
        topping.childIndex = index;
        topping.AddLayer(donut.gameObject());
        EXPECT_TRUE(Bare(donut));
        // An open latch means that a gate with a bad index does not use up the donut's pass.
        EXPECT_FALSE(donut.once_gate);
        EXPECT_EQ(donut.m_price, price);
    }
}

TEST_F(TriggerGatesTest, TheCreamGateCreamsTheDonut) {
    SnakeBody& donut = ChainDonut();
    MakeGate<TriggerCream>().AddLayer(donut.gameObject());
    EXPECT_TRUE(donut.donutLayer->hasStrawberryCream);
    EXPECT_TRUE(Shows(donut, kCream));
}

TEST_F(TriggerGatesTest, TheFryGateFriesAndBurstsItsParticlesFast) {
    SnakeBody& donut = ChainDonut();
    TriggerFry& gate = MakeGate<TriggerFry>();
    ParticleSystem& splash = world.CreateGameObject("Oil").AddComponent<ParticleSystem>();
    // The limit is raised well above the expected burst of 500, so that the count is not cut short
    // by the particle system itself.
    splash.main.maxParticles = 1000;
    gate.shapeParticle = &splash;
    gate.AddLayer(donut.gameObject());
    EXPECT_TRUE(donut.isFried);
    EXPECT_EQ(splash.main.simulationSpeed, 3.0f);
    // The particles are counted with no frame run after the gate call, so the burst has to be
    // emitted at once and not over time.
    EXPECT_EQ(splash.particleCount(), 500);
}

TEST_F(TriggerGatesTest, APlateGateShakesAndFiresPlateOncePerDonutAndEachPays) {
    // A small controller stands in for the plate animation: the trigger leads from Idle to Serve,
    // and Serve returns by itself when its 0.5 seconds are over.
    auto controller = std::make_shared<AnimatorController>("Plates");
    controller->AddTrigger("Plate");
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Serve", 0.5f);
    controller->AddTransition("Idle", "Serve").If("Plate");
    controller->AddTransition("Serve", "Idle").ExitTime(1.0f);
    GameObject& plates = world.CreateGameObject("Plates");
    Animator& animator = plates.AddComponent<Animator>(controller);
    TriggerPlate& gate = MakeGate<TriggerPlate>();
    gate.Plates = &plates;
    gate.plateAnim = &animator;
    world.Frame(world.frameTime);

    SnakeBody& first = ChainDonut();
    SnakeBody& second = ChainDonut();
    second.AddPlate();  // one that already has a plate
    // The totals are read after the second donut got its first plate, so that payment is left out
    // of the sums below.
    const int cash = SnakeController::m_cash;
    const int firstPrice = first.m_price, secondPrice = second.m_price;
    int serves = 0;
    for (SnakeBody* donut : {&first, &second}) {
        gate.AddLayer(donut->gameObject());
        EXPECT_TRUE(Tween::IsTweening(plates.transform()));
        world.Frame(world.frameTime);
        // The bool adds 0 or 1, so serves ends at 2 only if the animation started for both donuts,
        // including the one that already had a plate.
        serves += animator.IsInState("Serve");
        // Stepping 0.6 seconds outlasts the 0.5 second Serve state. If the trigger had been set
        // twice, Idle would have led straight back into Serve and the next check would fail.
        world.Step(0.6f);
        EXPECT_TRUE(animator.IsInState("Idle")) << "the trigger was consumed once";
    }
    EXPECT_EQ(serves, 2);
    EXPECT_EQ(first.m_price, firstPrice + 1);
    EXPECT_EQ(second.m_price, secondPrice + 1);
    EXPECT_EQ(SnakeController::m_cash, cash + 2);
    EXPECT_TRUE(first.donutLayer->hasPlate && Shows(first, kPlate));
    EXPECT_EQ(plates.transform().position(), vec3(0)) << "the shake returns the plates to rest";
}

TEST_F(TriggerGatesTest, AShapeGateMovesItsParticlesToEachDonutInTurn) {
    TriggerShapeChange& gate = MakeGate<TriggerShapeChange>("Gate_Star");
    ParticleSystem& puff = world.CreateGameObject("Puff").AddComponent<ParticleSystem>();
    gate.shapeParticle = &puff;
    // One particle system serves every donut. The second position proves that it is moved on each
    // call and not just placed for the first donut.
    for (float z : {4.0f, 7.2f}) {
        SnakeBody& donut = ChainDonut();
        donut.transform().SetPosition({0.5f, 0.45f, z});
        gate.AddLayer(donut.gameObject());
        EXPECT_EQ(puff.transform().position(), vec3(0.5f, 0.45f, z));
        EXPECT_TRUE(puff.isPlaying());
        EXPECT_TRUE(donut.once_gate);
    }
}

TEST_F(TriggerGatesTest, ADonutDrivenThroughAGateIsDecoratedOnceAndReleasedOnTheWayOut) {
    SnakeBody& donut = ChainDonut();
    donut.transform().SetPosition({0, 0.45f, -10});
    GameObject& gateObj = world.CreateGameObject("ToppingGate");
    gateObj.SetTag("Gate");
    gateObj.transform().SetPosition({0, 0, 0});
    // The box is 1 deep along z, from -0.5 to 0.5, and the donut moves 0.25 per frame, so it
    // cannot jump over the gate between two frames.
    gateObj.AddComponent<BoxCollider>(vec3(4, 4, 1), vec3(0), true);
    gateObj.AddComponent<TriggerToppings>().childIndex = 5;
    const int cash = SnakeController::m_cash;

    bool latchedInside = false;
    for (float z = -10; z <= 10; z += 0.25f) {
        // Only z is driven, and the current height is written back. A height changed by the gate
        // would therefore survive to the last check, which expects the starting 0.45.
        donut.transform().SetPosition({0, donut.transform().position().y, z});
        world.Frame(0.02f);
        // Steps of 0.25 land exactly on 0, the one position within 0.2 of the centre, so the latch
        // is sampled once, in the middle of the gate.
        if (std::abs(z) < 0.2f) latchedInside = donut.once_gate;
    }
    EXPECT_TRUE(latchedInside);
    EXPECT_TRUE(donut.donutLayer->hasCherry);
    // The donut spends several frames inside the box, yet only the cherry's bonus of 2 arrives.
    // The latch must then be open again, or the next gate would find it closed.
    EXPECT_EQ(SnakeController::m_cash, cash + 2) << "one pass, one payment";
    EXPECT_FALSE(donut.once_gate);
    EXPECT_FLOAT_EQ(donut.transform().position().y, 0.45f);
}

}  // namespace
}  // namespace decoration_test
