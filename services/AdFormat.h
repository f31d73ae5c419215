#pragma once
// The five ad formats the game shows. The direct ad SDK serves only interstitial and rewarded.

#include <array>
#include <string>

namespace services {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen };

inline constexpr std::array<AdFormat, 5> kAllAdFormats = {
    AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec, AdFormat::AppOpen};

// Full-screen formats are loaded and shown; banner and MREC are views that load themselves.
inline bool IsFullScreen(AdFormat f) { return f != AdFormat::Banner && f != AdFormat::MRec; }

// The format's name as the ad SDKs write it in their ad information ("INTER", "REWARDED", ...).
std::string FormatLabel(AdFormat f);

}  // namespace services
