#pragma once
// An attribution service for tests: keeps every record it is given, in order.

#include "services/AttributionService.h"
#include "services/RecordingReporter.h"

namespace services {

class FakeAttribution : public RecordingReporter<AttributionService> {};

}  // namespace services
