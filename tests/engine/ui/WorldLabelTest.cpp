// Labels on a world-space canvas as the main camera shows them: ConstantScreenSize and KeepOnScreen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ConstantScreenSize.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class WorldLabelTest : public ::testing::Test {
protected:
    WorldLabelTest() {
        world.screen().width = 540;
        world.screen().height = 960;
        GameObject& cam = world.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
        RectTransform::Of(root).SetSizeDelta({4, 4});
        label = &world.CreateGameObject("Label");
        label->transform().SetParent(&root.transform(), false);
        RectTransform::Of(*label).SetSizeDelta({2, 1});
    }

    // Viewport bounds of the label's rectangle.
    std::pair<vec2, vec2> InView() const {
        vec2 low(1e30f), high(-1e30f);
        for (const vec3& c : RectTransform::Of(*label).GetWorldCorners()) {
            const vec3 v = camera->WorldToViewportPoint(c);
            low = glm::min(low, vec2(v));
            high = glm::max(high, vec2(v));
        }
        return {low, high};
    }

    World world;
    Camera* camera = nullptr;
    GameObject* label = nullptr;
};

TEST_F(WorldLabelTest, ALabelKeepsItsHeightInTheViewAtEveryDepth) {
    auto& size = label->AddComponent<ConstantScreenSize>();
    size.referenceDistance = 10;
    float heights[3];
    const float depths[] = {2, 10, 50};
    for (int i = 0; i < 3; ++i) {
        label->transform().SetPosition({1, 0.5f, depths[i]});
        world.Step(0.02f);
        auto [low, high] = InView();
        heights[i] = high.y - low.y;
    }
    EXPECT_NEAR(heights[0], heights[1], 1e-4f);
    EXPECT_NEAR(heights[2], heights[1], 1e-4f);
    EXPECT_NEAR(label->transform().localScale().x, 5.0f, 1e-4f);  // the last depth, 50, over 10
    // A wider view (a tall window opens it) shows the label at the same height too.
    for (float fieldOfView : {80.0f, 40.0f}) {
        camera->fieldOfView = fieldOfView;
        world.Step(0.02f);
        auto [low, high] = InView();
        EXPECT_NEAR(high.y - low.y, heights[1], 1e-4f) << fieldOfView;
    }
}

TEST_F(WorldLabelTest, ALabelPastAnEdgeIsPulledInsideAndGoesBackWhenItsPlaceIsInView) {
    auto& keep = label->AddComponent<KeepOnScreen>();
    const struct {
        const char* name;
        vec3 place;
        bool moves;
    } cases[] = {
        {"past the left edge", {-7, 0, 10}, true},
        {"past the top edge", {0, 7, 10}, true},
        {"inside the view", {0.5f, -1, 10}, false},
    };
    for (const auto& c : cases) {
        label->transform().SetPosition(c.place);
        world.Step(0.02f);
        auto [low, high] = InView();
        EXPECT_GE(low.x, keep.margin - 1e-4f) << c.name;
        EXPECT_GE(low.y, keep.margin - 1e-4f) << c.name;
        EXPECT_LE(high.x, 1 - keep.margin + 1e-4f) << c.name;
        EXPECT_LE(high.y, 1 - keep.margin + 1e-4f) << c.name;
        EXPECT_NEAR(label->transform().position().z, c.place.z, 1e-3f) << c.name;
        if (!c.moves) {
            EXPECT_LT(glm::length(label->transform().position() - c.place), 1e-4f) << c.name;
        }
    }
    // Pulled in, then carried by its canvas: the pull follows the view, it is not baked in.
    label->transform().SetPosition({-7, 0, 10});
    world.Step(0.02f);
    const vec3 pulled = label->transform().position();
    EXPECT_GT(pulled.x, -6);
    world.Step(0.02f);  // steady while its place stays out of view
    EXPECT_LT(glm::length(label->transform().position() - pulled), 1e-4f);
    label->transform().parent()->SetPosition({7, 0, 0});  // its place, x = 0, is in view now
    world.Step(0.02f);
    EXPECT_LT(glm::length(label->transform().position() - vec3(0, 0, 10)), 1e-3f);
}

// The label stays where it is, the view around it changes: the pull must follow, and go again
// when the view is as it was.
TEST_F(WorldLabelTest, ALabelIsPulledInWhenTheViewAloneChanges) {
    auto& keep = label->AddComponent<KeepOnScreen>();
    const vec3 place(2, 0, 10);  // just inside the right edge
    label->transform().SetPosition(place);
    world.Step(0.02f);
    ASSERT_LT(glm::length(label->transform().position() - place), 1e-4f);
    const struct {
        const char* name;
        std::function<void()> make, undo;
    } changes[] = {
        {"a narrower screen", [&] { world.screen().width = 400; }, [&] { world.screen().width = 540; }},
        {"a narrower view", [&] { camera->fieldOfView = 40; }, [&] { camera->fieldOfView = 60; }},
        {"a wider margin", [&] { keep.margin = 0.2f; }, [&] { keep.margin = 0.02f; }},
        {"the camera turned", [&] { camera->transform().SetEulerAngles({0, -5, 0}); },
         [&] { camera->transform().SetEulerAngles({0, 0, 0}); }},
    };
    for (const auto& c : changes) {
        c.make();
        world.Step(0.02f);
        EXPECT_LE(InView().second.x, 1 - keep.margin + 1e-4f) << c.name;
        EXPECT_GT(glm::length(label->transform().position() - place), 1e-3f) << c.name;
        c.undo();
        world.Step(0.02f);
        EXPECT_LT(glm::length(label->transform().position() - place), 1e-4f) << c.name << ", undone";
    }
}

// A title bar across the top fifth of the screen: a label is held under it while it shows, and
// one already under it stays where it is.
TEST_F(WorldLabelTest, ALabelStaysUnderTheScreensTitleBar) {
    GameObject& hud = world.CreateGameObject("HUD");
    hud.AddComponent<Canvas>();
    GameObject& title = world.CreateGameObject("Title", &hud.transform());
    auto& bar = RectTransform::Of(title);
    bar.SetAnchors({0, 0.8f}, {1, 1});
    bar.SetSizeDelta({0, 0});
    auto& keep = label->AddComponent<KeepOnScreen>();
    keep.under = bar;
    world.Step(0.02f);
    EXPECT_NEAR(keep.ceiling(), 0.8f - keep.margin, 1e-4f);
    const struct {
        const char* name;
        vec3 place;
        bool moves;
    } cases[] = {
        {"behind the title", {0, 4, 10}, true},
        {"just under the title", {0, 1.5f, 10}, false},
        {"well under the title", {0, -2, 10}, false},
    };
    for (const auto& c : cases) {
        label->transform().SetPosition(c.place);
        world.Step(0.02f);
        auto [low, high] = InView();
        EXPECT_LE(high.y, keep.ceiling() + 1e-4f) << c.name;
        EXPECT_EQ(glm::length(label->transform().position() - c.place) > 1e-4f, c.moves) << c.name;
    }
    title.SetActive(false);  // hidden, it no longer keeps the label down
    EXPECT_NEAR(keep.ceiling(), 1 - keep.margin, 1e-6f);
}

}  // namespace
