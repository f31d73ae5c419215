/*
 * Runs particle systems through emission, bursts, lifetimes, playback control, shapes and seeding,
 * mostly by counting the particles left after a known stretch of time. MakeSystem turns off the
 * steady rate and makes particles outlive the tests, so each test switches on just what it
 * measures. Time passes through the world's Step and Frame, or through Simulate on the system
 * itself. Systems start out playing, so tests that want nothing but their own Emit calls stop them
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/ParticleSystem.h"

using namespace engine;

namespace {

// A system with long-lived particles, so counts show what was emitted.
ParticleSystem& MakeSystem(World& world, const std::string& name = "Splash") {
    // The world owns the system; the reference is good until its object is destroyed. A test that
    // needs particles to die must shorten the lifetime itself.
    auto& ps = world.CreateGameObject(name).AddComponent<ParticleSystem>();
    ps.main.startLifetime = 100;
    ps.emission.rateOverTime = 0;
    return ps;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // A fixed seed gives the random lifetimes, places and directions the same values on every run.
    World world{7};
};

TEST_F(ParticleSystemTest, EmitsAtItsRateOverTime) {
    ParticleSystem& ps = MakeSystem(world);
    ps.emission.rateOverTime = 20;
    world.Step(0.5f);
    EXPECT_EQ(ps.particleCount(), 10);
    world.Step(0.5f);
    EXPECT_EQ(ps.particleCount(), 20);

    // Scaled time stands still at a timeScale of 0, so a whole second adds nothing. With
    // useUnscaledTime the next half second adds 20 * 0.5 = 10 although the scale is still 0.
    world.time().timeScale = 0;
    world.Step(1.0f);
    EXPECT_EQ(ps.particleCount(), 20) << "particles run on scaled time";
    ps.main.useUnscaledTime = true;
    world.Step(0.5f);
    EXPECT_EQ(ps.particleCount(), 30);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirTimes) {
    ParticleSystem& ps = MakeSystem(world);
    ps.main.duration = 1;
    // The fields are time, count, cycles and interval: the second burst sends out 3 particles at
    // 0.5 and 3 more 0.2 later.
    ps.emission.bursts = {{0.0f, 5, 1, 0.01f}, {0.5f, 3, 2, 0.2f}};
    struct Checkpoint {
        float until;
        int count;
    };
    // 5 at the start; 3 at 0.5 and 0.7; then the next cycle's 5 at 1.0.
    float elapsed = 0;
    // `until` is measured from the start, so each step covers the difference to the previous
    // checkpoint. The checkpoints keep at least 0.05 s away from any burst, so rounding in the
    // frame times cannot decide a count.
    for (Checkpoint c :
         {Checkpoint{0.1f, 5}, {0.55f, 8}, {0.75f, 11}, {0.95f, 11}, {1.05f, 16}, {1.6f, 19}}) {
        world.Step(c.until - elapsed);
        elapsed = c.until;
        EXPECT_EQ(ps.particleCount(), c.count) << "at " << c.until << " s";
    }
}

TEST_F(ParticleSystemTest, LongStepFiresEveryBurstItJumpsOver) {
    ParticleSystem& ps = MakeSystem(world);
    ps.main.duration = 1;
    ps.emission.bursts = {{0.0f, 5, 1, 0.01f}, {0.5f, 1, 1, 0.01f}};
    // This first frame fires the burst at time 0 on its own, so the long step below starts after
    // it and must not count it again.
    world.Frame(0.01f);
    ASSERT_EQ(ps.particleCount(), 5);
    ps.Simulate(2.5f);  // passes 0.5, 1.0, 1.5, 2.0 and 2.5
    // The total is 18: the 5 already there, three single bursts at the half seconds and two bursts
    // of 5 at the loop's wraps.
    EXPECT_EQ(ps.particleCount(), 5 + 1 + 5 + 1 + 5 + 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = MakeSystem(world);
    ps.Stop();
    ps.main.startLifetime = ParticleSystem::Range(0.5f, 1.0f);
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 10) << "Emit works on a system that is not playing";
    // 0.45 s is less than the shortest lifetime, so none may have died yet. With the later 0.6 s
    // the age reaches 1.05, past the longest lifetime of 1.0.
    world.Step(0.45f);
    EXPECT_EQ(ps.particleCount(), 10);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    world.Step(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsEmittingThenStopsPlayingWhenEmpty) {
    ParticleSystem& ps = MakeSystem(world);
    ps.main.loop = false;
    ps.main.duration = 1;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 10;
    // Emission ends at 1.0, but a particle sent out just before that lives until about 1.5. At 1.2
    // some are therefore left, and at 1.6 none are.
    world.Step(1.2f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "its last particles are still alive";
    EXPECT_GT(ps.particleCount(), 0);
    world.Step(0.4f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());

    ps.Play();
    // Half a second at 10 a second gives 5, which shows that the clock went back to the start; had
    // it stayed past the duration, nothing would be emitted.
    world.Step(0.5f);
    EXPECT_EQ(ps.particleCount(), 5) << "Play starts it over";
}

TEST_F(ParticleSystemTest, StopPauseAndClear) {
    ParticleSystem& ps = MakeSystem(world);
    ps.main.startSpeed = 1;
    ps.emission.rateOverTime = 10;
    world.Step(1.0f);
    ASSERT_EQ(ps.particleCount(), 10);

    ps.Pause();
    // A copy rather than a reference, because the positions are compared after the system has run
    // on.
    std::vector<Particle> frozen = ps.particles();
    world.Step(1.0f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 10);
    EXPECT_EQ(ps.particles()[0].position, frozen[0].position) << "paused particles stand still";

    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    // No frame passes between Play and Stop, so the count stays at 10 while the particles start
    // moving again.
    ps.Stop();
    world.Step(1.0f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 10) << "stopping ends emission, not the particles";
    EXPECT_NE(ps.particles()[0].position, frozen[0].position) << "they go on moving";

    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionStopsAtMaxParticles) {
    ParticleSystem& ps = MakeSystem(world);
    ps.main.maxParticles = 100;
    // The request is cut to the room left under the limit, not refused as a whole.
    ps.Emit(500);
    EXPECT_EQ(ps.particleCount(), 100);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem& parent = MakeSystem(world, "Cannon");
    auto& child = world.CreateGameObject("Sparks", &parent.transform()).AddComponent<ParticleSystem>();
    // Play and Stop include children unless told otherwise, so the child is stopped here without
    // being named.
    parent.Stop();
    ASSERT_FALSE(child.isPlaying());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Stop(false);
    EXPECT_TRUE(child.isPlaying()) << "without children only the system itself stops";
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingRestarts) {
    ParticleSystem& ps = MakeSystem(world);
    ps.emission.rateOverTime = 10;
    world.Step(1.0f);
    // Deactivating both empties the system and stops it. Coming back starts it playing from time
    // 0, not from the second it had reached.
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    world.Step(1.0f);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FLOAT_EQ(ps.time(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem& ps = MakeSystem(world);
    ps.Stop();
    ps.main.gravityModifier = 1;
    ps.main.startSpeed = 0;
    ps.Emit(1);
    world.Step(1.0f);
    EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f, 1e-3f);
    // An exact fall over one second is 9.81 / 2 = 4.905; the looser bound leaves room for the
    // error of moving in frame-sized steps.
    EXPECT_LT(ps.particles()[0].position.y, -4.5f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldOnesStayBehind) {
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        ParticleSystem& ps = MakeSystem(world);
        ps.main.simulationSpace = space;
        ps.main.startSpeed = 0;
        // With the shape off, the particle starts exactly at the object's position, so the exact
        // comparison below holds.
        ps.shape.enabled = false;
        ps.transform().SetPosition({5, 0, 0});
        ps.Emit(1);
        ps.transform().SetPosition({8, 0, 0});
        // Particle positions are stored in the simulation space, and this matrix takes them to the
        // world. A local particle follows the object from 5 to 8, while a world one stays at 5.
        vec3 worldPos = vec3(ps.particleToWorldMatrix() * glm::vec4(ps.particles()[0].position, 1));
        EXPECT_EQ(worldPos, space == ParticleSystem::SimulationSpace::Local ? vec3(8, 0, 0) : vec3(5, 0, 0));
        world.Destroy(ps.gameObject());
        world.Frame(world.frameTime);
    }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
    ParticleSystem& ps = MakeSystem(world);
    ps.Stop();
    // The speed must not be zero, since the direction is read by normalizing the velocity.
    ps.main.startSpeed = 1;
    ps.shape.radius = 2;
    ps.shape.angle = 30;
    ps.shape.boxSize = {2, 4, 6};
    using Shape = ParticleSystem::ShapeType;
    for (Shape s : {Shape::Sphere, Shape::Hemisphere, Shape::Cone, Shape::Box}) {
        // Removes the previous shape's particles, which would fail the checks for the next one.
        ps.Clear();
        ps.shape.shapeType = s;
        ps.Emit(200);
        for (const Particle& p : ps.particles()) {
            vec3 dir = glm::normalize(p.velocity);
            switch (s) {
                case Shape::Sphere:
                    ASSERT_LE(glm::length(p.position), 2.0001f);
                    ASSERT_NEAR(glm::dot(dir, glm::normalize(p.position)), 1, 1e-4f) << "outwards";
                    break;
                case Shape::Hemisphere: ASSERT_GE(p.position.z, 0); break;
                case Shape::Cone:
                    ASSERT_NEAR(p.position.z, 0, 1e-6f);
                    ASSERT_LE(glm::length(p.position), 2.0001f);
                    ASSERT_GE(dir.z, std::cos(glm::radians(30.0f)) - 1e-4f) << "within the cone's angle";
                    break;
                case Shape::Box:
                    // boxSize holds full side lengths, so {2, 4, 6} allows 1, 2 and 3 either way
                    // from the centre.
                    ASSERT_LE(std::abs(p.position.x), 1.0001f);
                    ASSERT_LE(std::abs(p.position.y), 2.0001f);
                    ASSERT_LE(std::abs(p.position.z), 3.0001f);
                    ASSERT_EQ(dir, vec3(0, 0, 1));
                    break;
            }
        }
    }
}

TEST_F(ParticleSystemTest, StartValuesAndLifetimeModulesShapeEachParticle) {
    ParticleSystem& ps = MakeSystem(world);
    ps.Stop();
    ps.main.startLifetime = 2;
    ps.main.startSize = 0.5f;
    ps.main.startColor = Color{1, 0.5f, 0, 1};
    // The fields are enabled, start and end, and the module scales the start value. Halfway
    // through a life of 2 s the factor is 0.5, so the size is 0.5 * 0.5 = 0.25. Colour works the
    // same way: alpha fades to 0.5, while green keeps its 0.5 * 1.
    ps.sizeOverLifetime = {true, 1.0f, 0.0f};
    ps.colorOverLifetime = {true, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}};
    ps.Emit(1);
    EXPECT_FLOAT_EQ(ps.particles()[0].size, 0.5f);
    world.Step(1.0f);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.normalizedAge(), 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 0.25f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
}

TEST_F(ParticleSystemTest, SimulationSpeedRunsTheWholeSystemFaster) {
    ParticleSystem& ps = MakeSystem(world);
    ps.emission.rateOverTime = 10;
    ps.main.simulationSpeed = 3;
    world.Step(1.0f);
    // One second at three times the speed is three seconds of emission: 10 * 3 = 30.
    EXPECT_EQ(ps.particleCount(), 30);
}

// Positions of every particle after a second of a splash, in a fresh world with `seed`.
std::vector<vec3> SplashWithSeed(std::uint64_t seed) {
    World world(seed);
    ParticleSystem& ps = MakeSystem(world);
    ps.emission.rateOverTime = 50;
    ps.main.startSpeed = ParticleSystem::Range(1, 4);
    ps.shape.shapeType = ParticleSystem::ShapeType::Sphere;
    world.Step(1.0f);
    std::vector<vec3> out;
    for (const Particle& p : ps.particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleSystemSeedTest, SameSeedSameParticlesAndEffectsLeaveTheGameRandomAlone) {
    EXPECT_EQ(SplashWithSeed(11), SplashWithSeed(11));
    EXPECT_NE(SplashWithSeed(11), SplashWithSeed(12));

    // Both worlds use seed 5, and one of them emits 100 particles before the game's first draw. If
    // effects drew from world.random(), that draw would differ, and adding an effect would change
    // how the game plays out.
    float withEffects, without;
    {
        World world(5);
        MakeSystem(world).emission.rateOverTime = 100;
        world.Step(1.0f);
        withEffects = world.random().value();
    }
    {
        World world(5);
        without = world.random().value();
    }
    EXPECT_EQ(withEffects, without);
}

}  // namespace
