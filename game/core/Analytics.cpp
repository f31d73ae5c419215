/*
 * Forwards the game's reports to the sink of the current world. The sink is looked up anew for
 * each report, so installing another one takes effect with the next call, and a missing world,
 * route or sink all end the same way: the report is dropped. Installing a sink, unlike clearing
 * it, needs a world to exist.
 */
#include "game/core/Analytics.h"

#include "engine/core/World.h"
#include "game/core/AnalyticsRoute.h"
#include "game/startup/Data.h"

namespace Game {

void Analytics::SetSink(services::AnalyticsSink* sink) {
    // Clearing needs no world: without one there is nothing to clear.
    if (!sink && !engine::World::Exists()) return;
    engine::World::Current().GetSystem<AnalyticsRoute>().sink = sink;
}

services::AnalyticsSink* Analytics::Sink() {
    if (!engine::World::Exists()) return nullptr;
    const AnalyticsRoute* route = engine::World::Current().FindSystem<AnalyticsRoute>();
    return route ? route->sink : nullptr;
}

void Analytics::DesignEvent(const std::string& path) {
    if (services::AnalyticsSink* sink = Sink()) sink->DesignEvent(path);
}

void Analytics::DesignEvent(const std::string& path, float value) {
    if (services::AnalyticsSink* sink = Sink()) sink->DesignEvent(path, value);
}

void Analytics::ProgressionEvent(services::ProgressionStatus status, const std::string& path1) {
    if (services::AnalyticsSink* sink = Sink()) sink->ProgressionEvent(status, path1);
}

void Analytics::ProgressionEvent(services::ProgressionStatus status, const std::string& path1,
                                 const std::string& path2) {
    if (services::AnalyticsSink* sink = Sink()) sink->ProgressionEvent(status, path1, path2);
}

void Analytics::LogEvent(const std::string& name, const std::vector<services::EventParameter>& parameters) {
    services::AnalyticsSink* sink = Sink();
    if (sink && Data::Instance().firebaseLoaded) sink->LogEvent(name, parameters);
}

// Until firebaseLoaded is set only the design event goes out. For example, "Pick", "shape" and "3"
// give the design path "Pick: shape: 3".
void Analytics::ReportChoice(const std::string& name, const std::string& parameter, const std::string& value) {
    LogEvent(name, {{parameter, value}});
    DesignEvent(name + ": " + parameter + ": " + value);
}

}  // namespace Game
