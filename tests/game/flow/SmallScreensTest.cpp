/*
 * Drives the small panels and ad-gated controls of the gameplay scene: the bonus-level offer, the
 * donut offer, the naming panel, the billboard and the ad button. A common fixture loads the
 * scene, and the fixtures built on it attach or fetch the component under test and wire its fields
 * by hand. Ads go to a recording facade, so a request only raises a count until the test itself
 * pays the reward or closes the ad. Results are read from the manager, the static game constants,
 * the stored preferences and the logged events.
 */
#include <memory>
#include <optional>

#include "engine/graphics/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/support/RecordingAdFacade.h"
#include "game/flow/AdsButton.h"
#include "game/flow/BonusLevel.h"
#include "game/flow/DrawName.h"
#include "game/flow/InGameAds.h"
#include "game/flow/PopupPanel.h"
#include "tests/game/flow/FlowRig.h"

namespace flow_test {
namespace {

using Game::AdFacade;
using testing_support::RecordingAdFacade;

class SmallScreensTest : public FlowRig {
protected:
    // Base constructors run first, so the scene and its manager already exist when a derived
    // fixture's constructor calls gm().
    SmallScreensTest() { LoadGameplay(); }

    // The static_cast is not checked at run time: it holds only while the current facade is a
    // RecordingAdFacade.
    static RecordingAdFacade& ads() { return static_cast<RecordingAdFacade&>(AdFacade::Current()); }
    // A switched-off object under `parent` (top level when empty), to put a component on before
    // it is first shown.
    GameObject& Hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject& obj = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        obj.SetActive(false);
        return obj;
    }
};

// --- the bonus offer

class BonusLevelTest : public SmallScreensTest {
protected:
    // The component and the counter must be in place before LoadScene, because that load is what
    // opens the offer. With checkBonusLevel at 6 the panel is showing when a test body starts.
    BonusLevelTest() {
        bonus = &gm().ui_BonusPlayUI->AddComponent<Game::BonusLevel>();
        gm().checkBonusLevel = 6;
        gm().LoadScene();
    }
    Game::BonusLevel* bonus = nullptr;
};

TEST_F(BonusLevelTest, TheWatchedAdReloadsTheMenuWithABonusLevel) {
    ASSERT_TRUE(Shown(gm().ui_BonusPlayUI));
    bonus->WatchAd();
    EXPECT_EQ(ads().requests().rewarded, 1);
    EXPECT_FALSE(gm().isBonusLevel) << "nothing before the reward";

    ASSERT_TRUE(ads().PayReward());
    EXPECT_TRUE(gm().isBonusLevel);
    // The parent tells where the active level came from: it must hang under BonusLevels, not
    // merely be flagged as a bonus.
    EXPECT_EQ(gm().activeLevel->transform().parent(), &gm().BonusLevels->transform());
    EXPECT_EQ(prefs::BonuslvlPlayed.Get(), 1);
    // GameConstants::bonusLevel is the request and gm().isBonusLevel the outcome. The request has
    // to be cleared once used, or a later load could take it for a new one.
    EXPECT_FALSE(GameConstants::bonusLevel) << "consumed by the level choice";
    EXPECT_FALSE(Shown(gm().ui_BonusPlayUI));
}

TEST_F(BonusLevelTest, AnAdClosedWithoutRewardLeavesTheOfferOpen) {
    bonus->WatchAd();
    ASSERT_TRUE(ads().CloseWithoutReward());
    EXPECT_TRUE(Shown(gm().ui_BonusPlayUI));
    EXPECT_FALSE(gm().isBonusLevel);
    EXPECT_EQ(ActiveLevelIndex(), 0);
}

TEST_F(BonusLevelTest, SkippingReloadsTheRegularLevelWithoutTheOffer) {
    GameConstants::bonusLevel = true;  // a leftover request must not turn the skip into a bonus level
    bonus->SkipBonusLevel();
    EXPECT_FALSE(Shown(gm().ui_BonusPlayUI));
    EXPECT_FALSE(gm().isBonusLevel);
    EXPECT_FALSE(GameConstants::bonusLevel);
    EXPECT_EQ(ActiveLevelIndex(), 0);
    // Skipping must not count as a played bonus level, nor ask for an ad.
    EXPECT_EQ(prefs::BonuslvlPlayed.Get(), 0);
    EXPECT_EQ(ads().requests().rewarded, 0);
}

// --- the better-donut offer

class PopupPanelTest : public SmallScreensTest {
protected:
    // Swaps the starting donut for four pieces with known names, so tests can check both the
    // chain's length and whether a piece was replaced. IsPlayerMoving is set by hand so that the
    // stop on opening can be seen.
    PopupPanelTest() {
        popup = gm().ui_popupPanel->GetComponent<Game::PopupPanel>();
        RemoveStartingDonut();
        SnakeController& chain = *gm().PlayerController;
        for (int i = 0; i < 4; ++i)
            chain.BodyParts.emplace_back(
                world.CreateGameObject("Dounut_Chain" + std::to_string(i), &chain.m_BodyParts->transform()));
        GameConstants::IsPlayerMoving = true;
    }
    int ShownDonuts() const {
        int shown = 0;
        for (const auto& d : popup->donuts) shown += d->activeSelf();
        return shown;
    }
    Game::PopupPanel* popup = nullptr;
};

// The test does not choose the index, so it checks the range 0 to 2 and that the shown donut
// matches it. Repeating the opening also covers the donut of an earlier round: were it left on
// beside a different one, ShownDonuts would return 2.
TEST_F(PopupPanelTest, OpeningStopsTheRunAndShowsOneDonut) {
    for (int round = 0; round < 5; ++round) {
        gm().ShowPopupPanel();
        EXPECT_FALSE(GameConstants::IsPlayerMoving);
        ASSERT_GE(popup->index, 0);
        ASSERT_LT(popup->index, 3);
        EXPECT_EQ(ShownDonuts(), 1);
        EXPECT_TRUE(popup->donuts[popup->index]->activeSelf());
        gm().ui_popupPanel->SetActive(false);
    }
}

TEST_F(PopupPanelTest, TheClaimedRewardMakesTheChainBetterDonutsAndResumesHalfASecondLater) {
    gm().ShowPopupPanel();
    // The prefab list runs one ahead of the popup's donuts: index 0 stands for changePrefab[1],
    // index 2 for changePrefab[3]. The name is read before the claim, while the offer is still
    // open.
    const std::string better = gm().PlayerController->changePrefab[popup->index + 1].name();
    popup->Claim();
    EXPECT_EQ(ads().requests().rewarded, 1);
    // Counted after the claim and before the reward, so the one extra interstitial can only come
    // from the reward.
    const int interstitials = ads().requests().interstitials;

    ASSERT_TRUE(ads().PayReward());
    EXPECT_FALSE(Shown(gm().ui_popupPanel));
    EXPECT_EQ(ads().requests().interstitials, interstitials + 1);
    world.Frame(kFrame);  // the swap waits for the end of the frame
    const auto& chain = gm().PlayerController->BodyParts;
    ASSERT_EQ(chain.size(), 4u);
    for (const auto& donut : chain) {
        ASSERT_TRUE(donut);
        // rfind with position 0 is a prefix test: it gives 0 when the name starts with the
        // prefab's name, so a suffix on the instance does no harm.
        EXPECT_EQ(donut->name().rfind(better, 0), 0u) << donut->name();
    }
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    StepFor(0.5f);
    EXPECT_TRUE(GameConstants::IsPlayerMoving);
}

TEST_F(PopupPanelTest, WithoutTheRewardTheOfferStaysOpenAndTheChainKeepsItsDonuts) {
    gm().ShowPopupPanel();
    popup->Claim();
    ASSERT_TRUE(ads().CloseWithoutReward());
    // One second is twice the half-second resume delay of a paid claim, so a wrongly scheduled
    // resume would show up here.
    StepFor(1);
    EXPECT_TRUE(Shown(gm().ui_popupPanel));
    EXPECT_FALSE(GameConstants::IsPlayerMoving);
    EXPECT_EQ(gm().PlayerController->BodyParts[0]->name(), "Dounut_Chain0");
}

TEST_F(PopupPanelTest, TheSkipButtonAndTheOffersOwnInterstitialOnRequest) {
    popup->skipBtn = Hidden("button_NoThanks");
    popup->ShowSkipBtn();
    EXPECT_TRUE(popup->skipBtn->activeSelf());
    const int interstitials = ads().requests().interstitials;
    popup->ShowAd();
    EXPECT_EQ(ads().requests().interstitials, interstitials + 1);
}

// --- the naming panel

class DrawNameTest : public SmallScreensTest {
protected:
    // The box starts on the last texture, so a switch to entry 0, "box_named", is visible. The
    // panel is off while the component is added and its field wired, which leaves the first
    // opening to the test.
    DrawNameTest() {
        SnakeController& chain = *gm().PlayerController;
        chain.boxMaterial = std::make_shared<Material>("Box");
        chain.boxTexture = {"box_named", "box_plain", "box_stripes"};
        chain.boxMaterial->mainTexture = "box_stripes";
        GameObject& panel = *gm().ui_DrawPanel;
        panel.SetActive(false);  // as the HUD builds it
        field = &world.CreateGameObject("NameField", &panel.transform()).AddComponent<InputField>();
        drawName = &panel.AddComponent<Game::DrawName>();
        drawName->nameField = *field;
    }
    std::string BoxTexture() const { return gm().PlayerController->boxMaterial->mainTexture; }
    InputField* field = nullptr;
    Game::DrawName* drawName = nullptr;
};

TEST_F(DrawNameTest, ThePanelOpensWithTheCurrentName) {
    gm().playerName = "Mia";
    gm().ui_DrawPanel->SetActive(true);
    EXPECT_EQ(field->text(), "Mia");
}

TEST_F(DrawNameTest, AWatchedAdSavesTheNameAppliesTheBoxAndReportsTheClaim) {
    // Set beforehand so that the check after the request proves WatchAdToSave clears it.
    GameConstants::revive = true;
    gm().ui_DrawPanel->SetActive(true);
    field->SetText("Mia");
    drawName->WatchAdToSave();
    EXPECT_FALSE(GameConstants::revive);
    EXPECT_EQ(prefs::PlayerName.Get(), "") << "nothing before the reward";

    ASSERT_TRUE(ads().PayReward());
    EXPECT_EQ(prefs::PlayerName.Get(), "Mia");
    EXPECT_EQ(gm().playerName, "Mia");
    EXPECT_EQ(BoxTexture(), "box_named");
    const auto logged = LoggedEvents("Shape_Unlock");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"]["Claimed"], "Box");
    // One claim is reported in two forms, an event with a parameter and a single design string,
    // each exactly once.
    EXPECT_EQ(DesignEvents("Shape_Unlock: Claimed: Box").size(), 1u);
}

TEST_F(DrawNameTest, SavingAnEmptyNameStoresItEmptyAndStillAppliesBoxZero) {
    gm().playerName = "Old";
    gm().ui_DrawPanel->SetActive(true);
    field->SetText("");
    drawName->SaveName();
    // Get() also returns an empty string when nothing was ever saved, so only HasKey shows that
    // the empty name was really written.
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerName"));
    EXPECT_EQ(prefs::PlayerName.Get(), "");
    EXPECT_EQ(gm().playerName, "");
    EXPECT_EQ(BoxTexture(), "box_named");
}

TEST_F(DrawNameTest, WithoutTheAnalyticsPlatformTheSaveSendsNoReportAtAll) {
    // This one flag silences both kinds of report, while the name must still be stored.
    Game::Data::Instance().firebaseLoaded = false;
    field->SetText("Mia");
    drawName->SaveName();
    EXPECT_EQ(prefs::PlayerName.Get(), "Mia");
    EXPECT_TRUE(LoggedEvents("Shape_Unlock").empty());
    EXPECT_TRUE(DesignEvents("Shape_Unlock: Claimed: Box").empty());
}

// Clearing ends in the same stored state as saving an empty name, but it is not a claim: no event
// is logged and no ad requested.
TEST_F(DrawNameTest, ClearingEmptiesTheFieldAndStoresTheEmptyNameWithoutReports) {
    prefs::PlayerName.Set("Mia");
    gm().playerName = "Mia";
    gm().ui_DrawPanel->SetActive(true);
    drawName->ClearName();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(prefs::PlayerName.Get(), "");
    EXPECT_EQ(gm().playerName, "");
    EXPECT_EQ(BoxTexture(), "box_named");
    EXPECT_TRUE(LoggedEvents("Shape_Unlock").empty());
    EXPECT_TRUE(DesignEvents("Shape_Unlock: Claimed: Box").empty());
    EXPECT_EQ(ads().requests().rewarded, 0);
}

TEST_F(DrawNameTest, TheBoxFollowsTheStoredSelection) {
    prefs::SelectedBoxInNamePanel.Set(2);
    gm().UpdateBoxWithName();
    EXPECT_EQ(BoxTexture(), "box_stripes");
}

// --- in-game ads

struct InGameAdCase {
    std::optional<int> inGameAd;  // empty: never configured
    bool isFixed;
    bool staysShown;
};

class InGameAdsTest : public SmallScreensTest, public ::testing::WithParamInterface<InGameAdCase> {};

TEST_P(InGameAdsTest, TheBillboardShowsOnlyWhenAllowedOrFixed) {
    const InGameAdCase c = GetParam();
    // An empty case leaves the preference unwritten, so the component meets its default rather
    // than a stored 0.
    if (c.inGameAd) prefs::InGameAd.Set(*c.inGameAd);
    GameObject& billboard = Hidden("Billboard");
    // Set while the object is still off, because the component decides on being shown; activeSelf
    // afterwards is its verdict.
    billboard.AddComponent<Game::InGameAds>().isFixed = c.isFixed;
    billboard.SetActive(true);
    EXPECT_EQ(billboard.activeSelf(), c.staysShown);
}

// Unset and 0 both hide the billboard and 1 shows it; isFixed overrides the first two.
INSTANTIATE_TEST_SUITE_P(Config, InGameAdsTest,
                         ::testing::Values(InGameAdCase{std::nullopt, false, false}, InGameAdCase{0, false, false},
                                           InGameAdCase{1, false, true}, InGameAdCase{0, true, true},
                                           InGameAdCase{std::nullopt, true, true}));

// --- ad-gated buttons

class AdsButtonTest : public SmallScreensTest {
protected:
    AdsButtonTest() {
        GameObject& obj = Hidden("button_Ad");
        clickable = &obj.AddComponent<Button>();
        icon = &world.CreateGameObject("AdIcon", &obj.transform()).AddComponent<Button>();
        adsButton = &obj.AddComponent<Game::AdsButton>();
        adsButton->ClickableButton = *clickable;
        adsButton->AdIcon = *icon;
    }
    // Also checks that button and icon agree, so it suits only tests where both are wired. The
    // test without an icon reads clickable directly.
    bool Usable() const {
        EXPECT_EQ(clickable->interactable, icon->interactable);
        return clickable->interactable;
    }
    Button* clickable = nullptr;
    Button* icon = nullptr;
    Game::AdsButton* adsButton = nullptr;
};

TEST_F(AdsButtonTest, EnabledWithoutAReadyAdItIsNotClickableUntilAnAdLoads) {
    adsButton->gameObject().SetActive(true);
    EXPECT_FALSE(Usable());
    AdFacade::OnAdsLoaded.Raise();
    EXPECT_TRUE(Usable());
    AdFacade::OnAdsLoadedFailed.Raise();
    EXPECT_FALSE(Usable());
}

TEST_F(AdsButtonTest, EnabledWithAReadyAdItIsClickable) {
    GameConstants::isRewardedAdReady = true;
    adsButton->gameObject().SetActive(true);
    EXPECT_TRUE(Usable());
    // Changing the flag raises no event, so the object is switched off and on to make the button
    // read it again.
    GameConstants::isRewardedAdReady = false;
    adsButton->gameObject().SetActive(false);
    adsButton->gameObject().SetActive(true);
    EXPECT_FALSE(Usable()) << "checked again at every enabling";
}

TEST_F(AdsButtonTest, AMissingControlIsSkippedAndADestroyedButtonStopsListening) {
    adsButton->AdIcon = nullptr;
    adsButton->gameObject().SetActive(true);
    // One listener while enabled is the baseline for the zero expected after destruction.
    EXPECT_EQ(AdFacade::OnAdsLoaded.size(), 1u);
    AdFacade::OnAdsLoaded.Raise();
    EXPECT_TRUE(clickable->interactable);

    world.Destroy(adsButton->gameObject());
    // A frame runs after Destroy so that removal is complete before the listeners are counted.
    world.Frame(kFrame);
    EXPECT_EQ(AdFacade::OnAdsLoaded.size(), 0u);
    EXPECT_EQ(AdFacade::OnAdsLoadedFailed.size(), 0u);
    AdFacade::OnAdsLoaded.Raise();  // nothing left to reach
}

}  // namespace
}  // namespace flow_test
