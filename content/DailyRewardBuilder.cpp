#include "content/DailyRewardBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/ObjectBuilder.h"
#include "engine/ui/PanelFit.h"
#include "content/UiBuilder.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/DailyRewardPanel.h"
#include "game/flow/DailyRewardUI.h"
#include "game/flow/DailyRewards.h"
#include "game/flow/DailyRewardsInterface.h"
#include "game/flow/GameManager.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::vec2;
namespace colors = ui_colors;

using namespace ui_anchors;
constexpr vec2 kCardSize{960, 1300};

// The calendar's prizes, day 1 first.
constexpr int kPrizeCoins[] = {50, 75, 100, 150, 200, 300, 400, 500};

// The box opens within the 0.2 s the panel waits before it shows the prize (with a frame to spare:
// the box starts on the frame after it is asked to), stays open while the coins come out, and
// folds away just before the panel hides it, so it never vanishes on screen.
constexpr float kOpenTime = 0.16f;
constexpr float kFoldStart = 0.75f;
constexpr float kFoldEnd = 1.05f;
// Where the lid comes to rest once it has popped off: up and to the right, smaller, clear of the
// prize that rises out of the box and of the day's cell above.
constexpr vec2 kLidOff{240, -10};
constexpr float kLidOffScale = 0.65f;
// The dark inside of the box behind the prize: dark enough that the gold amount reads on it.
const engine::Color kBoxInside{0.45f, 0.12f, 0.3f, 1};

float Span(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }

void SetAlpha(GameObject* obj, float alpha) {
    if (!obj) return;
    if (auto* image = obj->GetComponent<engine::Image>()) image->color.a = alpha;
}

GameObject* Part(GameObject& box, const char* name) {
    engine::Transform* t = box.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// The box at `t` seconds into its opening (0: shut).
void PoseGiftBox(GameObject& box, float t) {
    const float open = Span(t, 0, kOpenTime);
    const float pop = 1 + 0.25f * std::sin(3.14159265f * open);  // a bounce as the lid lets go
    const float fold = Span(t, kFoldStart, kFoldEnd);
    const float shrink = 1 - fold * fold * (2.2f * fold - 1.2f);  // a small swell, then down to nothing
    const float size = pop * shrink;
    box.transform().SetLocalScale({size, size, 1});

    const float lift = 1 - (1 - open) * (1 - open);
    if (GameObject* lid = Part(box, "Lid")) {
        engine::RectTransform::Of(*lid).SetAnchoredPosition(kLidOff * lift);
        const float lidSize = 1 + (kLidOffScale - 1) * lift;
        lid->transform().SetLocalScale({lidSize, lidSize, 1});
        SetAlpha(lid, 1 - fold);
    }
    SetAlpha(Part(box, "Inside"), open);
}

engine::AnimatorControllerPtr GiftBox() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("GiftBox");
        c->AddBool("BoxOpen");
        c->AddState("Closed", 1.0f, true).Pose([](GameObject& box, float) { PoseGiftBox(box, 0); });
        c->AddState("Open", kFoldEnd).Pose(PoseGiftBox);
        c->AddTransition("Closed", "Open").If("BoxOpen");
        c->AddTransition("Open", "Closed").IfNot("BoxOpen");
        return c;
    }();
    return controller;
}

// The coin that bursts out of the box.
engine::Template CoinTemplate() {
    return engine::Template("Coin", [](GameObject& coin) {
        engine::RectTransform::Of(coin).SetSizeDelta({90, 90});
        auto& image = coin.AddComponent<engine::Image>();
        image.sprite = "icon_coin";
        image.color = colors::kWhite;
        image.raycastTarget = false;
    });
}

DailyRewards& AddCalendar(GameObject& holder) {
    auto& calendar = holder.AddComponent<DailyRewards>();
    for (int coins : kPrizeCoins) calendar.rewards.push_back({"coins", coins, "icon_coin"});
    return calendar;
}

// The day's cell at the top of the card: "DAY" over the prize.
void AddDayCell(GameObject& card, DailyRewardsInterface& panel) {
    GameObject& group = AddUiObject(card, "dailyRewardsGroup", {kTop, {0, -250}, {420, 150}});
    GameObject& cellObj = AddImage(group, "DayCell", UiRect::FullScreen(), colors::kAccent, "ui_rounded").gameObject();
    AddImage(cellObj, "Icon", {{0, 0.5f}, {70, 0}, {90, 90}}, colors::kWhite, "icon_coin");
    auto& cell = cellObj.AddComponent<DailyRewardUI>();
    cell.showRewardName = true;
    cell.textReward = AddText(cellObj, "RewardAmount", "50 coins", {kCentre, {45, 0}, {300, 90}}, 52, ReadableOn(colors::kAccent));
    panel.dailyRewardsGroup = group;
}

// The box in the middle of the card with what comes out of it.
void AddGiftBox(GameObject& card, DailyRewardsInterface& panel) {
    GameObject& box = AddImage(card, "rewardContainer", {kCentre, {0, 60}, {360, 360}}, colors::kButton, "ui_rounded")
                          .gameObject();
    AddImage(box, "Ribbon", {kCentre, {0, 0}, {70, 360}}, colors::kGold);
    AddImage(box, "Inside", {kTop, {0, -105}, {320, 170}}, kBoxInside, "ui_rounded").raycastTarget = false;
    AddImage(box, "Lid", {kTop, {0, 0}, {400, 90}}, colors::kGold, "ui_rounded");
    box.AddComponent<engine::Animator>(GiftBox());
    PoseGiftBox(box, 0);
    panel.rewardContainer = box;

    panel.collectImage = AddUiObject(card, "collectImage", {kCentre, {0, 60}, {10, 10}});
    // Over the box's open top, drawn after the box: only shown once the lid is off.
    GameObject& rewardText = AddUiObject(card, "RewardText", {kCentre, {0, 135}, {500, 200}});
    AddText(rewardText, "Amount", "0", UiRect::FullScreen(), 140, colors::kGold);
    rewardText.SetActive(false);
    panel.RewardText = rewardText;

    GameObject& glow = AddUiObject(card, "rewardParticle", {kCentre, {0, 60}, {420, 420}});
    AddBurst(glow, nullptr, 40);
    glow.SetActive(false);
    panel.rewardParticle = glow;
    GameObject& sparkle = AddUiObject(card, "claimParticle", {kCentre, {0, 60}, {420, 420}});
    AddBurst(sparkle, nullptr, 25);
    panel.claimParticle = sparkle;

    GameObject& marker = AddImage(card, "rewardAvailable", {kCentre, {170, 230}, {90, 90}}, colors::kGold, "ui_round")
                             .gameObject();
    AddText(marker, "Mark", "!", UiRect::FullScreen(), 60, ReadableOn(colors::kGold));
    marker.SetActive(false);
    panel.rewardAvailable = marker;
}

void AddStatus(GameObject& card, DailyRewardsInterface& panel) {
    // Narrower than the card: the close button sits in its upper right corner.
    panel.timeText = AddText(card, "timeText", "Daily Reward", {kTop, {0, -90}, {720, 120}}, 60);
    panel.textTimeDue = AddText(card, "textTimeDue", "", {kCentre, {0, -220}, {880, 110}}, 40);
}

void AddButtons(GameObject& card, DailyRewardsInterface& panel) {
    auto button = [&card](const std::string& name, const std::string& label, float x, float fromBottom,
                          engine::Color color) -> engine::Button& {
        return AddButton(card, name, label, {kBottom, {x, fromBottom}, {400, 130}}, color);
    };
    panel.buttonClaim = button("button_ClaimDaily", "CLAIM", -215, 300, colors::kButton);
    panel.buttonDoubleClaim = button("button_DoubleClaim", "CLAIM x2", 215, 300, colors::kGold);
    panel.buttonGetNow = button("button_GetNow", "GET NOW", 0, 300, colors::kGold);
    panel.buttonClose = button("button_CloseDaily", "CLOSE", 0, 120, colors::kInk);
    panel.buttonCloseWindow = AddButton(card, "button_CloseWindow", "X", {kTopRight, {-60, -60}, {90, 90}}, colors::kInk);
}

}  // namespace

void BuildDailyRewardPanel(GameObject& hud, GameManager& manager) {
    // The level flow shows this holder before it hides the panel inside it; the holder stays up,
    // so the calendar keeps its clock and countdown while the panel is closed.
    GameObject& holder = AddUiObject(hud, "DailyRewardHolder", UiRect::FullScreen());
    DailyRewards& calendar = AddCalendar(holder);
    auto& panel = holder.AddComponent<DailyRewardsInterface>();
    panel.dailyRewards = calendar;

    GameObject& root = AddImage(holder, "DailyRewardPanel", UiRect::FullScreen(), colors::kDim).gameObject();
    GameObject& card = AddImage(root, "Card", {kCentre, {0, 0}, kCardSize}, colors::kCard, "ui_rounded").gameObject();
    card.AddComponent<engine::PanelFit>();
    AddStatus(card, panel);
    AddDayCell(card, panel);
    AddGiftBox(card, panel);
    AddButtons(card, panel);
    panel.canvas = root;
    panel.cashImage = CoinTemplate();
    panel.coinSystem = manager.ui_coin->transform();
    root.SetActive(false);
    root.AddComponent<DailyRewardPanel>().RewardInterface = panel;
    manager.ui_dailyRewardPanel = root;
}

}  // namespace Game
