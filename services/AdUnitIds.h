#pragma once
// The deployment settings of the two ad networks: the mediation SDK's key and its five unit ids,
// and the direct network's three tiers (High, Med, Low) of each format. They come from the ad
// settings file, never from the code, so no key ships inside the program.

#include <array>
#include <string>

namespace services {

struct AdUnitIds {
    std::string sdkKey;
    std::string interstitial;
    std::string banner;
    std::string rewarded;
    std::string mrec;
    std::string appOpen;
    std::array<std::string, 3> directRewarded;
    std::array<std::string, 3> directInterstitial;
    std::array<std::string, 3> directBanner;
};

}  // namespace services
