/*
 * Drives small worlds through frames and compares the hook calls that recording components append
 * to one global log with the expected order. Tests make objects, act on them through the world,
 * run a frame with Frame or a span of time with Step, and then read the log, the queries and the
 * Ref handles. The fixture empties the log before each of its tests, and many tests clear it again
 * so that hooks run during preparation do not count. Waking happens inside the call that makes or
 * shows an object, while Start and removal wait for a frame, so where a test clears the log or
 * runs a frame matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Writes each hook it receives as "id.Hook", so one log can hold several components and still show
// whose hook ran when.
class Recorder : public Component {
public:
    explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
    void Awake() override { g_log.push_back(id_ + ".Awake"); }
    void OnEnable() override { g_log.push_back(id_ + ".OnEnable"); }
    void Start() override { g_log.push_back(id_ + ".Start"); }
    void Update() override { g_log.push_back(id_ + ".Update"); }
    void FixedUpdate() override { g_log.push_back(id_ + ".FixedUpdate"); }
    void LateUpdate() override { g_log.push_back(id_ + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id_ + ".OnDestroy"); }

private:
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log is global and outlives each test's world, so entries from an earlier test would
    // otherwise lead the next one's.
    void SetUp() override { g_log.clear(); }
    World world;
};

TEST_F(LifecycleTest, HooksRunInEngineOrderThroughAFrame) {
    world.frameTime = 0.02f;  // exactly one physics step per frame
    world.CreateGameObject("a").AddComponent<Recorder>();
    // The object is active when the component is added, so these two hooks have run before
    // AddComponent returns; Start waits for the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_log.clear();
    world.Frame(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateWakesTheWholeTreeBeforeReturning) {
    Template t("Tree", [](GameObject& root) {
        root.AddComponent<Recorder>("root");
        auto& child = root.world().CreateGameObject("child", &root.transform());
        child.AddComponent<Recorder>("child");
        auto& hidden = root.world().CreateGameObject("hidden", &root.transform());
        // Off before the recorder is added, so the waking that follows the build passes this child
        // by, and its Awake is still owed when it is first shown.
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>("hidden");
        EXPECT_TRUE(g_log.empty()) << "nothing wakes while the tree is being built";
    });
    GameObject& obj = world.Instantiate(t, vec3(1, 2, 3));
    // Each object gets both hooks before its child gets the first, so a child can count on its
    // parent being enabled already.
    EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(obj.name(), "Tree");
    EXPECT_EQ(obj.transform().position(), vec3(1, 2, 3));
    EXPECT_EQ(obj.transform().GetChild(1).name(), "hidden");

    g_log.clear();
    // The late wake runs inside SetActive, with no frame needed, and Awake still comes before
    // OnEnable.
    obj.transform().GetChild(1).gameObject().SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject& obj = world.CreateGameObject("doomed");
    auto& rec = obj.AddComponent<Recorder>();
    auto& child = world.CreateGameObject("child", &obj.transform());
    // Handles to the object, to its child and to its component, because destroying the object must
    // take all three with it.
    Ref<GameObject> ref(obj), childRef(child);
    Ref<Recorder> recRef(rec);
    // One full frame first, so the recorder has started and what is logged afterwards belongs to
    // the destruction.
    world.Frame(0.02f);
    g_log.clear();

    world.Destroy(obj);
    EXPECT_TRUE(ref) << "still present until the end of the frame";
    EXPECT_EQ(world.Find("doomed"), &obj);
    EXPECT_TRUE(obj.destroyPending());

    world.Frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    // A handle whose target has gone compares equal to null, and going through it throws instead
    // of reaching freed memory.
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(world.Find("doomed"), nullptr);
    EXPECT_THROW(ref->name(), MissingReference);
    // It still took part in the frame it was destroyed in, then went.
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log[g_log.size() - 2], "r.OnDisable");
    EXPECT_EQ(g_log.back(), "r.OnDestroy");
}

// A component destroyed in the same frame as its object leaves with the object, and still gets
// both of its last hooks: systems that enlist in OnEnable rely on OnDisable to leave again.
TEST_F(LifecycleTest, AComponentDestroyedWithItsObjectInOneFrameIsDisabledThenDestroyed) {
    // Both orders run in the same world; each round's object is gone by the end of its second
    // frame, so the next round begins without it.
    for (bool componentFirst : {true, false}) {
        SCOPED_TRACE(componentFirst ? "component, then object" : "object, then component");
        GameObject& obj = world.CreateGameObject("doomed");
        auto& rec = obj.AddComponent<Recorder>();
        world.Frame(0.02f);
        g_log.clear();
        if (componentFirst) world.Destroy(rec);
        world.Destroy(obj);
        if (!componentFirst) world.Destroy(rec);
        world.Frame(0.02f);
        ASSERT_GE(g_log.size(), 2u);
        EXPECT_EQ(g_log[g_log.size() - 2], "r.OnDisable");
        EXPECT_EQ(g_log.back(), "r.OnDestroy");
        // The component is queued for destruction twice, by itself and through its object, yet its
        // last hook may run once only.
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.OnDestroy"), 1);
    }
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    auto& rec = world.CreateGameObject("a").AddComponent<Recorder>();
    rec.SetEnabled(false);
    g_log.clear();
    world.Frame(0.02f);
    // An empty log rules out Start as well as the passes: a component disabled before its first
    // frame keeps its Start for later.
    EXPECT_TRUE(g_log.empty());
    rec.SetEnabled(true);
    world.Frame(0.02f);
    // OnEnable was logged by SetEnabled itself, before the frame; the delayed Start then leads
    // that frame's hooks.
    EXPECT_EQ(g_log.front(), "r.OnEnable");
    EXPECT_EQ(g_log[1], "r.Start");
}

// Shows its target from inside the update pass. The target must be set before the first frame,
// because Update uses it without a check.
class ShowsOnUpdate : public Component {
public:
    GameObject* target = nullptr;
    void Update() override { target->SetActive(true); }
};

// Idle frames in between let the world settle into frames where nothing can start; the waiting
// component must still start in the frame after its object shows, however it comes to show.
TEST(LifecycleStartTest, AComponentUnderAnInactiveParentStartsOnceItShows) {
    // Shown from outside a frame, then from within an Update: the two ways the waiting component
    // can come to need its Start.
    for (const bool fromAnUpdate : {false, true}) {
        World w;
        auto& parent = w.CreateGameObject("p");
        w.CreateGameObject("c", &parent.transform()).AddComponent<Recorder>("c");
        parent.SetActive(false);  // awake already, hidden before its first frame
        for (int i = 0; i < 3; ++i) w.Frame(0.02f);
        g_log.clear();
        if (fromAnUpdate)
            w.CreateGameObject("shower").AddComponent<ShowsOnUpdate>().target = &parent;
        else
            parent.SetActive(true);
        // Two frames, because an object shown during the first one's update pass may have to wait
        // for the second to get its Start.
        w.Frame(0.02f);
        w.Frame(0.02f);
        EXPECT_NE(std::find(g_log.begin(), g_log.end(), "c.Start"), g_log.end()) << fromAnUpdate;
    }
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsParents) {
    auto& parent = world.CreateGameObject("p");
    auto& child = world.CreateGameObject("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    g_log.clear();
    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_EQ(world.Find("c"), nullptr) << "queries skip inactive objects";
    // The child's own switch was never turned off, so leaving the inactive parent makes it active
    // at once, and OnEnable runs inside SetParent.
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(g_log.back(), "c.OnEnable");
}

TEST_F(LifecycleTest, QueriesByTagNameAndType) {
    auto& a = world.CreateGameObject("a");
    a.SetTag("Target");
    auto& b = world.CreateGameObject("b");
    b.SetTag("Target");
    b.AddComponent<Recorder>();
    world.CreateGameObject("c");
    // Both objects carry the tag, and the one made first is returned.
    EXPECT_EQ(world.FindWithTag("Target"), &a);
    EXPECT_EQ(world.FindGameObjectsWithTag("Target").size(), 2u);
    // The static form takes no world and must still reach the objects of this one.
    EXPECT_EQ(GameObject::Find("b"), &b);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), b.GetComponent<Recorder>());
    b.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    // Passing true brings inactive objects into the search, so the recorder that the line above
    // could not find turns up again.
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr);
}

}  // namespace

namespace {

// Each pass visits only the classes that override its hook; a class inherits its base's hooks.
class LateOnly : public Component {
public:
    void LateUpdate() override { g_log.push_back("late"); }
};
class StartOnly : public Component {
public:
    void Start() override { g_log.push_back("start"); }
};
// Overrides no hook itself, so every "d." entry in the log comes from a hook it inherits from
// Recorder.
class DerivedRecorder : public Recorder {
public:
    DerivedRecorder() : Recorder("d") {}
};

TEST_F(LifecycleTest, EachPassReachesTheClassesThatOverrideItsHook) {
    world.frameTime = 0.02f;
    world.CreateGameObject("late").AddComponent<LateOnly>();
    world.CreateGameObject("start").AddComponent<StartOnly>();
    world.CreateGameObject("derived").AddComponent<DerivedRecorder>();
    g_log.clear();
    world.Frame(0.02f);
    // All starts come before the fixed pass, then updates, then late updates. Within a pass the
    // order is that of creation, so "late" precedes "d.LateUpdate". The second frame is the same
    // without the two starts.
    EXPECT_EQ(g_log, (std::vector<std::string>{"start", "d.Start", "d.FixedUpdate", "d.Update", "late", "d.LateUpdate"}));
    g_log.clear();
    world.Frame(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"d.FixedUpdate", "d.Update", "late", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingFromAHookOfAnotherObjectIsSafe) {
    class Killer : public Component {
    public:
        void Update() override {
            // Victims destroyed here stay until the end of the frame, so the list remains valid
            // while the loop goes through it.
            for (GameObject* o : GameObject::FindGameObjectsWithTag("Victim")) world().Destroy(*o);
            // The component also destroys itself while its own Update is still running, which
            // works because removal waits for the end of the frame.
            world().Destroy(*this);
        }
    };
    for (int i = 0; i < 3; ++i) {
        auto& v = world.CreateGameObject("victim");
        v.SetTag("Victim");
        v.AddComponent<Recorder>("v");
    }
    world.CreateGameObject("killer").AddComponent<Killer>();
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Victim").empty());
    EXPECT_EQ(world.FindObjectOfType<Killer>(), nullptr);
    // Three victims and three calls: none is missed and none gets its last hook twice.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "v.OnDestroy"), 3);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, DestroyWithADelayWaitsItsScaledTime) {
    GameObject& obj = world.CreateGameObject("later");
    Ref<GameObject> ref(obj);
    world.Destroy(obj, 2.0f);  // as a broken obstacle's pieces are cleared
    world.Step(1.9f);
    EXPECT_TRUE(ref);
    // Until the delay has passed the object does not count as pending, unlike after a Destroy
    // without one.
    EXPECT_FALSE(obj.destroyPending());
    // 1.9 + 0.2 = 2.1 seconds, just past the delay of 2.
    world.Step(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
