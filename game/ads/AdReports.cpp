/*
 * Passes ad reports on to the analytics sink or the world's attribution service, and drops them
 * silently when there is none, so the ad managers can report without checking first.
 */
#include "game/ads/AdReports.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/ads/AdServices.h"
#include "game/core/Analytics.h"

namespace Game {

void AdReports::AdEvent(services::AdAction action, services::AdType type, const std::string& sdkName,
                        const std::string& placement) {
    if (services::AnalyticsSink* sink = Analytics::Sink()) sink->AdEvent(action, type, sdkName, placement);
}

void AdReports::LogEventAlways(const std::string& name, const std::vector<services::EventParameter>& parameters) {
    if (services::AnalyticsSink* sink = Analytics::Sink()) sink->LogEvent(name, parameters);
}

void AdReports::AdRevenue(const services::AdRevenueRecord& revenue) {
    if (!engine::World::Exists()) return;
    const AdServices* ads = engine::World::Current().FindSystem<AdServices>();
    if (ads && ads->attribution) ads->attribution->TrackAdRevenue(revenue);
}

// The clamp bounds the wait: 3 failures give 2^3 = 8 seconds, 6 or more give 64, and 0 would give
// 1.
float AdReports::BackoffDelay(int failures) { return std::exp2(float(std::clamp(failures, 0, 6))); }

}  // namespace Game
