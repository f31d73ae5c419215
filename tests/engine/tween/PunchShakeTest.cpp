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

TEST_F(PunchShakeTest, APunchIsASmoothDecayingWobbleAsSampledAt60Fps) {
    // A wave faster than the frame rate can show appears as the object jumping between sizes
    // every few frames instead of wobbling.
    struct Case {
        int vibrato;
        float elasticity;
        float duration;
        int halfSwings;
    };
    const Case cases[] = {
        {10, 1, 0.5f, 5},    // the chain's wave and the cash label
        {10, 0.5f, 2, 20},   // the completion text
        {10, 1, 0.4f, 4},    // a new donut
        {4, 0, 1, 4},        // no way back past rest
        {7, 1, 0.4f, 3},     // rounded to whole half-swings
        {30, 1, 0.5f, 5},    // faster than a 60 fps frame can show is held back
        {0, 1, 0.5f, 1},     // still one swing out
    };
    constexpr float kSixtieth = 1.0f / 60;
    const vec3 rest{0.3f, 1.7f, -2.9f};
    const float punch = 0.7f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vibrato " << c.vibrato << ", elasticity " << c.elasticity
                                        << ", " << c.duration << " s");
        Transform& t = Make();
        t.SetLocalScale(rest);
        Tween::PunchScale(t, vec3(punch), c.duration, c.vibrato, c.elasticity);
        std::vector<float> trace;
        for (int i = 0; i < int(c.duration * 60 + 0.5f); ++i) {
            world.Frame(kSixtieth);
            trace.push_back(t.localScale().y - rest.y);
        }
        int swings = 0, side = 0;  // runs of samples off rest, on one side
        float highest = 0, lowest = 0, previous = 0, widestStep = 0, firstQuarter = 0, lastQuarter = 0;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            float d = trace[i];
            int sideNow = d > 0 ? 1 : d < 0 ? -1 : 0;
            if (sideNow != 0 && sideNow != side) ++swings;
            side = sideNow;
            highest = std::max(highest, d);
            lowest = std::min(lowest, d);
            widestStep = std::max(widestStep, std::abs(d - previous));
            if (i < trace.size() / 4) firstQuarter = std::max(firstQuarter, std::abs(d));
            if (i >= 3 * trace.size() / 4) lastQuarter = std::max(lastQuarter, std::abs(d));
            previous = d;
        }
        // With no elasticity the swings back stay at rest, so only the swings out show.
        EXPECT_EQ(swings, c.elasticity > 0 ? c.halfSwings : (c.halfSwings + 1) / 2);
        EXPECT_GE(highest, 0.95f * punch) << "the first swing reaches the punch";
        EXPECT_LE(highest, punch + 1e-6f);
        if (c.elasticity == 0 || c.halfSwings == 1) {
            EXPECT_EQ(lowest, 0) << "only a swing back passes rest";
        } else {
            EXPECT_LT(lowest, -0.4f * c.elasticity * punch);
            EXPECT_GE(lowest, -c.elasticity * punch - 1e-6f);
        }
        EXPECT_LE(widestStep, 0.55f * punch) << "one frame moves a fraction of the punch, never across it";
        if (c.halfSwings > 1) {
            EXPECT_LT(lastQuarter, 0.5f * firstQuarter) << "the swings die away";
        }
        world.Frame(kSixtieth);
        EXPECT_TRUE(BitIdentical(t.localScale(), rest));
    }
    EXPECT_EQ(ActiveTweens(), 0u);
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
