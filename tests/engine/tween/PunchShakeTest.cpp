#include <cstring>
#include <functional>
#include <vector>

#include "TweenFixture.h"

using namespace engine;

namespace {

// Punches and shakes are sampled finely: their swings are shorter than a quarter second.
class PunchShakeTest : public TweenFixture {
protected:
    static constexpr float kFine = 0.001f;

    // The channel's offset from `rest` after each fine frame, for `seconds`.
    std::vector<vec3> Trace(const std::function<vec3()>& read, vec3 rest, float seconds) {
        std::vector<vec3> out;
        for (int i = 0; i < int(seconds / kFine + 0.5f); ++i) {
            world.Frame(kFine);
            out.push_back(read() - rest);
        }
        return out;
    }
};

bool BitIdentical(vec3 a, vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool BitIdentical(quat a, quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(PunchShakeTest, APunchSwingsAboutAsFarAsThePunchAndReturnsBitForBit) {
    Transform& t = Make();
    const vec3 rest{0.3f, 1.7f, -2.9f};
    t.SetLocalScale(rest);
    t.SetLocalPosition(rest);
    Tween::PunchScale(t, {0.7f, 0.7f, 0.7f}, 0.5f);
    Tween::PunchPosition(t, {0, 2, 0}, 0.5f);
    std::vector<vec3> scale = Trace([&] { return t.localScale(); }, rest, 0.6f);
    float highest = 0, lowest = 0;
    for (vec3 d : scale) {
        highest = std::max(highest, d.x);
        lowest = std::min(lowest, d.x);
    }
    EXPECT_GT(highest, 0.9f * 0.7f);
    EXPECT_LE(highest, 0.7f);
    EXPECT_LT(lowest, -0.5f * 0.7f) << "full elasticity swings well back past rest";
    EXPECT_TRUE(BitIdentical(t.localScale(), rest));
    EXPECT_TRUE(BitIdentical(t.localPosition(), rest));
    EXPECT_EQ(ActiveTweens(), 0u);
}

TEST_F(PunchShakeTest, VibratoCountsTheSwingsAndElasticityLimitsTheWayBack) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    for (Case c : {Case{10, 1}, Case{4, 0.5f}, Case{7, 0}}) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << ", elasticity " << c.elasticity);
        Transform& t = Make();
        Tween::PunchPosition(t, {0, 1, 0}, 1, c.vibrato, c.elasticity);
        std::vector<vec3> trace = Trace([&] { return t.localPosition(); }, vec3(0), 1);
        int swingsOut = 0;
        float lowest = 0, previous = 0;  // at rest before the punch
        for (vec3 d : trace) {
            if (previous <= 0 && d.y > 0) ++swingsOut;
            lowest = std::min(lowest, d.y);
            previous = d.y;
        }
        EXPECT_EQ(swingsOut, c.vibrato);
        if (c.elasticity == 0) {
            EXPECT_EQ(lowest, 0) << "no elasticity never passes rest";
        } else {
            EXPECT_LT(lowest, -0.4f * c.elasticity);
        }
    }
}

TEST_F(PunchShakeTest, APunchRotationTurnsAboutTheObjectsOwnAxesAndRestores) {
    Transform& t = Make();
    t.SetLocalRotation(math::Euler(10, 20, 30));
    const quat rest = t.localRotation();
    Tween::PunchRotation(t, {0, 0, 60}, 1.8f);
    float widest = 0;
    for (int i = 0; i < 2000; ++i) {
        world.Frame(kFine);
        vec3 turn = math::EulerAngles(glm::inverse(rest) * t.localRotation());
        widest = std::max(widest, turn.z < 180 ? turn.z : 0.0f);
    }
    EXPECT_GT(widest, 54);
    EXPECT_LE(widest, 60.01f);
    EXPECT_TRUE(BitIdentical(t.localRotation(), rest));
}

TEST_F(PunchShakeTest, OverlappingPunchesStillEndAtRest) {
    // The cash label is punched on every score change, often before the last punch is over.
    Transform& label = Make("label");
    int completions = 0;
    for (int i = 0; i < 3; ++i) {
        Tween::PunchScale(label, {1, 1, 1}, 0.5f).OnComplete([&] { ++completions; });
        for (int f = 0; f < 73; ++f) world.Frame(kFine);
    }
    EXPECT_NE(label.localScale(), vec3(1));
    world.Step(0.5f);
    EXPECT_TRUE(BitIdentical(label.localScale(), vec3(1)));
    EXPECT_EQ(completions, 3);
}

TEST_F(PunchShakeTest, AShakeStaysWithinItsStrengthFadesAndEndsAtRest) {
    Transform& t = Make();
    const vec3 rest{1.1f, 0.4f, -3.3f}, strength{0.4f, 0.2f, 0};
    t.SetLocalScale(rest);
    Tween::ShakeScale(t, 1, strength);
    std::vector<vec3> trace = Trace([&] { return t.localScale(); }, rest, 1);
    float firstQuarter = 0, lastQuarter = 0;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        vec3 d = trace[i];
        EXPECT_LE(std::abs(d.x), strength.x + 1e-6f);
        EXPECT_LE(std::abs(d.y), strength.y + 1e-6f);
        EXPECT_EQ(d.z, 0);
        if (i < trace.size() / 4) firstQuarter = std::max(firstQuarter, glm::length(d));
        if (i >= 3 * trace.size() / 4) lastQuarter = std::max(lastQuarter, glm::length(d));
    }
    EXPECT_GT(firstQuarter, 0.1f);
    EXPECT_LT(lastQuarter, firstQuarter * 0.4f) << "with fadeOut the end is much calmer than the start";
    EXPECT_TRUE(BitIdentical(t.localScale(), rest));
}

// The positions and angles of a shaken object, frame by frame, in a fresh world of `seed`.
std::vector<vec3> ShakeRun(std::uint64_t seed) {
    World w(seed);
    Transform& t = w.CreateGameObject("plates").transform();
    Tween::ShakePosition(t, 0.2f, vec3(0, 0.4f, 0));
    Tween::ShakeRotation(t, 0.5f, 15);
    std::vector<vec3> trace;
    for (int i = 0; i < 40; ++i) {
        w.Frame(1.0f / 60);
        trace.push_back(t.localPosition());
        trace.push_back(t.localEulerAngles());
    }
    EXPECT_EQ(t.localPosition(), vec3(0));
    EXPECT_TRUE(BitIdentical(t.localRotation(), math::kIdentity));
    return trace;
}

TEST(ShakeReplayTest, AShakeReplaysFromTheWorldsSeed) {
    std::vector<vec3> first = ShakeRun(42);
    EXPECT_EQ(ShakeRun(42), first);
    EXPECT_NE(ShakeRun(43), first);
}

}  // namespace
