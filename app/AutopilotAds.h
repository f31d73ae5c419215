#pragma once
// How the autopilot meets ads, as a player might: each ad offer on screen (revive, the better
// donut, the bonus level, the daily double) is taken or declined, and each full-screen ad is
// watched to its end or closed early, by seeded draws, so a long run crosses every path and the
// same seed takes the same choices.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

struct AdChoiceSettings {
    double takeOffer = 0.5;   // chance of pressing an offer's ad button rather than declining it
    double closeEarly = 0.2;  // chance of closing a full-screen ad before its end
};

class AutopilotAds {
public:
    AutopilotAds(std::uint64_t seed, double reactionSeconds, AdChoiceSettings settings = {});

    // Acts on a full-screen ad or a taken offer on screen; true when that is all the frame does.
    bool BeforeFrame(engine::World& world, double now);

    // Offers seen and taken, full-screen ads seen and closed early, so far (for tests).
    int offersSeen() const { return offersSeen_; }
    int offersTaken() const { return offersTaken_; }
    int adsSeen() const { return adsSeen_; }
    int adsClosedEarly() const { return adsClosedEarly_; }

private:
    static constexpr std::array<const char*, 4> kOfferButtons = {"button_Revive", "button_ClaimBetter",
                                                                 "button_PlayBonus", "button_DoubleClaim"};
    bool OnFullScreenAd(engine::World& world, double now);
    bool OnOffer(engine::World& world, double now);

    engine::RandomSource random_;
    double reactionSeconds_;
    AdChoiceSettings settings_;
    bool adDecided_ = false;
    bool closeThisAdEarly_ = false;
    engine::Ref<engine::Button> offer_;  // the offer on screen, decided
    bool takeOffer_ = false;
    double offerSince_ = 0;
    int offersSeen_ = 0, offersTaken_ = 0, adsSeen_ = 0, adsClosedEarly_ = 0;
};

}  // namespace app
