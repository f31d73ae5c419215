/*
 * Checks how rectangles are laid out from anchors, pivot, size and position, and how the result
 * reaches Transforms and the screen. Tests build small trees under a canvas, change the screen, a
 * canvas setting, a rectangle or a Transform, and compare the outcome with numbers worked out by
 * hand. Some read straight after the change and some after a frame, since both paths must give the
 * same layout. Unless a test sets another size, the numbers are for a screen of 1080 by 1920,
 * where one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/graphics/Camera.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::test::MakeCanvas;
using engine::test::Place;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    // In pixels, wide enough for float rounding at screen coordinates of a few thousand.
    constexpr float eps = 0.02f;
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.width, expected.width, eps) << what;
    EXPECT_NEAR(actual.height, expected.height, eps) << what;
}

void ExpectNear(vec3 a, vec3 b, const std::string& what = "") {
    EXPECT_LT(glm::length(a - b), 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class RectTransformTest : public ::testing::Test {
protected:
    // Sets the size and nothing else; the layout has to pick it up by itself.
    void Resize(int width, int height) {
        world.screen().width = width;
        world.screen().height = height;
    }
    GameObject& Child(Component& parent, const std::string& name) {
        return world.CreateGameObject(name, &parent.transform());
    }
    World world;
    Canvas& canvas = MakeCanvas(world, "Canvas");
};

TEST_F(RectTransformTest, LayoutFollowsTheScreenAtEverySize) {
    // Place takes the two anchors, the pivot, the size and the anchored position, in that order.
    // Where the anchors differ on an axis, the size is added to the stretch between them: the
    // bar's -40 makes it 40 units narrower than the canvas.
    auto& full = Place(Child(canvas, "full"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& corner = Place(Child(canvas, "corner"), {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30});
    vec2 mid(0.5f, 0.5f);
    auto& centre = Place(Child(canvas, "centre"), mid, mid, mid, {300, 300}, {0, 100});
    auto& bar = Place(Child(canvas, "bar"), {0, 0}, {1, 0}, {0.5f, 0}, {-40, 150}, {0, 10});
    auto& icon = Place(Child(bar, "icon"), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {50, 50}, {10, 0});

    struct Size {
        int w, h;
        float scale;  // pixels per canvas unit with the width and height weighed equally
    };
    // The scale is the square root of (w / 1080) * (h / 1920), so turning the screen to 1920 by
    // 1080 gives 1 again. The first size comes back at the end to show that nothing drifts through
    // the changes between.
    const Size sizes[] = {{1080, 1920, 1}, {540, 960, 0.5f}, {720, 1280, 2.0f / 3}, {1920, 1080, 1},
                          {1080, 2340, std::sqrt(2340.0f / 1920)}, {1080, 1920, 1}};
    for (const Size& s : sizes) {
        world.screen().width = s.w;
        world.screen().height = s.h;
        world.Frame(1.0f / 60);
        float W = float(s.w), H = float(s.h), k = s.scale;
        std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
        EXPECT_NEAR(canvas.scaleFactor(), k, 1e-5f) << at;
        ExpectRect(full.screenRect(), {0, 0, W, H}, "full " + at);
        ExpectRect(corner.screenRect(), {W - 220 * k, H - 130 * k, 200 * k, 100 * k}, "corner " + at);
        ExpectRect(centre.screenRect(), {W / 2 - 150 * k, H / 2 - 50 * k, 300 * k, 300 * k}, "centre " + at);
        ExpectRect(bar.screenRect(), {20 * k, 10 * k, W - 40 * k, 150 * k}, "bar " + at);
        // The bar starts at (20, 10) and is 150 high. The icon sits 10 from its left edge, x = 30,
        // and is centred on its height, y = 10 + 75 - 25 = 60.
        ExpectRect(icon.screenRect(), {30 * k, 60 * k, 50 * k, 50 * k}, "icon " + at);
        // Stays in canvas units, whatever the scale.
        EXPECT_EQ(corner.anchoredPosition(), vec2(-20, -30)) << at;
        // The screen canvas puts world space in pixels: a pivot's world position is where it is on screen.
        ExpectNear(corner.transform().position(), {W - 20 * k, H - 30 * k, 0}, "corner pivot " + at);
    }
}

TEST_F(RectTransformTest, WidthOrHeightMatching) {
    world.screen().width = 1080;
    world.screen().height = 2340;
    // 0 follows the width, 1080 / 1080 = 1; 1 follows the height, 2340 / 1920; 0.5 is the
    // geometric mean of the two.
    const std::pair<float, float> cases[] = {{0, 1}, {1, 2340.0f / 1920}, {0.5f, std::sqrt(2340.0f / 1920)}};
    for (auto [match, scale] : cases) {
        canvas.matchWidthOrHeight = match;
        EXPECT_NEAR(canvas.scaleFactor(), scale, 1e-5f) << match;
        // Dividing by the scale keeps the canvas as wide as the screen: at scale 1 it is 1080
        // units, and fewer as the scale grows.
        EXPECT_NEAR(canvas.rectTransform().rect().width, 1080 / scale, 1e-2f) << match;
    }
}

// The badge's pivot sits on the panel's top right corner, half the panel's size from the screen's
// centre (540, 960). Growing the panel to 600 by 100 moves it from +200, +200 to +300, +50.
TEST_F(RectTransformTest, AChangedParentRectMovesItsChildren) {
    auto& panel = Place(Child(canvas, "panel"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0});
    auto& badge = Place(Child(panel, "badge"), {1, 1}, {1, 1}, {0.5f, 0.5f}, {20, 20}, {0, 0});
    ExpectNear(badge.transform().position(), {540 + 200, 960 + 200, 0});
    std::uint64_t before = panel.revision();

    panel.SetSizeDelta({600, 100});
    EXPECT_NE(panel.revision(), before);
    ExpectNear(badge.transform().position(), {540 + 300, 960 + 50, 0}, "read at once");
    world.Frame(1.0f / 60);
    ExpectNear(badge.transform().position(), {540 + 300, 960 + 50, 0}, "and after a frame");

    // Taken after a frame, so that work left over from the change is not mistaken for a
    // recomputation in the idle one.
    std::uint64_t settled = panel.revision();
    world.Frame(1.0f / 60);
    EXPECT_EQ(panel.revision(), settled) << "nothing changed, nothing recomputed";
}

// The layout keeps what it found last time, so what it found must follow the changes it cannot
// see in the rectangles themselves: a parent that gets its rectangle after its children, a tween
// moving that parent.
TEST_F(RectTransformTest, TheLayoutNoticesChangesAroundARectangle) {
    auto& plain = world.CreateGameObject("plain", &canvas.transform());
    // Laid out while its parent still has no RectTransform, which is the state the cached result
    // must not hold on to.
    auto& late = Place(world.CreateGameObject("late", &plain.transform()), {1, 1}, {1, 1}, {1, 1}, {50, 50}, {0, 0});
    world.Frame(1.0f / 60);
    Place(plain, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {100, 100});
    world.Frame(1.0f / 60);
    // The parent now spans 100 to 300 on both axes, and the 50 by 50 child hangs in its top right
    // corner, from 250 to 300.
    ExpectRect(late.screenRect(), {250, 250, 50, 50}, "under a parent that got its rectangle late");

    plain.transform().SetLocalPosition(plain.transform().localPosition() + vec3(10, 0, 0));  // a tween
    world.Frame(1.0f / 60);
    ExpectRect(late.screenRect(), {260, 250, 50, 50}, "after the parent moved");
}

// The drawing reads Transforms, not rectangles: a frame's layout alone must carry a change of the
// screen or of a canvas's settings down to Transforms whose own rectangles nobody asked about,
// though those Transforms did not move themselves.
TEST_F(RectTransformTest, AFrameCarriesChangesAboveDownToTransformsNobodyReads) {
    auto& bar = Place(Child(canvas, "bar"), {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0});
    auto& icon = Place(Child(bar, "icon"), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {50, 50}, {0, 0});
    struct Change {
        const char* what;
        std::function<void()> make;
        vec3 iconAt;  // the icon's pivot in screen pixels afterwards
    };
    // The changes build on one another, so their order matters. The icon's pivot is at the right
    // edge, 50 units below the top: 25 pixels at scale 0.5, and 50 * sqrt(0.5) once the screen is
    // 1080 by 960 and both sides are weighed.
    const Change changes[] = {
        {"the screen shrinks", [&] { Resize(540, 960); }, {540, 960 - 25, 0}},
        {"the screen widens", [&] { Resize(1080, 960); }, {1080, 960 - 50 * std::sqrt(0.5f), 0}},
        {"the canvas matches the width", [&] { canvas.matchWidthOrHeight = 0; }, {1080, 960 - 50, 0}},
        {"the canvas matches the height", [&] { canvas.matchWidthOrHeight = 1; }, {1080, 960 - 25, 0}},
    };
    world.Frame(1.0f / 60);
    for (const Change& c : changes) {
        c.make();
        world.Frame(1.0f / 60);
        // The first read of the icon since the change, so the position comes from what the frame
        // did.
        ExpectNear(icon.transform().position(), c.iconAt, c.what);
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto& label = Place(Child(canvas, "label"), {1, 0}, {1, 0}, {1, 0}, {100, 40}, {-10, 10});
    // A tween moves the Transform; the layout keeps that move relative to the anchor.
    label.transform().SetLocalPosition(label.transform().localPosition() + vec3(-50, 25, 0));
    // (-10, 10) plus the move of (-50, 25).
    EXPECT_EQ(label.anchoredPosition(), vec2(-60, 35));
    world.screen().width = 540;
    world.screen().height = 960;
    world.Frame(1.0f / 60);
    // At scale 0.5 the right edge is 60 * 0.5 = 30 pixels from the screen's edge and the width is
    // 50, so x is 540 - 80; y is 35 * 0.5 = 17.5.
    ExpectRect(label.screenRect(), {540 - 80, 17.5f, 50, 20}, "after a resize");
    EXPECT_EQ(label.anchoredPosition(), vec2(-60, 35));
}

TEST_F(RectTransformTest, ReparentingKeepsTheObjectWhereItWas) {
    auto& left = Place(Child(canvas, "left"), {0, 0}, {0, 1}, {0, 0.5f}, {300, 0}, {0, 0});
    auto& right = Place(Child(canvas, "right"), {1, 0}, {1, 1}, {1, 0.5f}, {300, 0}, {0, 0});
    auto& item = Place(Child(left, "item"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, 20});
    Rect before = item.screenRect();
    item.transform().SetParent(&right.transform(), true);
    ExpectRect(item.screenRect(), before, "kept in place");
    // The anchor moves from the middle of the left panel, x = 150, to the middle of the right one,
    // x = 930. The offset shrinks by those 780 for the item to stay at x = 160.
    EXPECT_NEAR(item.anchoredPosition().x, 10 - 780, 1e-3f);
    EXPECT_NEAR(item.anchoredPosition().y, 20, 1e-3f);
}

TEST_F(RectTransformTest, PivotOffsetsAndOffsetEdges) {
    auto& r = Place(Child(canvas, "r"), {0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100});
    r.SetPivot({1, 1});
    // The pivot stays at (100, 100) but is now the top right corner, so the rectangle reaches 200
    // to the left and 100 down from there.
    ExpectRect(r.screenRect(), {-100, 0, 200, 100}, "the pivot stays put, the rect moves around it");

    auto& panel = Place(Child(canvas, "panel"), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel.SetOffsetMin({40, 60});
    panel.SetOffsetMax({-40, -100});
    // Margins of 40 on both sides leave 1080 - 80 = 1000, and 60 below with 100 above leave 1920 -
    // 160 = 1760.
    ExpectRect(panel.screenRect(), {40, 60, 1000, 1760}, "stretched with margins");
    EXPECT_EQ(panel.offsetMin(), vec2(40, 60));
    EXPECT_EQ(panel.offsetMax(), vec2(-40, -100));
}

TEST_F(RectTransformTest, ScaledAndRotatedElementsHitWhereTheyAreDrawn) {
    auto& r = Place(Child(canvas, "r"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
    r.transform().SetLocalEulerAngles({0, 0, 90});
    // Turned, the element is 100 wide and 200 high: 90 above the centre is inside, 90 to the right
    // is beyond the half width of 50.
    EXPECT_TRUE(r.ContainsScreenPoint({540, 960 + 90}));
    EXPECT_FALSE(r.ContainsScreenPoint({540 + 90, 960}));
    ExpectRect(r.screenRect(), {490, 860, 100, 200}, "turned a quarter");

    // A scale of zero cannot be inverted to bring the point into local space, so the test has to
    // answer no and not divide by zero.
    r.transform().SetLocalScale({0, 0, 1});  // a pop-up scaling up from nothing
    EXPECT_FALSE(r.ContainsScreenPoint({540, 960}));
}

TEST(WorldCanvasTest, RectsAreInWorldUnitsTimesTheScale) {
    World world;
    Canvas& canvas = MakeCanvas(world, "WorldCanvas");
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    auto& root = canvas.rectTransform();
    root.SetSizeDelta({400, 200});
    root.SetAnchoredPosition({2, 3});
    canvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    canvas.transform().SetLocalPosition({2, 3, 10});
    EXPECT_EQ(root.anchoredPosition(), vec2(2, 3)) << "with no rect above, anchored is local";

    auto corners = root.GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right. 400 by 200 units at 0.01 are 4 by 2
    // in the world, centred on (2, 3).
    ExpectNear(corners[0], {0, 2, 10});
    ExpectNear(corners[2], {4, 4, 10});

    auto& panelObj = world.CreateGameObject("panel", &canvas.transform());
    auto& panel = Place(panelObj, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-3, 0});
    corners = panel.GetWorldCorners();
    // The right edge is 3 units, or 0.03, left of the canvas's edge at x = 4, giving 3.97; the
    // panel is 1 wide and 0.5 high.
    ExpectNear(corners[0], {2.97f, 3.5f, 10});
    ExpectNear(corners[2], {3.97f, 4, 10});
    EXPECT_EQ(panel.screenRect(), Rect{}) << "no camera sees it";

    auto& camObj = world.CreateGameObject("cam");
    camObj.SetTag("MainCamera");
    // Level with the canvas centre and 10 in front of it, so that centre shows in the middle of
    // the screen.
    camObj.transform().SetPosition({2, 3, 0});
    camObj.AddComponent<Camera>();
    Rect onScreen = root.screenRect();
    EXPECT_NEAR(onScreen.center().x, 540, 0.01f);
    EXPECT_NEAR(onScreen.center().y, 960, 0.01f);
    EXPECT_GT(onScreen.width, 0);

    world.screen().width = 540;  // a world canvas does not follow the screen
    world.Frame(1.0f / 60);
    ExpectNear(panel.GetWorldCorners()[0], {2.97f, 3.5f, 10});
}

}  // namespace
