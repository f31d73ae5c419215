/*
 * Builds the game's interface as a tree of plain objects, then hands references to its parts to
 * the GameManager and to the small components that run single panels. BuildHud makes the screen
 * canvas first and calls one builder per region, each adding objects, binding presses and filling
 * manager fields as it goes. Full-screen panels come from AddPanel and start switched off, so
 * showing one means activating its root. BuildWorldCanvas is separate and works in world units.
 * Several objects are addressed by child index, so the order in which children are added is part
 * of the contract.
 */
#include "content/HudBuilder.h"

#include <string>

#include "content/AdBillboards.h"
#include "content/DailyRewardBuilder.h"
#include "content/ObjectBuilder.h"
#include "engine/ui/PanelFit.h"
#include "content/UiBuilder.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/graphics/Animator.h"
#include "engine/ui/InputField.h"
#include "game/flow/AdsButton.h"
#include "game/flow/BonusLevel.h"
#include "game/flow/DrawName.h"
#include "game/flow/FailLevel.h"
#include "game/flow/GameManager.h"
#include "game/flow/PopupPanel.h"
#include "game/flow/PlainPayout.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::vec2;
namespace colors = ui_colors;

// Anchors of the screen's edges.
using namespace ui_anchors;

// The listener holds the owner by reference and the method pointer by value, so the owner has to
// stay at its address for as long as the button can fire. Owner is deduced from both arguments and
// the two must agree: a method that the class merely inherits would not compile here, because its
// pointer type names the base.
template <class Owner>
void Bind(engine::Button& button, Owner& owner, void (Owner::*action)()) {
    button.onClick.AddListener(owner, [&owner, action] { (owner.*action)(); });
}

// Keeps an ad-gated button clickable only while a rewarded ad is ready.
void GateOnRewardedAd(engine::Button& button) { button.gameObject().AddComponent<AdsButton>().ClickableButton = button; }

// A full-screen panel: a dimmed backdrop with a card in the middle that carries its title.
struct Panel {
    // Both members are references, so a Panel is only a handle for use while building. Content
    // goes on the card, while the manager is given the root: switching the root takes the
    // backdrop, card and content along together.
    GameObject& root;
    GameObject& card;
};

// The title is 80 units narrower than the card, so the default 860 card gets a 780 wide title. The
// root is already off when this returns, so a component that a caller adds to it can have its
// fields filled before the panel is first shown.
Panel AddPanel(GameObject& hud, const std::string& name, const std::string& title, vec2 cardSize = {860, 1000}) {
    GameObject& root = AddImage(hud, name, UiRect::FullScreen(), colors::kDim).gameObject();
    GameObject& card = AddImage(root, "Card", {kCentre, {0, 0}, cardSize}, colors::kCard, "ui_rounded").gameObject();
    AddText(card, "Title", title, {kTop, {0, -90}, {cardSize.x - 80, 120}}, 64);
    root.SetActive(false);
    return {root, card};
}

// A button placed on a panel's card, `fromBottom` above the card's lower edge.
engine::Button& AddCardButton(Panel& panel, const std::string& name, const std::string& label, float fromBottom,
                              engine::Color color = colors::kButton) {
    // Offsets run to the button's centre. With a height of 130, the common pair at 150 and 320
    // covers 85 to 215 and 255 to 385 above the card's edge, leaving a gap of 40; a third button
    // needs a step of about 170 to match.
    return AddButton(panel.card, name, label, {kBottom, {0, fromBottom}, {520, 130}}, color);
}

// An image with an on icon (child 0) and an off icon (child 1); pressing it runs `action`.
GameObject& AddToggle(GameObject& parent, const std::string& name, const std::string& icon, float y, GameManager& m,
                      void (GameManager::*action)()) {
    // Both icons cover the whole toggle, so one of them has to be inactive at any time. It is
    // built in the on state, and a saved off setting has to be applied later by swapping the two
    // children.
    GameObject& toggle = AddImage(parent, name, {kTop, {0, y}, {110, 110}}, colors::kAccent, "ui_round").gameObject();
    AddImage(toggle, "On", UiRect::FullScreen(), colors::kWhite, icon + "_on");
    AddImage(toggle, "Off", UiRect::FullScreen(), colors::kWhite, icon + "_off").gameObject().SetActive(false);
    Bind(toggle.AddComponent<engine::Button>(), m, action);
    return toggle;
}

// A boost button of the level menu: 0 icon, 1 label, 2 price group (coin, price text), 3 ad
// icon, 4 the burst played on purchase.
struct Boost {
    // These references are copied straight into the manager's fields by BuildBoosts; the struct
    // itself is not kept.
    GameObject& button;
    GameObject& price;
    engine::Text& priceText;
    GameObject& adIcon;
    engine::ParticleSystem& particle;
};

// On a boost button: the title along the top edge, the icon below it with a gap, both clear of
// the price tag at the bottom.
const UiRect kBoostLabel{kTop, {0, -24}, {184, 36}};
// Measured from the centre of a 220 high button, the label covers 68 to 104, this icon -36 to 64
// and the 56 high price tag -103 to -47. That leaves gaps of 4 and 11, so making the icon much
// larger would run it into one of them.
const UiRect kBoostIcon{kCentre, {0, 14}, {100, 100}};

// The children are added in the index order listed at Boost, so a new child belongs after the
// burst. The price tag and the ad icon sit on the same spot and both start active; the code that
// refreshes the button has to hide one of them.
Boost AddBoost(GameObject& hud, GameManager& m, void (GameManager::*buy)(), const std::string& name,
               const std::string& label, const std::string& icon, float x) {
    GameObject& button =
        AddImage(hud, name, {kBottom, {x, 230}, {200, 220}}, colors::kAccent, "ui_rounded").gameObject();
    Bind(button.AddComponent<engine::Button>(), m, buy);
    AddImage(button, "Icon", kBoostIcon, colors::kWhite, icon);
    AddText(button, "Label", label, kBoostLabel, 30, ReadableOn(colors::kAccent));
    GameObject& price =
        AddImage(button, "Price", {kBottom, {0, 35}, {170, 56}}, colors::kGold, "ui_rounded").gameObject();
    // The coin is anchored to the tag's left edge and covers 6 to 50 of its 170 units. The price
    // text is centred 20 right of the middle, covering 50 to 160, so it begins where the coin
    // ends.
    AddImage(price, "Coin", {{0, 0.5f}, {28, 0}, {44, 44}}, colors::kWhite, "icon_coin");
    engine::Text& priceText = AddText(price, "PriceText", "40", {{0.5f, 0.5f}, {20, 0}, {110, 50}}, 34);
    GameObject& adIcon =
        AddImage(button, "AdIcon", {kBottom, {0, 35}, {90, 56}}, colors::kWhite, "icon_ad").gameObject();
    GameObject& burst = AddUiObject(button, "Particle", {kCentre, {0, 0}, {200, 200}});
    engine::ParticleSystem& particle = AddBurst(burst, nullptr, 30);
    return {button, price, priceText, adIcon, particle};
}

void BuildTopBar(GameObject& hud, GameManager& m) {
    GameObject& menu = AddUiObject(hud, "LevelMenu", {kTop, {0, -150}, {640, 150}});
    GameObject& bar =
        AddImage(menu, "ProgressBar", {kCentre, {0, -30}, {560, 40}}, colors::kCard, "ui_rounded").gameObject();
    // FullScreen here means the whole of the parent, so the fill matches the bar's 560 by 40.
    // Progress is shown through the fill amount and not by resizing, and it starts at 0 so that
    // the bar is empty until the first update.
    engine::Image& fill = AddImage(bar, "Fill", UiRect::FullScreen(), colors::kButton, "ui_rounded");
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0);
    m.ui_levelMenu = menu;
    m.levelText = AddText(menu, "LevelText", "LEVEL 1", {kCentre, {0, 35}, {560, 70}}, 56);

    GameObject& coin =
        AddImage(hud, "Coins", {kTopRight, {-170, -70}, {280, 90}}, colors::kCard, "ui_rounded").gameObject();
    AddImage(coin, "CoinIcon", {{0, 0.5f}, {45, 0}, {70, 70}}, colors::kWhite, "icon_coin");
    // The manager receives the whole Coins object and not this text, so code that changes the
    // balance has to find the label beneath it. Keep the icon as child 0 and the label as child 1
    // when adding to the group.
    AddText(coin, "Balance", "100", {kCentre, {25, 0}, {190, 80}}, 48);
    m.ui_coin = coin;
}

void BuildMenuButtons(GameObject& hud, GameManager& m) {
    // The label is left empty because the gear picture stands in for it.
    engine::Button& settings = AddButton(hud, "button_Settings", "", {kTopLeft, {80, -230}, {110, 110}}, colors::kAccent);
    Bind(settings, m, &GameManager::SettingButtonClicked);
    // The gear is only a picture: presses go to the button under it.
    AddImage(settings.gameObject(), "Icon", {kCentre, {0, 0}, {80, 80}}, colors::kWhite, "icon_settings").raycastTarget =
        false;
    m.ui_settingButton = settings.gameObject();
    // The panel hangs below the settings button: the button ends 285 below the screen's top and
    // the panel starts at 310. Its three 110 high toggles are 140 apart, which leaves 30 between
    // them and 25 at both ends of the 440 height. A fourth toggle would need a taller panel.
    GameObject& panel =
        AddImage(hud, "SettingPanel", {kTopLeft, {80, -530}, {140, 440}}, colors::kCard, "ui_rounded").gameObject();
    m.hapticImage = AddToggle(panel, "Haptic", "icon_haptic", -80, m, &GameManager::ToggleHaptic);
    m.soundImage = AddToggle(panel, "Sound", "icon_sound", -220, m, &GameManager::ToggleSound);
    m.musicImage = AddToggle(panel, "Music", "icon_music", -360, m, &GameManager::ToggleMusic);
    panel.SetActive(false);
    m.ui_SettingPanel = panel;

    // This column steps down by 160 with 140 high buttons, so 20 stays free between neighbours.
    engine::Button& daily = AddButton(hud, "button_DailyReward", "GIFT", {kTopRight, {-90, -220}, {140, 140}});
    Bind(daily, m, &GameManager::ShowDailyRewardPanel);
    m.button_dailyReward = daily.gameObject();
    engine::Button& store = AddButton(hud, "button_Store", "STORE", {kTopRight, {-90, -380}, {140, 140}});
    Bind(store, m, &GameManager::ShowStore);
    m.button_Store = store.gameObject();
    engine::Button& name = AddButton(hud, "button_Name", "NAME", {kTopRight, {-90, -540}, {140, 140}});
    Bind(name, m, &GameManager::OpenDrawPanel);
    name.gameObject().SetActive(false);
    m.button_Name = name.gameObject();
    // Built hidden, since it has a purpose only while there is an ad to close; its press goes to
    // HideMRECAd.
    engine::Button& closeMrec = AddButton(hud, "button_CloseMrec", "X", {kBottom, {260, 760}, {80, 80}}, colors::kInk);
    Bind(closeMrec, m, &GameManager::HideMRECAd);
    closeMrec.gameObject().SetActive(false);
    m.button_CloseMrec = closeMrec.gameObject();

    m.ui_swipe = AddText(hud, "SwipeHint", "SWIPE TO PLAY", {kBottom, {0, 480}, {800, 120}}, 72).gameObject();
    // The hint shares the store button's height on screen. Its right edge lies 160 in from the
    // screen's right side, exactly where the store button's left edge is, so moving the button
    // means moving this text too.
    GameObject& tutorial =
        AddText(hud, "StoreTutorial", "NEW SHAPES IN THE STORE!", {kTopRight, {-420, -380}, {520, 100}}, 40)
            .gameObject();
    tutorial.SetActive(false);
    m.ui_tutorialSwipe = tutorial;
}

// Four 200 wide buttons stand at -360, -120, 120 and 360, which leaves 40 between them and 80 to
// each side of the 1080 wide reference. The three boosts share AddBoost; the magnet is built by
// hand because it has no price and orders its children differently.
void BuildBoosts(GameObject& hud, GameManager& m) {
    Boost speed = AddBoost(hud, m, &GameManager::UpdateSpeed, "ui_IncreaseSpeed", "SPEED", "icon_speed", -360);
    m.ui_IncreaseSpeed = speed.button;
    m.PriceSpeed = speed.price;
    m.priceSpeedText = speed.priceText;
    m.speedAdButton = speed.adIcon;
    m.speedParticle = speed.particle;
    Boost score = AddBoost(hud, m, &GameManager::UpdateScore, "ui_IncreaseScore", "SCORE", "icon_score", -120);
    m.ui_IncreaseScore = score.button;
    m.PriceScore = score.price;
    m.priceScoreText = score.priceText;
    m.scoreAdButton = score.adIcon;
    m.scoreParticle = score.particle;
    Boost shield = AddBoost(hud, m, &GameManager::UpdateShield, "ui_Shield", "SHIELD", "icon_shield", 120);
    m.ui_Shield = shield.button;
    m.PriceShield = shield.price;
    m.priceShieldText = shield.priceText;
    m.shieldAdButton = shield.adIcon;
    m.shieldParticle = shield.particle;

    // The magnet: 1 the free face, 3 the paid (ad) face.
    GameObject& magnet =
        AddImage(hud, "ui_magnetButton", {kBottom, {360, 230}, {200, 220}}, colors::kAccent, "ui_rounded").gameObject();
    Bind(magnet.AddComponent<engine::Button>(), m, &GameManager::GetMagnetReward);
    AddImage(magnet, "Icon", kBoostIcon, colors::kWhite, "icon_magnet");
    // This face goes in before the label, unlike on the boosts, so that it lands on index 1 and
    // the ad face on 3. Both faces sit at the same height on the button and start active, so one
    // has to be hidden when the state is known.
    AddText(magnet, "FreeFace", "FREE", {kBottom, {0, 35}, {170, 56}}, 36, ReadableOn(colors::kAccent));
    AddText(magnet, "Label", "MAGNET", kBoostLabel, 30, ReadableOn(colors::kAccent));
    AddImage(magnet, "AdFace", {kBottom, {0, 35}, {90, 56}}, colors::kWhite, "icon_ad");
    m.ui_magnetButton = magnet;
}

// The better-donut offer: one of its donuts (the chain templates from 1 on) is shown at a time.
void BuildBetterDonutOffer(GameObject& hud, GameManager& m) {
    Panel offer = AddPanel(hud, "BetterDonutOffer", "BETTER DONUTS?");
    auto& popup = offer.root.AddComponent<PopupPanel>();
    // The list index is one less than the number in the name: donuts[0] is BetterDonut_1. The
    // three pictures share one rect and are all left active here, so the choice of which to show
    // has to be made before the offer is seen.
    for (const char* name : {"BetterDonut_1", "BetterDonut_2", "BetterDonut_3"})
        popup.donuts.emplace_back(
            AddImage(offer.card, name, {kCentre, {0, 80}, {420, 420}}, colors::kButton, "icon_shape").gameObject());
    engine::Button& claim = AddCardButton(offer, "button_ClaimBetter", "WATCH AD", 320, colors::kGold);
    // Claiming goes to the panel's own component, while declining goes to the manager. The
    // component also gets the skip button as an object, so it can control that button's visibility
    // without handling its press.
    Bind(claim, popup, &PopupPanel::Claim);
    GateOnRewardedAd(claim);
    engine::Button& skip = AddCardButton(offer, "button_NoThanks", "NO THANKS", 150, colors::kInk);
    Bind(skip, m, &GameManager::HidePopupPanel);
    popup.skipBtn = skip.gameObject();
    m.ui_popupPanel = offer.root;
}

void BuildEndPanels(GameObject& hud, GameManager& m) {
    // One panel serves two stages, each an object that covers the card. The revive stage starts
    // off and the game-over stage on, and FailLevel receives both so that it can switch between
    // them.
    Panel fail = AddPanel(hud, "LevelFail", "LEVEL FAILED");
    GameObject& gameOver = AddUiObject(fail.card, "GameOverPanel", UiRect::FullScreen());
    engine::Button& retry = AddButton(gameOver, "button_Retry", "RETRY", {kBottom, {0, 160}, {520, 130}});
    Bind(retry, m, &GameManager::Restart);
    GameObject& revive = AddUiObject(fail.card, "RevivePanel", UiRect::FullScreen());
    // This holder groups the ring and the button, and it carries the Animator, so an animation of
    // it moves both. The holder itself takes no press: the 240 by 120 button inside the 300 wide
    // ring does.
    GameObject& reviveButton = AddUiObject(revive, "reviveBtn", {kCentre, {0, 0}, {300, 300}});
    engine::Image& ring = AddImage(reviveButton, "Ring", UiRect::FullScreen(), colors::kButton, "ui_ring");
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial360;
    engine::Button& reviveAction =
        AddButton(reviveButton, "button_Revive", "REVIVE", {kCentre, {0, 0}, {240, 120}}, colors::kGold);
    Bind(reviveAction, m, &GameManager::Revive);
    GateOnRewardedAd(reviveAction);
    revive.SetActive(false);
    auto& failLevel = fail.root.AddComponent<FailLevel>();
    failLevel.revivePanel = revive;
    failLevel.gameOverPanel = gameOver;
    failLevel.reviveFill = ring;
    failLevel.reviveBtn = reviveButton;
    failLevel.reviveBtnAnimator = reviveButton.AddComponent<engine::Animator>();
    m.ui_levelFail = fail.root;

    // Until the multiplier screen exists, the win screen pays the plain coins and moves on.
    Panel win = AddPanel(hud, "WinMultiplier", "LEVEL COMPLETE!");
    // The card has a title and no button, so leaving this screen rests entirely on this component.
    win.root.AddComponent<PlainPayout>();
    m.ui_winMultiplier = win.root;

    Panel unlock = AddPanel(hud, "UnlockShape", "NEW SHAPE");
    engine::Image& progress =
        AddImage(unlock.card, "Progress", {kCentre, {0, 60}, {420, 420}}, colors::kAccent, "icon_shape");
    // The same picture is filled along its height to show progress towards the shape. The amount
    // is not set here, unlike that of the level bar, so it has to be set before the panel is
    // shown.
    progress.type = engine::Image::Type::Filled;
    progress.fillMethod = engine::Image::FillMethod::Vertical;
    Bind(AddCardButton(unlock, "button_Continue", "CONTINUE", 170), m, &GameManager::LevelComplete);
    m.ui_unlockShape = unlock.root;

    Panel claim = AddPanel(hud, "ClaimDonut", "CLAIM YOUR DONUT");
    AddCardButton(claim, "button_ClaimDonut", "CLAIM", 170, colors::kGold);
    m.ui_claimDonut = claim.root;

    BuildBetterDonutOffer(hud, m);
}

// The naming panel of the packing box: a text field, an ad-gated save and a clear.
void BuildNamePanel(GameObject& hud, GameManager& m) {
    Panel name = AddPanel(hud, "NamePanel", "NAME YOUR BOX");
    auto& drawName = name.root.AddComponent<DrawName>();
    GameObject& fieldObj =
        AddImage(name.card, "NameField", {kCentre, {0, 80}, {700, 130}}, colors::kWhite, "ui_rounded").gameObject();
    auto& field = fieldObj.AddComponent<engine::InputField>();
    // The typed text and the placeholder lie on the same rect, and the field is given both so that
    // it can tell them apart.
    field.textComponent = AddText(fieldObj, "Text", "", UiRect::FullScreen(), 56);
    field.placeholder = AddText(fieldObj, "Placeholder", "YOUR NAME", UiRect::FullScreen(), 56, colors::kHint);
    drawName.nameField = field;
    engine::Button& save = AddCardButton(name, "button_SaveName", "SAVE", 320, colors::kGold);
    // Saving runs through an ad and is gated on one being ready, while clearing below is bound
    // directly and stays available without an ad.
    Bind(save, drawName, &DrawName::WatchAdToSave);
    GateOnRewardedAd(save);
    Bind(AddCardButton(name, "button_ClearName", "CLEAR", 150, colors::kInk), drawName, &DrawName::ClearName);
    m.ui_DrawPanel = name.root;
}

void BuildMenuPanels(GameObject& hud, GameManager& m) {
    Panel bonus = AddPanel(hud, "BonusOffer", "BONUS LEVEL!");
    // Both answers go to this component and not to the manager, so that accepting and skipping are
    // handled in one place.
    auto& bonusLevel = bonus.root.AddComponent<BonusLevel>();
    engine::Button& play = AddCardButton(bonus, "button_PlayBonus", "PLAY", 320, colors::kGold);
    Bind(play, bonusLevel, &BonusLevel::WatchAd);
    GateOnRewardedAd(play);
    Bind(AddCardButton(bonus, "button_SkipBonus", "SKIP", 150, colors::kInk), bonusLevel, &BonusLevel::SkipBonusLevel);
    m.ui_BonusPlayUI = bonus.root;

    // At 960 by 1500 the card leaves 60 at each side and 210 above and below on the 1080 by 1920
    // reference.
    Panel store = AddPanel(hud, "Store", "STORE", {960, 1500});
    store.card.AddComponent<engine::PanelFit>();
    Bind(AddCardButton(store, "button_CloseStore", "CLOSE", 120, colors::kInk), m, &GameManager::HideStore);
    m.ui_Store = store.root;

    BuildNamePanel(hud, m);

    BuildDailyRewardPanel(hud, m);

    Panel exit = AddPanel(hud, "ExitPanel", "LEAVE THE GAME?");
    Bind(AddCardButton(exit, "button_Stay", "STAY", 320, colors::kGold), m, &GameManager::HideExitPanel);
    Bind(AddCardButton(exit, "button_Quit", "QUIT", 150, colors::kInk), m, &GameManager::CloseApp);
    m.ui_exitPanel = exit.root;

    Panel offline = AddPanel(hud, "NoInternetPanel", "NO INTERNET");
    AddText(offline.card, "Message", "Please check your connection.", {kCentre, {0, 0}, {760, 120}}, 44);
    Bind(AddCardButton(offline, "button_RetryInternet", "RETRY", 170), m, &GameManager::CheckedForInternet);
    m.ui_NoInternetPanel = offline.root;
}

}  // namespace

WorldHud BuildWorldCanvas(GameObject& parent) {
    // Sizes under this canvas are world units and not reference pixels: the canvas is 6 by 4, and
    // the cash label's font size of 1 suits its 0.9 high panel.
    GameObject& canvas = AddUiObject(parent, "WorldCanvas", {kCentre, {1, 1}, {6, 4}});
    canvas.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    // This has to be the first child added, because the start of the cash pop-ups is read from
    // child 0 of the canvas.
    AddUiObject(canvas, "PopupStart", {kCentre, {0, 1.2f}, {1, 1}});
    GameObject& panel =
        AddImage(canvas, "CashPanel", {kCentre, {-3, 0}, {2.4f, 0.9f}}, colors::kCard, "ui_rounded").gameObject();
    engine::Text& cash = AddText(panel, "Cash", "$1", UiRect::FullScreen(), 1, {0.1f, 0.45f, 0.2f, 1});
    // Beside the hand steered to an edge the panel would be cut by the edge of the view.
    panel.AddComponent<engine::KeepOnScreen>();

    // The two icons start as null and are filled in below, once the helper that makes them exists.
    WorldHud hud{canvas, cash, nullptr, nullptr};
    // The return type is spelled out because a lambda would otherwise drop the reference and try
    // to return the object by value. The radial fill is the first child of its backing, as
    // WorldHud promises, and each icon starts hidden.
    auto icon = [&canvas](const std::string& name, const std::string& sprite) -> GameObject& {
        GameObject& back =
            AddImage(canvas, name, {kCentre, {-0.9f, 2.5f}, {0.8f, 0.8f}}, colors::kCard, "ui_round").gameObject();
        engine::Image& fill = AddImage(back, "Fill", UiRect::FullScreen(), colors::kAccent, sprite);
        fill.type = engine::Image::Type::Filled;
        fill.fillMethod = engine::Image::FillMethod::Radial360;
        back.SetActive(false);
        return back;
    };
    hud.MagnetImg = icon("MagnetImg", "icon_magnet");
    hud.ShieldImg = icon("ShieldImg", "icon_shield");
    return hud;
}

// The manager has to outlive the HUD's buttons, since their listeners refer to it. The frame-rate
// label is stored in no manager field, so the caller has to keep the returned reference if it is
// to be updated.
engine::Text& BuildHud(engine::World& world, GameManager& manager) {
    GameObject& hud = world.CreateGameObject("HUD");
    auto& canvas = hud.AddComponent<engine::Canvas>();
    // The pixel offsets and sizes in the builders called below are laid out for this resolution.
    canvas.referenceResolution = {1080, 1920};
    engine::RectTransform::Of(hud);
    engine::Text& fps = AddText(hud, "FpsMeter", "60 fps", {kTopLeft, {110, -60}, {200, 50}}, 28);
    BuildTopBar(hud, manager);
    BuildMenuButtons(hud, manager);
    BuildBoosts(hud, manager);
    BuildEndPanels(hud, manager);
    BuildMenuPanels(hud, manager);
    // The billboards are given the world and not the HUD, since they stand beside the track
    // instead of on the screen.
    BuildAdBillboards(world);
    return fps;
}

}  // namespace Game
