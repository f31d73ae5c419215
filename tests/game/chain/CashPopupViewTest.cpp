// The cash pop-ups and the cash label as the player sees them in the running gameplay scene: a
// readable size wherever a pop-up is, no pop-up on top of the one before, the label on screen.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chain/PlayerMovement.h"
#include "game/core/GameConstants.h"
#include "game/decoration/SnakeBody.h"
#include "tests/support/GameplayScene.h"

namespace chain_test {
namespace {

using engine::GameObject;
using engine::vec2;
using engine::vec3;

struct ScreenBox {
    vec2 low, high;
    float height() const { return high.y - low.y; }
    bool Overlaps(const ScreenBox& o) const {
        return low.x < o.high.x && o.low.x < high.x && low.y < o.high.y && o.low.y < high.y;
    }
};

class CashPopupViewTest : public testing_support::GameplayScene {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    CashPopupViewTest() {
        world.screen().width = kWidth;
        world.screen().height = kHeight;
        LoadGameplay();
    }

    // The run under way with the chain the level set up, a little past the start, on a track
    // with nothing on it but the floor: a hit would shake the camera and end the run.
    void StartRun() {
        const engine::Transform& floor = Chain().floorCollider->transform();
        for (engine::Transform* part : Manager().activeLevel->transform().children())
            if (!floor.IsChildOf(*part)) part->gameObject().SetActive(false);
        StepFrames(5);
        Chain().StartMovement();
        StepFrames(30);
    }

    ScreenBox OnScreen(GameObject& obj) {
        const engine::Camera& camera = *engine::Camera::main();
        ScreenBox box{vec2(1e30f), vec2(-1e30f)};
        for (const vec3& corner : engine::RectTransform::Of(obj).GetWorldCorners()) {
            const vec3 p = camera.WorldToScreenPoint(corner);
            box.low = glm::min(box.low, vec2(p));
            box.high = glm::max(box.high, vec2(p));
        }
        return box;
    }

    std::vector<GameObject*> ShownPopups() const {
        std::vector<GameObject*> shown;
        for (auto& popup : Pool().pooledObjects)
            if (popup && popup->activeSelf()) shown.push_back(popup.get());
        return shown;
    }
    // Shows an amount and returns the pop-up that it took from the pool.
    GameObject& Show(int amount) {
        const std::vector<GameObject*> before = ShownPopups();
        Chain().ItemPricePopup(amount);
        for (GameObject* popup : ShownPopups())
            if (std::find(before.begin(), before.end(), popup) == before.end()) return *popup;
        throw std::runtime_error("no pop-up was shown");
    }
    GameObject& PopupStart() const { return Chain().canvasObj->transform().GetChild(0).gameObject(); }
};

// Where the pop-up starts relative to the hand, from well in front of it to close to the camera.
class PopupSizeTest : public CashPopupViewTest, public ::testing::WithParamInterface<float> {};

TEST_P(PopupSizeTest, APopupKeepsAReadableSizeOnScreenForItsWholeLife) {
    StartRun();
    PopupStart().transform().SetLocalPosition(PopupStart().transform().localPosition() + vec3(0, 0, GetParam()));
    GameObject& popup = Show(4);
    float smallest = 1e30f, largest = 0;
    // The camera follows the hand while the pop-up stays where it rises: the camera closes in.
    for (int frame = 0; frame < 45 && popup.activeSelf(); ++frame) {
        world.Frame(kFrame);
        if (engine::Camera::main()->WorldToViewportPoint(popup.transform().position()).z < 1) break;
        const float h = OnScreen(popup).height();
        smallest = std::min(smallest, h);
        largest = std::max(largest, h);
    }
    EXPECT_GE(smallest, 0.025f * kHeight);
    EXPECT_LE(largest, 0.1f * kHeight);
}

INSTANTIATE_TEST_SUITE_P(SpawnPoints, PopupSizeTest, ::testing::Values(40.0f, 0.0f, -6.0f, -10.0f));

// Seconds between two amounts, from the same frame to about one donut apart at full speed.
class PopupStackTest : public CashPopupViewTest, public ::testing::WithParamInterface<float> {};

TEST_P(PopupStackTest, ASecondPopupNeverCoversTheOneStillShowing) {
    StartRun();
    for (int pair = 0; pair < 6; ++pair) {  // each pair draws its rises afresh
        GameObject& older = Show(4);
        world.Frame(GetParam());
        GameObject& newer = Show(4);
        ASSERT_NE(&older, &newer);
        for (int frame = 0; frame < 50 && older.activeSelf() && newer.activeSelf(); ++frame) {
            EXPECT_FALSE(OnScreen(older).Overlaps(OnScreen(newer))) << "pair " << pair << " frame " << frame;
            world.Frame(kFrame);
        }
        StepFrames(60);  // both gone
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, PopupStackTest, ::testing::Values(0.001f, 0.1f, 0.2f));

// A burst of amounts, one every few frames for two seconds as a row of coins gives, on each
// window shape: the column of pop-ups it builds stays in the play area under the level's title,
// and no two readable pop-ups cover each other (an old one in a new one's way is cleared).
struct WindowShape {
    int width, height;
};

class PopupBurstTest : public CashPopupViewTest, public ::testing::WithParamInterface<WindowShape> {};

TEST_P(PopupBurstTest, ABurstStaysUnderTheTitleWithoutPilingUp) {
    world.screen().width = GetParam().width;
    world.screen().height = GetParam().height;
    StartRun();
    // The HUD's canvas lays out in screen pixels already.
    float titleBottom = 1e30f;
    for (const vec3& corner : engine::RectTransform::Of(*Manager().ui_levelMenu).GetWorldCorners())
        titleBottom = std::min(titleBottom, corner.y);
    float highest = 0;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame % 4 == 0 && frame < 110) Show(1);
        world.Frame(kFrame);
        std::vector<ScreenBox> readable;
        for (GameObject* popup : ShownPopups()) {
            const ScreenBox box = OnScreen(*popup);
            highest = std::max(highest, box.high.y);
            if (popup->transform().GetChild(0).gameObject().GetComponent<engine::Text>()->displayColor().a <= 0) continue;
            for (const ScreenBox& other : readable) EXPECT_FALSE(box.Overlaps(other)) << "frame " << frame;
            readable.push_back(box);
        }
    }
    EXPECT_LE(highest, titleBottom);
}

INSTANTIATE_TEST_SUITE_P(Windows, PopupBurstTest,
                         ::testing::Values(WindowShape{540, 960}, WindowShape{720, 1280}, WindowShape{1280, 720}));

TEST_F(CashPopupViewTest, TheCashLabelStaysOnScreenWithTheHandSteeredToEitherEdge) {
    StartRun();
    GameObject& panel = Chain().m_cashText->transform().parent()->gameObject();
    const float limit = Chain().GetComponent<Game::PlayerMovement>()->xLimit;
    for (float x : {-limit, limit, 0.0f}) {
        vec3 p = Chain().transform().position();
        Chain().transform().SetPosition({x, p.y, p.z});
        StepFrames(60);  // the camera settles
        const ScreenBox box = OnScreen(panel);
        EXPECT_GE(box.low.x, 0) << "hand at " << x;
        EXPECT_LE(box.high.x, kWidth) << "hand at " << x;
        EXPECT_GE(box.low.y, 0) << "hand at " << x;
        EXPECT_LE(box.high.y, kHeight) << "hand at " << x;
    }
}

// The level sets a starting donut on the hand; the hand's first physics step takes it into the
// chain like any donut it touches, with its price added to the cash and shown as a pop-up, before
// the player has touched anything.
TEST_F(CashPopupViewTest, TheStartingDonutJoinsTheChainWithItsPricePopupAtTheLevelMenu) {
    GameObject& starter = Chain().transform().GetChild(0).gameObject();
    const int price = starter.GetComponent<Game::SnakeBody>()->m_price;
    StepFrames(3);
    EXPECT_FALSE(Game::GameConstants::IsPlayerMoving);
    ASSERT_EQ(Chain().BodyParts.size(), 1u);
    EXPECT_EQ(Chain().BodyParts[0].get(), &starter);
    EXPECT_EQ(Game::SnakeController::m_cash, 1 + price);
    std::vector<GameObject*> shown = ShownPopups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform().GetChild(0).gameObject().GetComponent<engine::Text>()->text,
              "+$" + std::to_string(price));
}

}  // namespace
}  // namespace chain_test
