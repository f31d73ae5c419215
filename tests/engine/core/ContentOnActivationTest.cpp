// Content built the first time its holder is switched on runs exactly as the same content built
// with the holder: the same wakes, starts and passes in the same order, and queries that take the
// first match in creation order find the same object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by the recorders and the switcher. Play empties it at the start of a run and copies it
// out at the end, so the two runs that one test compares do not mix.
std::vector<std::string> g_hookLog;

class HookRecorder : public Component {
public:
    explicit HookRecorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { g_hookLog.push_back(id_ + ".Awake"); }
    void OnEnable() override { g_hookLog.push_back(id_ + ".OnEnable"); }
    void Start() override { g_hookLog.push_back(id_ + ".Start"); }
    void Update() override { g_hookLog.push_back(id_ + ".Update"); }
    void FixedUpdate() override { g_hookLog.push_back(id_ + ".FixedUpdate"); }
    void LateUpdate() override { g_hookLog.push_back(id_ + ".LateUpdate"); }

private:
    std::string id_;
};

// The moments differ in what the world is doing when the holder goes on: the start pass, the
// update pass, or nothing at all because no frame is running.
enum class SwitchedOn { InStart, InUpdate, BetweenFrames };

// Switches the holder on from one of its own hooks, as a game controller picks a level.
class Switcher : public Component {
public:
    Switcher(GameObject& holder, SwitchedOn when) : holder_(&holder), when_(when) {}
    void Start() override {
        g_hookLog.push_back("switcher.Start");
        if (when_ == SwitchedOn::InStart) holder_->SetActive(true);
    }
    void Update() override {
        g_hookLog.push_back("switcher.Update");
        // Update comes every frame, so the activeSelf check keeps this to a single switch; after
        // the first one the holder is on and the branch is skipped.
        if (when_ == SwitchedOn::InUpdate && !holder_->activeSelf()) holder_->SetActive(true);
    }

private:
    GameObject* holder_;
    SwitchedOn when_;
};

// Made in an order other than depth first, so a wake in creation order would show.
void BuildContent(GameObject& holder) {
    World& world = holder.world();
    GameObject& a = world.CreateGameObject("a", &holder.transform());
    a.AddComponent<HookRecorder>("a");
    GameObject& b = world.CreateGameObject("shared", &holder.transform());
    b.AddComponent<HookRecorder>("b");
    // The child of a is made after its sibling b, so creation order is a, b, a1, off while depth
    // first order is a, a1, b, off.
    world.CreateGameObject("a1", &a.transform()).AddComponent<HookRecorder>("a1");
    GameObject& off = world.CreateGameObject("off", &holder.transform());
    // Switched off before it gets its recorder and never switched on, so this part stays inactive
    // even when the holder goes on.
    off.SetActive(false);
    off.AddComponent<HookRecorder>("off");
}

// What one run leaves behind for comparison; the world itself is gone by the time the test looks
// at it.
struct Played {
    std::vector<std::string> log;
    std::string firstShared;  // whose object World::Find("shared") gave once the content was on
};

// Plays the same four frames in a new world with either way of making the content. Everything but
// the onActivation branch is common to both, so a difference between two results comes from when
// the content was built.
Played Play(bool onActivation, SwitchedOn when) {
    g_hookLog.clear();
    World world;
    // With a frame as long as a physics step, each frame holds one FixedUpdate pass and the fixed
    // hooks take a predictable place in the log.
    world.frameTime = 0.02f;
    world.BeginBuild();
    world.CreateGameObject("before").AddComponent<HookRecorder>("before");
    GameObject& holder = world.CreateGameObject("holder");
    // The holder goes off before it has any content, whichever way that content is made.
    holder.SetActive(false);
    if (onActivation)
        holder.BuildOnFirstActivation(Template("content", BuildContent));
    else
        BuildContent(holder);
    // A second object named "shared", made after the holder. Once the holder is on, Find has two
    // candidates, and which one it returns shows where the content stands in creation order.
    GameObject& after = world.CreateGameObject("shared");
    after.AddComponent<HookRecorder>("after");
    after.AddComponent<Switcher>(holder, when);
    world.EndBuild();

    Played run;
    for (int frame = 0; frame < 4; ++frame) {
        // Frames 0 and 1 pass with the holder off, frames 2 and 3 with it on.
        if (when == SwitchedOn::BetweenFrames && frame == 2) holder.SetActive(true);
        // Marks the frame boundaries, so a hook that slips into a neighbouring frame changes the
        // log even if the order of the hooks stays the same.
        g_hookLog.push_back("frame");
        world.Frame(0.02f);
    }
    GameObject* shared = world.Find("shared");
    // Both candidates have the same name, so the parent tells them apart: the content's hangs
    // under the holder, the other is a root. Finding nothing also gives "after", which the test's
    // last check rejects.
    run.firstShared = shared && shared->transform().parent() ? "content" : "after";
    run.log = g_hookLog;
    return run;
}

class ContentOnActivation : public ::testing::TestWithParam<SwitchedOn> {};

TEST_P(ContentOnActivation, RunsAsTheSameContentBuiltWithItsHolder) {
    const Played built = Play(false, GetParam());
    const Played deferred = Play(true, GetParam());
    EXPECT_EQ(deferred.log, built.log);
    EXPECT_EQ(deferred.firstShared, built.firstShared);
    // The check above would also pass if both runs gave "after", so the expected answer is pinned
    // here for the run that built everything up front.
    EXPECT_EQ(built.firstShared, "content") << "made with the holder, it comes before what was made later";
}

INSTANTIATE_TEST_SUITE_P(WhenSwitchedOn, ContentOnActivation,
                         ::testing::Values(SwitchedOn::InStart, SwitchedOn::InUpdate, SwitchedOn::BetweenFrames),
                         [](const auto& info) {
                             switch (info.param) {
                                 case SwitchedOn::InStart: return std::string("InStart");
                                 case SwitchedOn::InUpdate: return std::string("InUpdate");
                                 case SwitchedOn::BetweenFrames: return std::string("BetweenFrames");
                             }
                             return std::string();
                         });

// The holder's own switch is on throughout and only its parent's changes, so this shows that the
// build waits for the holder to be active in the hierarchy.
TEST(ContentOnActivationBuild, WaitsForTheFirstSwitchOnAndHappensOnce) {
    World world;
    int builds = 0;
    GameObject& parent = world.CreateGameObject("parent");
    parent.SetActive(false);
    GameObject& holder = world.CreateGameObject("holder", &parent.transform());
    holder.BuildOnFirstActivation(Template("content", [&builds](GameObject& h) {
        ++builds;
        h.world().CreateGameObject("child", &h.transform());
    }));
    world.Frame(0.02f);
    EXPECT_EQ(builds, 0) << "active itself, but its parent is off";
    EXPECT_EQ(holder.transform().childCount(), 0);

    parent.SetActive(true);
    // No frame has run since the switch: the build is finished, and the child active, by the time
    // SetActive returns.
    EXPECT_EQ(builds, 1);
    ASSERT_EQ(holder.transform().childCount(), 1);
    EXPECT_TRUE(holder.transform().GetChild(0).gameObject().activeInHierarchy());
    // A second round of off and on must leave the first content in place; building again would
    // give 2 builds and 2 children.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(holder.transform().childCount(), 1);
}

}  // namespace
