#pragma once
// Where the game's reports go. The program installs the sink it runs with (a test, a fake) in the
// current world (AnalyticsRoute); while none is installed, reports are dropped. Logged events go
// out only once the analytics platform is usable (Data.firebaseLoaded); design, progression and
// ad events always go out.

#include <string>
#include <vector>

#include "services/AnalyticsSink.h"

namespace Game {

class Analytics {
public:
    // Installs `sink` in the current world (nullptr: none); not owned.
    static void SetSink(services::AnalyticsSink* sink);
    // The current world's sink; nullptr when none is installed or no world exists.
    static services::AnalyticsSink* Sink();

    static void DesignEvent(const std::string& path);
    static void DesignEvent(const std::string& path, float value);
    static void ProgressionEvent(services::ProgressionStatus status, const std::string& path1);
    static void ProgressionEvent(services::ProgressionStatus status, const std::string& path1,
                                 const std::string& path2);
    // Sent only while the analytics platform is usable.
    static void LogEvent(const std::string& name, const std::vector<services::EventParameter>& parameters = {});
    // The usual pair: the logged event `name` with one text parameter, and the design event
    // "name: parameter: value".
    static void ReportChoice(const std::string& name, const std::string& parameter, const std::string& value);
};

}  // namespace Game
