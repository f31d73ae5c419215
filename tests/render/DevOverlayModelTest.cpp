/*
 * Checks the data behind the developer overlay without drawing anything: the scene tree taken from
 * a world, the rows and text of stored preferences, the parsing of edited preference text, and the
 * history of frame times. Scene and preference row tests run on a world with its own preferences;
 * the parsing and history tests need neither. Text passes both ways, since what PrefText writes
 * must be readable by ParsePrefValue, which takes the type from the current value.
 */
#include "render/DevOverlayModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/WorldWithPrefs.h"

namespace {

using engine::PrefValue;

// Gives a component type with another namespaced type in its template arguments, for the name
// test.
template <class T>
struct Holder : engine::Component {};
// Lives in an unnamed namespace, which must not show up in the component names of the tree.
struct Spinner : engine::Component {};

class DevOverlayModelTest : public testing_support::WorldWithPrefs {};

TEST_F(DevOverlayModelTest, TheSceneTreeHoldsNamesTagsActiveFlagsAndComponentsUnderTheirParents) {
    engine::GameObject& track = world.CreateGameObject("Track");
    track.SetTag("Finish");
    engine::GameObject& gate = world.CreateGameObject("Gate", &track.transform());
    gate.AddComponent<engine::BoxCollider>();
    gate.AddComponent<Spinner>();
    engine::GameObject& sign = world.CreateGameObject("Sign", &gate.transform());
    world.CreateGameObject("Hand");
    gate.SetActive(false);

    const std::vector<render::SceneNode> roots = render::BuildSceneTree(world);
    // Gate and Sign hang below Track, so only Track and Hand may appear at the top level.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0].name, "Track");
    EXPECT_EQ(roots[0].tag, "Finish");
    EXPECT_EQ(roots[1].name, "Hand");
    EXPECT_EQ(roots[1].tag, "Untagged");
    ASSERT_EQ(roots[0].children.size(), 1u);
    const render::SceneNode& gateNode = roots[0].children[0];
    EXPECT_EQ(gateNode.object, &gate);
    EXPECT_FALSE(gateNode.activeSelf);
    EXPECT_FALSE(gateNode.activeInHierarchy);
    // The Transform is there from creation and leads; the others follow in the order they were
    // added.
    EXPECT_EQ(gateNode.components, (std::vector<std::string>{"Transform", "BoxCollider", "Spinner"}));
    ASSERT_EQ(gateNode.children.size(), 1u);
    EXPECT_EQ(gateNode.children[0].object, &sign);
    // Active itself, but off with its parent.
    EXPECT_TRUE(gateNode.children[0].activeSelf);
    EXPECT_FALSE(gateNode.children[0].activeInHierarchy);
}

TEST_F(DevOverlayModelTest, ObjectsAboutToBeDestroyedAreLeftOut) {
    engine::GameObject& parent = world.CreateGameObject("Parent");
    engine::GameObject& child = world.CreateGameObject("Child", &parent.transform());
    engine::GameObject& gone = world.CreateGameObject("Gone");
    // No frame runs between these calls and the tree, so both objects are still waiting to be
    // destroyed. One is a root and one a child, since both levels have to leave such objects out.
    world.Destroy(gone);
    world.Destroy(child);

    const std::vector<render::SceneNode> roots = render::BuildSceneTree(world);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].name, "Parent");
    EXPECT_TRUE(roots[0].children.empty());
}

TEST_F(DevOverlayModelTest, ComponentTypeNamesDropNamespacesButKeepTemplateArguments) {
    engine::GameObject& obj = world.CreateGameObject("Thing");
    EXPECT_EQ(render::ComponentTypeName(obj.AddComponent<engine::BoxCollider>()), "BoxCollider");
    const std::string held = render::ComponentTypeName(obj.AddComponent<Holder<engine::BoxCollider>>());
    // Searching backwards from position 0 can match only at the start, so this means "begins with
    // Holder<": the outer namespace is gone, while the argument keeps its own.
    EXPECT_EQ(held.rfind("Holder<", 0), 0u) << held;
    EXPECT_NE(held.find("engine::BoxCollider"), std::string::npos) << held;
}

TEST_F(DevOverlayModelTest, PreferenceRowsShowKeyTypeAndValueInKeyOrder) {
    // Stored as Level, Volume, Name, so the expected Level, Name, Volume can't be mere insertion
    // order.
    engine::PlayerPrefs::SetInt("Level", 7);
    engine::PlayerPrefs::SetFloat("Volume", 0.1f);
    engine::PlayerPrefs::SetString("Name", "Bake");

    const std::vector<render::PrefRow> rows = render::PrefRows(engine::PlayerPrefs::Entries());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, "Level");
    EXPECT_EQ(rows[0].type, "int");
    EXPECT_EQ(rows[0].text, "7");
    EXPECT_EQ(rows[1].key, "Name");
    EXPECT_EQ(rows[1].type, "string");
    EXPECT_EQ(rows[1].text, "Bake");
    EXPECT_EQ(rows[2].key, "Volume");
    EXPECT_EQ(rows[2].type, "float");
    // The text is the short form although 0.1f is not exactly 0.1, and the row also carries the
    // typed value itself.
    EXPECT_EQ(rows[2].text, "0.1");
    EXPECT_EQ(rows[2].value, PrefValue(0.1f));
}

TEST(DevOverlayPrefTextTest, AFloatsTextReadsBackAsTheSameFloat) {
    // These values need care when written: with six significant digits 123456.78 would become
    // 123457 and read back as another float.
    for (float f : {0.1f, 1.0f / 3.0f, -2.5e-7f, 123456.78f}) {
        const render::ParsedPref parsed = render::ParsePrefValue(PrefValue(0.0f), render::PrefText(PrefValue(f)));
        ASSERT_TRUE(parsed.value) << f;
        EXPECT_EQ(*parsed.value, PrefValue(f));
    }
}

// One edit: the value held now, whose type decides how the text is read, the text entered, and the
// outcome.
struct ParseCase {
    PrefValue current;
    std::string text;
    std::optional<PrefValue> expected;  // nothing: refused
};

TEST(DevOverlayParseTest, EditedTextIsReadAsThePreferencesOwnType) {
    // The whole text has to fit the type, so a leading space or trailing letters are refused. Out
    // of range numbers are refused too, not clamped: 99999999999 is beyond a 32-bit int and 1e99
    // beyond a float. The same "42" becomes an int or a string depending on the current value.
    const ParseCase cases[] = {
        {PrefValue(1), "42", PrefValue(42)},
        {PrefValue(1), "-3", PrefValue(-3)},
        {PrefValue(1), "4.5", std::nullopt},
        {PrefValue(1), "12abc", std::nullopt},
        {PrefValue(1), "", std::nullopt},
        {PrefValue(1), " 5", std::nullopt},
        {PrefValue(1), "99999999999", std::nullopt},
        {PrefValue(1.0f), "2.25", PrefValue(2.25f)},
        {PrefValue(1.0f), "3", PrefValue(3.0f)},
        {PrefValue(1.0f), "1e3", PrefValue(1000.0f)},
        {PrefValue(1.0f), "inf", std::nullopt},
        {PrefValue(1.0f), "nan", std::nullopt},
        {PrefValue(1.0f), "1e99", std::nullopt},
        {PrefValue(1.0f), "x", std::nullopt},
        {PrefValue(std::string("a")), "hello world", PrefValue(std::string("hello world"))},
        {PrefValue(std::string("a")), "", PrefValue(std::string(""))},
        {PrefValue(std::string("a")), "42", PrefValue(std::string("42"))},
    };
    for (const ParseCase& c : cases) {
        const render::ParsedPref parsed = render::ParsePrefValue(c.current, c.text);
        EXPECT_EQ(parsed.value, c.expected) << '"' << c.text << "\" as type " << c.current.index();
        // A result holds either a value or an error message, never both and never neither.
        EXPECT_EQ(parsed.error.empty(), parsed.value.has_value()) << c.text;
        if (!parsed.value) {
            EXPECT_NE(parsed.error.find(c.text), std::string::npos) << parsed.error;
        }
    }
}

TEST(FrameTimeHistoryTest, KeepsTheLatestFramesOldestFirst) {
    render::FrameTimeHistory history;
    EXPECT_EQ(history.size(), 0u);
    // With no frames the average is defined as zero, as there is no count to divide by.
    EXPECT_EQ(history.Average(), 0.0f);
    EXPECT_EQ(history.Max(), 0.0f);
    history.Push(10);
    history.Push(30);
    EXPECT_EQ(history.Values(), (std::vector<float>{10, 30}));
    EXPECT_FLOAT_EQ(history.Average(), 20);
    EXPECT_FLOAT_EQ(history.Max(), 30);
}

TEST(FrameTimeHistoryTest, DropsTheOldestOncePastItsCapacity) {
    render::FrameTimeHistory history;
    const std::size_t extra = 5;
    // Pushes 0, 1, 2 and so on, five more than fit: 0 to 4 drop out, 5 is the oldest left and
    // kCapacity + 4 the newest.
    for (std::size_t i = 0; i < render::FrameTimeHistory::kCapacity + extra; ++i) history.Push(float(i));
    const std::vector<float> values = history.Values();
    ASSERT_EQ(values.size(), render::FrameTimeHistory::kCapacity);
    EXPECT_EQ(values.front(), float(extra));
    EXPECT_EQ(values.back(), float(render::FrameTimeHistory::kCapacity + extra - 1));
}

}  // namespace
