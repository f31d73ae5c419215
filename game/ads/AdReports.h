#pragma once
// The reports both ad managers send: ad events, logged events that go out whether or not the
// analytics platform is usable (revenue is never held back), revenue records for attribution,
// and the retry delay they share.

#include <string>
#include <vector>

#include "services/AnalyticsSink.h"
#include "services/AttributionService.h"

namespace Game {

// Seconds after a full-screen ad before an app-open ad may show again.
inline constexpr float kAppOpenPause = 5.0f;

class AdReports {
public:
    static void AdEvent(services::AdAction action, services::AdType type, const std::string& sdkName,
                        const std::string& placement);
    // Sent even before the analytics platform is usable.
    static void LogEventAlways(const std::string& name, const std::vector<services::EventParameter>& parameters);
    // To the current world's attribution service, if it has one.
    static void AdRevenue(const services::AdRevenueRecord& revenue);

    // Seconds before the next load after `failures` consecutive failures: 2, 4, 8, 16, 32, then 64.
    static float BackoffDelay(int failures);
};

}  // namespace Game
