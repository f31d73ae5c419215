/*
 * Tests how pointer input finds its way to buttons: what lies on top, what blocks, which press and
 * release make a click, and how a button's state tints its image. Most tests place buttons and
 * images by pixel rectangle, feed the input system, run a frame and compare click counters. Others
 * ask the UI system directly, for a button by name or for the canvas order. Siblings made later
 * lie above earlier ones, and many cases depend on that order of creation.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::test::MakeButton;
using engine::test::MakeCanvas;
using engine::test::MakeImage;

namespace {

// The screen is the reference size, so canvas units are pixels.
class UiSystemTest : public ::testing::Test {
protected:
    // Press and release both arrive before the frame runs, so a tap shorter than one frame must
    // still click.
    void Tap(vec2 p) {
        input.PointerDown(p);
        input.PointerUp();
        Frame();
    }
    void Frame() { world.Frame(1.0f / 60); }

    // Comes first because the members below are initialised from it.
    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    Canvas& canvas = MakeCanvas(world, "Canvas");
    UiSystem& ui = world.GetSystem<UiSystem>();
};

TEST_F(UiSystemTest, TheTopmostButtonTakesTheClick) {
    int under = 0, over = 0, front = 0, back = 0;
    MakeButton(canvas, "under", {100, 100, 300, 300}, under);
    MakeButton(canvas, "over", {300, 300, 300, 300}, over);  // a later sibling is drawn on top
    // The rectangles overlap from 300 to 400 on both axes, so this point lies in both, while 150,
    // 150 lies in the lower one alone.
    Tap({350, 350});
    Tap({150, 150});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);

    // A canvas of a higher sorting order covers one made after it; among equals hierarchy order decides.
    Canvas& popup = MakeCanvas(world, "Popup", 5);
    Canvas& hud = MakeCanvas(world, "Hud", 0);
    MakeButton(popup, "front", {0, 1000, 500, 500}, front);
    MakeButton(hud, "back", {0, 1000, 500, 500}, back);
    Tap({250, 1250});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    // Now hud lies above popup at the tapped point. The new order must be picked up with no call
    // to refresh it, and the sorted list runs from the bottom canvas to the top one.
    popup.sortingOrder = -1;
    Tap({250, 1250});
    EXPECT_EQ(back, 1);
    EXPECT_EQ((std::vector<Canvas*>{&popup, &canvas, &hud}), ui.SortedCanvases());
}

TEST_F(UiSystemTest, AGraphicWithoutAButtonBlocksTheButtonBeneath) {
    int clicks = 0;
    Button& button = MakeButton(canvas, "button", {100, 100, 400, 200}, clicks);
    // Covers x from 0 to 300 while the button spans 100 to 500, so 200 hits both and 400 hits the
    // button alone.
    Image& cover = MakeImage(canvas, "cover", {0, 0, 300, 1000});
    Tap({200, 200});
    EXPECT_EQ(clicks, 0) << "under the cover";
    Tap({400, 200});
    EXPECT_EQ(clicks, 1) << "beside the cover";

    cover.raycastTarget = false;
    Tap({200, 200});
    EXPECT_EQ(clicks, 2) << "a graphic that is not a raycast target lets the pointer through";

    // A label inside the button passes its presses up to the button.
    MakeImage(button, "label", {0, 0, 400, 200});
    Tap({450, 250});
    EXPECT_EQ(clicks, 3);
    // The two hits are the label and the button's own image; the cover ends at x 300.
    EXPECT_EQ(ui.RaycastAll({450, 250}).size(), 2u);
    EXPECT_TRUE(ui.IsPointerOverUi({450, 250}));
    EXPECT_FALSE(ui.IsPointerOverUi({900, 1800}));
}

TEST_F(UiSystemTest, AClickNeedsDownAndUpOnTheSameButton) {
    int a = 0, b = 0;
    MakeButton(canvas, "a", {0, 0, 200, 200}, a);
    MakeButton(canvas, "b", {300, 0, 200, 200}, b);

    input.PointerDown({100, 100});
    Frame();
    EXPECT_EQ(a, 0) << "nothing on the way down";
    input.PointerMove({400, 100});
    Frame();
    // The release comes in a later frame than the move, so b is already under the pointer and must
    // still not take a click it was not pressed for.
    input.PointerUp();
    Frame();
    EXPECT_EQ(a + b, 0) << "down on a, up on b";

    input.PointerDown({100, 100});
    Frame();
    input.PointerMove({400, 100});
    Frame();
    // Returns to another point inside a: the button has to match, not the position.
    input.PointerMove({150, 50});
    input.PointerUp();
    Frame();
    EXPECT_EQ(a, 1) << "off and back again";

    // All three events fall in one frame, so they must be handled in order; judging the press by
    // the final position would click a.
    input.PointerDown({1000, 1000});
    input.PointerMove({100, 100});
    input.PointerUp();
    Frame();
    EXPECT_EQ(a, 1) << "down on nothing";
}

TEST_F(UiSystemTest, NonInteractableAndInactiveButtonsAreNotClicked) {
    int lower = 0, upper = 0;
    MakeButton(canvas, "lower", {0, 0, 500, 500}, lower);
    Button& top = MakeButton(canvas, "upper", {0, 0, 500, 500}, upper);

    top.interactable = false;
    Tap({250, 250});
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(lower, 0) << "a non-interactable button still covers what is beneath";
    EXPECT_EQ(top.state(), Selectable::State::Disabled);

    top.interactable = true;
    // Switching off the whole object takes its image away too, so nothing is left to block the
    // lower button.
    top.gameObject().SetActive(false);
    Tap({250, 250});
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(lower, 1) << "an inactive button is not there at all";

    top.gameObject().SetActive(true);
    input.PointerDown({250, 250});
    Frame();
    top.gameObject().SetActive(false);  // the panel closes under the finger
    // At this point the lower button is topmost under the pointer, but the press went to the upper
    // one.
    input.PointerUp();
    Frame();
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(lower, 1) << "nor does the button that was beneath get the release";
    top.gameObject().SetActive(true);

    top.interactable = true;
    // This turns off the Button component alone, and its image stays active as a raycast target.
    top.SetEnabled(false);
    Tap({250, 250});
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(lower, 1) << "a disabled button's image still blocks";
}

TEST_F(UiSystemTest, PressesByNameClickTheActiveButton) {
    int hidden = 0, shown = 0;
    Button& first = MakeButton(canvas, "Close", {0, 0, 10, 10}, hidden);
    Button& second = MakeButton(canvas, "Close", {0, 0, 10, 10}, shown);
    // Both buttons share a name and a place, so the lookup has to skip the inactive one.
    first.gameObject().SetActive(false);
    EXPECT_EQ(ui.FindButton("Close"), &second);
    EXPECT_TRUE(ui.PressButton("Close"));
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    second.interactable = false;
    // False covers both failures: a button that cannot be pressed and a name that nothing has.
    EXPECT_FALSE(ui.PressButton("Close"));
    EXPECT_FALSE(ui.PressButton("Nothing"));
    EXPECT_EQ(shown, 1);

    // The index follows the buttons as they are enabled, disabled and destroyed.
    second.interactable = true;
    second.SetEnabled(false);
    EXPECT_EQ(ui.FindButton("Close"), nullptr) << "a disabled button is not found";
    first.gameObject().SetActive(true);
    EXPECT_EQ(ui.FindButton("Close"), &first);
    // Both buttons are enabled again before the first is destroyed, so the lookup must drop the
    // destroyed one and still find the other.
    second.SetEnabled(true);
    world.Destroy(first.gameObject());
    Frame();
    EXPECT_EQ(ui.FindButton("Close"), &second);
}

// A press by name is a tap at the button's centre: a panel over the button takes it instead, and
// of two buttons with the name the one a tap reaches is pressed.
TEST_F(UiSystemTest, PressesByNameHitTestAsATapWould) {
    int covered = 0, behind = 0, open = 0;
    Button& underModal = MakeButton(canvas, "Continue", {0, 0, 200, 200}, covered);
    // Fills the 1080 by 1920 screen and comes after the first button, so it covers that button's
    // centre at 100, 100. The second Continue is its child and therefore lies above it.
    Image& modal = MakeImage(canvas, "Modal", {0, 0, 1080, 1920});
    MakeButton(modal, "Continue", {500, 500, 200, 200}, open);
    EXPECT_FALSE(ui.Reaches(underModal));
    EXPECT_TRUE(ui.PressButton("Continue"));
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(open, 1);

    Button& lone = MakeButton(canvas, "Settings", {300, 0, 200, 200}, behind);
    // Made after the modal, the button would otherwise lie on top of it.
    lone.transform().SetAsFirstSibling();  // now beneath the modal
    // Finding by name ignores what covers the button; pressing does not.
    EXPECT_EQ(ui.FindButton("Settings"), &lone);
    EXPECT_FALSE(ui.PressButton("Settings"));
    EXPECT_EQ(behind, 0);
    // This also hides the Continue inside the modal, leaving the first one as the sole match.
    modal.gameObject().SetActive(false);
    EXPECT_TRUE(ui.PressButton("Settings"));
    EXPECT_TRUE(ui.PressButton("Continue")) << "the button that was covered is reached once the modal closes";
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(covered, 1);
}

// The drawing order is kept between frames, so it must notice a canvas moving in the hierarchy.
TEST_F(UiSystemTest, TheCanvasOrderFollowsTheHierarchy) {
    // Root carries no canvas, so the two canvases below it still count as root canvases.
    GameObject& root = world.CreateGameObject("Root");
    auto& low = world.CreateGameObject("Low", &root.transform()).AddComponent<Canvas>();
    auto& high = world.CreateGameObject("High", &root.transform()).AddComponent<Canvas>();
    // Each query comes between two changes, so an order kept from the previous query would be
    // stale at the next one.
    EXPECT_EQ((std::vector<Canvas*>{&canvas, &low, &high}), ui.SortedCanvases());
    high.transform().SetAsFirstSibling();
    EXPECT_EQ((std::vector<Canvas*>{&canvas, &high, &low}), ui.SortedCanvases());
    canvas.transform().SetParent(&high.transform());  // no longer a root canvas
    EXPECT_EQ((std::vector<Canvas*>{&high, &low}), ui.SortedCanvases());
    canvas.transform().SetParent(nullptr);
    high.gameObject().SetActive(false);
    EXPECT_EQ((std::vector<Canvas*>{&canvas, &low}), ui.SortedCanvases());
}

TEST_F(UiSystemTest, TheButtonsStateTintsItsGraphic) {
    int clicks = 0;
    Button& b = MakeButton(canvas, "b", {0, 0, 200, 200}, clicks);
    b.colors.highlightedColor = {1, 1, 0, 1};
    b.colors.pressedColor = {1, 0, 0, 1};
    auto* image = b.GetComponent<Image>();
    // A half-grey base shows that the tint multiplies the image's colour instead of replacing it:
    // times the pressed red it gives 0.5, 0, 0.
    image->color = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(b.state(), Selectable::State::Normal);

    input.PointerMove({100, 100});
    Frame();
    EXPECT_EQ(b.state(), Selectable::State::Highlighted);
    input.PointerDown({100, 100});
    Frame();
    EXPECT_EQ(b.state(), Selectable::State::Pressed);
    EXPECT_EQ(image->displayColor(), (Color{0.5f, 0, 0, 1}));
    input.PointerMove({500, 500});
    Frame();
    EXPECT_EQ(b.state(), Selectable::State::Normal) << "dragged off";
    b.interactable = false;
    // No frame runs after interactable changes, so the colour has to be worked out when asked for.
    // The default disabled tint is 0.784 per channel with alpha 0.5.
    EXPECT_EQ(image->displayColor(), (Color{0.5f * 0.784f, 0.5f * 0.784f, 0.5f * 0.784f, 0.5f}));
}

TEST_F(UiSystemTest, ClickActionsOfDestroyedOwnersAreSkipped) {
    int clicks = 0, ownerClicks = 0;
    Button& b = MakeButton(canvas, "b", {0, 0, 200, 200}, clicks);
    auto& owner = world.CreateGameObject("owner");
    // Tied to the owner's lifetime, unlike the counter MakeButton adds, so after the owner is gone
    // a press raises clicks alone.
    b.onClick.AddListener(owner, [&ownerClicks] { ++ownerClicks; });
    EXPECT_TRUE(b.Press());
    world.Destroy(owner);
    Frame();
    EXPECT_TRUE(b.Press());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ownerClicks, 1);
}

TEST_F(UiSystemTest, TheInputHookAnswersForTheUi) {
    // Spans y from 1500 to 1920, so the press at 1600 starts on it and the one at 500 starts on
    // nothing.
    MakeImage(canvas, "panel", {0, 1500, 1080, 420});
    input.PointerDown({500, 1600});
    Frame();
    EXPECT_TRUE(input.pressStartedOverUi());
    input.PointerUp();
    // Release and new press share a frame, and the answer must be the one for the newer press.
    input.PointerDown({500, 500});
    Frame();
    EXPECT_FALSE(input.pressStartedOverUi());
}

}  // namespace
