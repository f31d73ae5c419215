#include "content/AdScreenBuilder.h"

#include "content/UiBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreen.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::vec2;
namespace colors = ui_colors;

using namespace ui_anchors;
// Above the HUD and its panels, so an ad covers them and takes every tap.
constexpr int kAdCanvasOrder = 100;
// A banner is 50 points high on a phone about 360 points wide.
constexpr vec2 kBannerSize{1080, 150};
// An MREC is 300 by 250 points.
constexpr vec2 kMrecSize{810, 675};

const engine::Color kBackdrop{0.12f, 0.06f, 0.16f, 0.96f};
const engine::Color kCloseColor{0.95f, 0.95f, 0.97f, 1};

// The house ad on the card: another game of the same kitchen.
void BuildCard(GameObject& card) {
    AddImage(card, "AdArt", {kCentre, {0, 230}, {420, 420}}, colors::kButton, "ui_round");
    AddImage(card, "AdArtHole", {kCentre, {0, 230}, {150, 150}}, colors::kCard, "ui_round");
    AddText(card, "AdTitle", "Sprinkle Street", {kCentre, {0, -60}, {760, 110}}, 84);
    AddText(card, "AdTagline", "Stack, glaze and serve. Free to play!", {kCentre, {0, -170}, {760, 90}}, 44);
    AddImage(card, "AdInstall", {kCentre, {0, -300}, {460, 120}}, colors::kAccent, "ui_rounded");
    AddText(card, "AdInstallLabel", "INSTALL", {kCentre, {0, -300}, {460, 120}}, 52, colors::kWhite);
}

void BuildFullScreen(GameObject& canvas, AdScreen& screen) {
    GameObject& root = AddImage(canvas, "FullScreenAd", UiRect::FullScreen(), kBackdrop).gameObject();
    GameObject& card =
        AddImage(root, "AdCard", {kCentre, {0, 60}, {880, 1100}}, colors::kCard, "ui_rounded").gameObject();
    BuildCard(card);
    screen.networkLabel = AddText(root, "AdNetwork", "Ad", {kCentre, {0, 720}, {880, 70}}, 40, colors::kWhite);
    screen.countdownLabel = AddText(root, "AdCountdown", "", {kCentre, {0, -600}, {880, 80}}, 52, colors::kWhite);
    screen.rewardNote = AddText(root, "AdRewardNote", "", {kCentre, {0, -700}, {880, 110}}, 38, colors::kGold);
    engine::Button& close = AddButton(root, "AdCloseButton", "X", {kTopRight, {-90, -90}, {120, 120}}, kCloseColor);
    close.onClick.AddListener(screen, [&screen] { screen.CloseAd(); });
    screen.closeButton = close.gameObject();
    screen.fullScreen = root;
    root.SetActive(false);
}

// The views show their ads but let taps through: a tap on a view would open the advertiser's page
// and leave the game, which a simulated network has no page for.
void BuildViews(GameObject& canvas, AdScreen& screen) {
    engine::Image& banner =
        AddImage(canvas, "AdBanner", {kBottom, {0, kBannerSize.y / 2}, kBannerSize}, colors::kWhite);
    banner.raycastTarget = false;
    screen.banner = banner;
    engine::Text& bannerLabel = AddText(banner.gameObject(), "AdBannerLabel", "Ad", {kCentre, {0, 0}, {1000, 110}}, 44);
    bannerLabel.raycastTarget = false;
    screen.bannerLabel = bannerLabel;
    banner.gameObject().SetActive(false);
    engine::Image& mrec = AddImage(canvas, "AdMrec", {kCentre, {0, 0}, kMrecSize}, colors::kWhite, "ui_rounded");
    mrec.raycastTarget = false;
    screen.mrec = mrec;
    // A house ad of the same kitchen, as on the full-screen card.
    for (engine::Image* art : {&AddImage(mrec.gameObject(), "AdMrecArt", {kCentre, {0, 110}, {300, 300}}, colors::kButton,
                                         "ui_round"),
                               &AddImage(mrec.gameObject(), "AdMrecArtHole", {kCentre, {0, 110}, {110, 110}},
                                         colors::kWhite, "ui_round")})
        art->raycastTarget = false;
    AddText(mrec.gameObject(), "AdMrecTitle", "Sprinkle Street", {kCentre, {0, -110}, {700, 90}}, 60).raycastTarget =
        false;
    engine::Text& mrecLabel = AddText(mrec.gameObject(), "AdMrecLabel", "Ad", {kCentre, {0, -230}, {700, 80}}, 40);
    mrecLabel.raycastTarget = false;
    screen.mrecLabel = mrecLabel;
    mrec.gameObject().SetActive(false);
}

}  // namespace

AdScreen& BuildAdScreens(engine::World& world) {
    GameObject& canvasObj = world.CreateGameObject("AdCanvas");
    auto& canvas = canvasObj.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.sortingOrder = kAdCanvasOrder;
    engine::RectTransform::Of(canvasObj);
    auto& screen = canvasObj.AddComponent<AdScreen>();
    BuildViews(canvasObj, screen);
    BuildFullScreen(canvasObj, screen);
    return screen;
}

}  // namespace Game
