#pragma once
// An analytics sink for tests: keeps every record it is given, in order.

#include "services/AnalyticsSink.h"
#include "services/RecordingReporter.h"

namespace services {

class FakeAnalyticsSink : public RecordingReporter<AnalyticsSink> {};

}  // namespace services
