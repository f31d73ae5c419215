/*
 * Checks how the level menu sells its boosts: for coins while the balance covers the price and the
 * price is under sixty, otherwise for a rewarded ad. A BoostCase ties one boost's controller
 * fields to its stored price and its analytics names, so the same checks run over speed, score and
 * shield. LoadMenu writes the preferences, loads the scene and fits the buttons, in that order; a
 * test then presses a boost and, for an ad, settles the recorded request. The later tests cover
 * the speed cap, what score and shield grant, the magnet with its free first use, and a reward
 * that arrives after a scene reload.
 */
#include "engine/graphics/ParticleSystem.h"
#include "game/ads/AdFacade.h"
#include "tests/support/RecordingAdFacade.h"
#include "tests/game/flow/FlowRig.h"

namespace flow_test {
namespace {

using Game::AdFacade;
using testing_support::RecordingAdFacade;

// The HUD fields of one boost and the operations and keys that belong to it.
struct BoostCase {
    // Also names the test instances of the parameterized suites, so it has to be unique and made
    // of letters, digits or underscores.
    const char* name;
    // Pointers to members are bound to no controller, so one table serves every scene a test
    // loads; gm() or a local reference supplies the object at the time of use.
    void (GameManager::*press)();
    Ref<GameObject> GameManager::*button;
    Ref<GameObject> GameManager::*priceGroup;
    Ref<Text> GameManager::*priceText;
    Ref<GameObject> GameManager::*adIcon;
    Ref<ParticleSystem> GameManager::*particle;
    // True while the boost is offered for coins, false while it is offered for an ad.
    bool GameManager::*withCash;
    const prefs::IntPref* priceKey;
    // The event name and the parameter also form the design event's path, such as "Unlock_Speed:
    // Speed: Unlocked".
    const char* event;
    const char* parameter;
};

const BoostCase kSpeed{"Speed",
                       &GameManager::UpdateSpeed,
                       &GameManager::ui_IncreaseSpeed,
                       &GameManager::PriceSpeed,
                       &GameManager::priceSpeedText,
                       &GameManager::speedAdButton,
                       &GameManager::speedParticle,
                       &GameManager::UpdateSpeedWithCash,
                       &prefs::SpeedPrice,
                       "Unlock_Speed",
                       "Speed"};
const BoostCase kScore{"Score",
                       &GameManager::UpdateScore,
                       &GameManager::ui_IncreaseScore,
                       &GameManager::PriceScore,
                       &GameManager::priceScoreText,
                       &GameManager::scoreAdButton,
                       &GameManager::scoreParticle,
                       &GameManager::UpdateScoreWithCash,
                       &prefs::ScorePrice,
                       "Unlock_Score",
                       "Score"};
const BoostCase kShield{"Shield",
                        &GameManager::UpdateShield,
                        &GameManager::ui_Shield,
                        &GameManager::PriceShield,
                        &GameManager::priceShieldText,
                        &GameManager::shieldAdButton,
                        &GameManager::shieldParticle,
                        &GameManager::UpdateShieldWithCash,
                        &prefs::ShieldPrice,
                        "Unlock_Shield",
                        "Shield"};
const BoostCase kBoosts[] = {kSpeed, kScore, kShield};

class GameManagerBoostsTest : public FlowRig {
protected:
    // The level menu of level 4 (the first with the boosts on show) at a balance of `coins`.
    GameManager& LoadMenu(int coins) {
        // Stored before the load so that the scene comes up on this level and balance. The boost
        // parts can follow only after it, since they are attached to the loaded scene's buttons.
        prefs::Level.Set(4);
        prefs::Coins.Set(coins);
        LoadGameplay();
        GiveBoostsTheirParts();
        return gm();
    }

    // The rig's boost buttons are bare; give each the price group, price text, ad icon and burst
    // the HUD has, then refresh them as the level load does.
    void GiveBoostsTheirParts() {
        for (const BoostCase& b : kBoosts) {
            GameObject& button = *(gm().*b.button);
            GameObject& price = world.CreateGameObject("Price", &button.transform());
            gm().*b.priceGroup = price;
            gm().*b.priceText = world.CreateGameObject("PriceText", &price.transform()).AddComponent<Text>();
            gm().*b.adIcon = world.CreateGameObject("AdIcon", &button.transform());
            gm().*b.particle =
                world.CreateGameObject("Particle", &button.transform()).AddComponent<ParticleSystem>();
        }
        // The parts did not exist when the scene loaded, so this second refresh is what sets their
        // visibility and the price texts.
        gm().UpdateBoostButtonUI();
    }

    RecordingAdFacade& ads() { return static_cast<RecordingAdFacade&>(AdFacade::Current()); }
    float Speed() const { return gm().PlayerMovement->playerSpeed; }

    // The boost offers its cash price `text`, or only an ad when `text` is empty.
    void ExpectOffer(const BoostCase& b, const std::string& text) const {
        // Names the boost in a failure message, as the callers loop over several boosts.
        SCOPED_TRACE(b.name);
        const bool withCash = !text.empty();
        EXPECT_EQ(gm().*b.withCash, withCash);
        EXPECT_EQ(Shown(gm().*b.priceGroup), withCash);
        EXPECT_EQ(Shown(gm().*b.adIcon), !withCash);
        // The text is compared only for a cash offer; behind an ad offer the price group is hidden
        // and its text does not matter.
        if (withCash) {
            EXPECT_EQ((gm().*b.priceText)->text, text);
        }
    }
};

TEST_F(GameManagerBoostsTest, ACashPurchaseDoublesThatPriceAndLeavesTheOthersOnSale) {
    GameManager& m = LoadMenu(100);
    for (const BoostCase& b : kBoosts) ExpectOffer(b, "40");

    m.UpdateSpeed();

    // 100 - 40 = 60 coins, and the price goes from 40 to 80. Speed is now ad-only, while the other
    // two still cost 40, which 60 coins cover.
    EXPECT_EQ(prefs::Coins.Get(), 60);
    EXPECT_EQ(CoinText(), "60");
    EXPECT_EQ(prefs::SpeedPrice.Get(), 80);
    EXPECT_EQ(m.speedPrice, 80);
    ExpectOffer(kSpeed, "");
    ExpectOffer(kScore, "40");
    ExpectOffer(kShield, "40");
    EXPECT_EQ(ads().requests().rewarded, 0);
}

TEST_F(GameManagerBoostsTest, ABalanceBelowThePriceOffersEveryBoostForAnAd) {
    // 30 coins are short of the starting price of 40.
    LoadMenu(30);
    for (const BoostCase& b : kBoosts) ExpectOffer(b, "");
}

TEST_F(GameManagerBoostsTest, AStoredPriceOfSixtyOrMoreIsAdOnlyAtAnyBalance) {
    // The two prices sit on either side of the limit: 60 is already ad-only, 59 still sells for
    // coins. The huge balance rules out a lack of coins as the reason.
    prefs::ScorePrice.Set(60);
    prefs::ShieldPrice.Set(59);
    LoadMenu(100000);
    ExpectOffer(kScore, "");
    ExpectOffer(kShield, "59");
}

class EachBoostTest : public GameManagerBoostsTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(EachBoostTest, ACashPurchasePaysReportsAndPlaysItsBurst) {
    const BoostCase b = GetParam();
    GameManager& m = LoadMenu(100);

    (m.*b.press)();

    EXPECT_EQ(prefs::Coins.Get(), 60);
    EXPECT_EQ(b.priceKey->Get(), 80);
    EXPECT_TRUE((m.*b.particle)->isPlaying());
    const auto logged = LoggedEvents(b.event);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["params"][b.parameter], "Unlocked");
    // The same purchase is reported twice, as an event with parameters and as a design event, once
    // each.
    EXPECT_EQ(DesignEvents(std::string(b.event) + ": " + b.parameter + ": Unlocked").size(), 1u);
}

TEST_P(EachBoostTest, AnAdOnlyBoostIsGrantedOnlyWhenTheRewardIsPaid) {
    const BoostCase b = GetParam();
    GameManager& m = LoadMenu(30);
    // The boosts change different things in the game, but each logs its own event when granted, so
    // the log serves as a common sign.
    const auto granted = [&] { return !LoggedEvents(b.event).empty(); };

    (m.*b.press)();
    EXPECT_EQ(ads().requests().rewarded, 1);
    EXPECT_FALSE(granted());
    // Closing the ad settles the first request without a grant and leaves the offer standing, so
    // the second press can ask again.
    ASSERT_TRUE(ads().CloseWithoutReward());
    EXPECT_FALSE(granted());
    ExpectOffer(b, "");

    (m.*b.press)();
    ASSERT_TRUE(ads().PayReward());
    EXPECT_TRUE(granted());
    EXPECT_EQ(prefs::Coins.Get(), 30) << "an ad costs no coins";
    EXPECT_EQ(b.priceKey->Get(), 40) << "nor raises the price";
}

INSTANTIATE_TEST_SUITE_P(Boosts, EachBoostTest, ::testing::ValuesIn(kBoosts),
                         [](const auto& info) { return std::string(info.param.name); });

// Player speed before and after one boost.
struct SpeedCase {
    float before;
    float after;
};

class SpeedCapTest : public GameManagerBoostsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedCapTest, TheSpeedBoostAddsHalfAUnitUpToTheCap) {
    GameManager& m = LoadMenu(100);
    m.SetPlayerSpeed(GetParam().before);
    // Called directly, past the purchase, so only the speed rule is tested and neither coins nor
    // price play a part.
    m.IncreaseSpeed();
    EXPECT_FLOAT_EQ(Speed(), GetParam().after);
    EXPECT_FLOAT_EQ(m.PlayerMovement->bodySpeed, GetParam().after);
}

// The cap is 25.5: 25 still gains its half unit, 25.5 stays, and 30, already above the cap, is not
// pulled down to it.
INSTANTIATE_TEST_SUITE_P(Boosts, SpeedCapTest,
                         ::testing::Values(SpeedCase{20, 20.5f}, SpeedCase{25, 25.5f}, SpeedCase{25.5f, 25.5f},
                                           SpeedCase{30, 30}));

TEST_F(GameManagerBoostsTest, EveryScoreBoostAddsOneToTheDecorationBonus) {
    GameManager& m = LoadMenu(100);
    // Paid with coins: 40 of the 100 go and the price doubles to 80. The remaining 60 no longer
    // cover it, so the next press has to go through an ad.
    m.UpdateScore();
    EXPECT_EQ(GameConstants::scoreToAdd, 1);
    m.UpdateScore();  // now for an ad
    ASSERT_TRUE(ads().PayReward());
    EXPECT_EQ(GameConstants::scoreToAdd, 2);
}

TEST_F(GameManagerBoostsTest, TheShieldBoostAddsThreeSecondsAndWaitsForTheRun) {
    GameManager& m = LoadMenu(100);
    m.UpdateShield();
    // Three seconds on top of a starting shield time of ten.
    EXPECT_FLOAT_EQ(GameConstants::shieldTime, 13);
    EXPECT_TRUE(GameConstants::shieldRecieved);
    EXPECT_TRUE(Shown(m.PlayerController->ShieldImg));
}

TEST_F(GameManagerBoostsTest, TheFirstMagnetIsFreeAtAnyBalanceAndLaterOnesComeWithAnAd) {
    GameManager& first = LoadMenu(0);
    // A Ref turns null once its object is destroyed, whereas the plain reference dangles after the
    // next load. Only the Ref may be looked at from then on.
    const Ref<GameManager> firstScene = first;
    ASSERT_TRUE(Shown(first.ui_magnetButton));
    EXPECT_TRUE(Shown(first.ui_magnetButton->transform().Find("FreeFace")->gameObject()));

    first.GetMagnetReward();

    EXPECT_TRUE(GameConstants::magnetRecieved);
    EXPECT_FALSE(Shown(first.ui_magnetButton));
    EXPECT_TRUE(Shown(first.PlayerController->MagnetImg));
    // The stored 0 marks the free magnet as used; it outlives the scene and makes the next load
    // show the ad face.
    EXPECT_EQ(prefs::FirstMagnet.Get(), 0);
    EXPECT_EQ(ads().requests().rewarded, 0);
    EXPECT_EQ(DesignEvents("Unlock_Magnet: Magnet: Unlocked").size(), 1u);

    // The next level: a fresh controller over the same store shows the paid face.
    GameManager& next = LoadGameplay();
    ASSERT_FALSE(firstScene) << "the first scene's controller is gone";
    EXPECT_FALSE(GameConstants::magnetRecieved);
    ASSERT_TRUE(Shown(next.ui_magnetButton));
    EXPECT_TRUE(Shown(next.ui_magnetButton->transform().Find("AdFace")->gameObject()));
    EXPECT_FALSE(Shown(next.ui_magnetButton->transform().Find("FreeFace")->gameObject()));

    // Raised by hand so that the magnet request has a revive mark to clear; a mark left standing
    // would make this ad count as one for a revive.
    GameConstants::revive = true;
    next.GetMagnetReward();
    EXPECT_FALSE(GameConstants::revive) << "a magnet ad is not a revive ad";
    EXPECT_EQ(ads().requests().rewarded, 1);
    // Asking for the ad grants nothing yet, and the button stays until the reward is paid.
    EXPECT_FALSE(GameConstants::magnetRecieved);
    EXPECT_TRUE(Shown(next.ui_magnetButton));

    ASSERT_TRUE(ads().PayReward());
    EXPECT_TRUE(GameConstants::magnetRecieved);
    EXPECT_FALSE(Shown(next.ui_magnetButton));
}

TEST_F(GameManagerBoostsTest, ARewardPaidAfterTheSceneWasReloadedGoesToTheCurrentController) {
    const Ref<GameManager> old = LoadMenu(30);
    // With 30 coins against a price of 40 this only requests an ad. The request stays open across
    // the reload because the recording facade belongs to the fixture and not to the scene.
    old->UpdateScore();
    LoadGameplay();
    ASSERT_FALSE(old) << "the scene that asked for the ad is gone";
    // Read after the reload, so that a bonus changed by loading cannot distort the count; the paid
    // reward has to add exactly one through the new controller.
    const int before = GameConstants::scoreToAdd;
    ASSERT_TRUE(ads().PayReward());
    EXPECT_EQ(GameConstants::scoreToAdd, before + 1);
}

}  // namespace
}  // namespace flow_test
