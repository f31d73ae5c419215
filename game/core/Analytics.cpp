#include "game/core/Analytics.h"

#include "game/startup/Data.h"

namespace Game {

void Analytics::DesignEvent(const std::string& path) {
    if (sink_) sink_->DesignEvent(path);
}

void Analytics::DesignEvent(const std::string& path, float value) {
    if (sink_) sink_->DesignEvent(path, value);
}

void Analytics::ProgressionEvent(services::ProgressionStatus status, const std::string& path1) {
    if (sink_) sink_->ProgressionEvent(status, path1);
}

void Analytics::ProgressionEvent(services::ProgressionStatus status, const std::string& path1,
                                 const std::string& path2) {
    if (sink_) sink_->ProgressionEvent(status, path1, path2);
}

void Analytics::LogEvent(const std::string& name, const std::vector<services::EventParameter>& parameters) {
    if (sink_ && Data::Instance().firebaseLoaded) sink_->LogEvent(name, parameters);
}

void Analytics::ReportChoice(const std::string& name, const std::string& parameter, const std::string& value) {
    LogEvent(name, {{parameter, value}});
    DesignEvent(name + ": " + parameter + ": " + value);
}

}  // namespace Game
