// The stack layout: children in a row by child order, a joining child placed by the end of its
// frame, gaps closed, and a row too long for its room shrunk to fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StackLayout.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class StackLayoutTest : public ::testing::Test {
protected:
    StackLayoutTest() {
        GameObject& obj = world.CreateGameObject("Pile");
        obj.transform().SetLocalScale({2, 2, 2});
        layout = &obj.AddComponent<StackLayout>();
        layout->spacing = {0, 1.5f, 0};
    }

    GameObject& Add(const std::string& name) {
        GameObject& child = world.CreateGameObject(name, &layout->transform());
        // Wherever it is made, the layout decides.
        child.transform().SetLocalPosition({7, 7, 7});
        return child;
    }

    std::vector<float> Heights() const {
        std::vector<float> out;
        for (Transform* c : layout->transform().children()) out.push_back(c->localPosition().y);
        return out;
    }

    World world;
    StackLayout* layout = nullptr;
};

TEST_F(StackLayoutTest, ChildrenPileInChildOrderFromTheFrameTheyJoin) {
    for (const char* name : {"a", "b", "c"}) {
        GameObject& child = Add(name);
        world.Frame(0.02f);
        EXPECT_EQ(child.transform().localPosition().x, 0) << name;
        EXPECT_EQ(child.transform().localPosition().z, 0) << name;
    }
    EXPECT_EQ(Heights(), (std::vector<float>{0, 1.5f, 3}));
    layout->transform().GetChild(2).SetAsFirstSibling();
    world.Frame(0.02f);
    EXPECT_EQ(layout->transform().GetChild(0).gameObject().name(), "c");
    EXPECT_EQ(Heights(), (std::vector<float>{0, 1.5f, 3}));
}

TEST_F(StackLayoutTest, ARemovedChildLeavesNoGap) {
    for (const char* name : {"a", "b", "c"}) Add(name);
    world.Frame(0.02f);
    world.Destroy(layout->transform().GetChild(1).gameObject());
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_EQ(Heights(), (std::vector<float>{0, 1.5f}));
}

TEST_F(StackLayoutTest, ARowLongerThanItsRoomShrinksTheLayoutAndGrowsBackWhenItShortens) {
    layout->maxLength = 6;  // four children at full size
    struct Case {
        int children;
        float scale;  // of the layout, over its own scale of 2
    };
    for (const Case& c : {Case{4, 1}, Case{6, 4.0f / 6}, Case{8, 0.5f}, Case{3, 1}}) {
        while (layout->transform().childCount() < c.children) Add("block");
        // Destroyed objects go at the end of the frame.
        for (int i = c.children; i < layout->transform().childCount(); ++i)
            world.Destroy(layout->transform().GetChild(i).gameObject());
        world.Frame(0.02f);
        world.Frame(0.02f);
        EXPECT_FLOAT_EQ(layout->transform().localScale().y, 2 * c.scale) << c.children;
        EXPECT_FLOAT_EQ(layout->transform().localScale().x, 2 * c.scale) << c.children;
    }
}

}  // namespace
