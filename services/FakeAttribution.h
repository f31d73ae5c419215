#pragma once
// An attribution service for tests: keeps every record it is given, in order.

#include <string>
#include <vector>

#include "services/AttributionService.h"
#include "services/RecordList.h"

namespace services {

class FakeAttribution : public AttributionService {
public:
    void Report(const Record& record) override { records_.Add(record); }

    std::vector<Record> records() const { return records_.all(); }
    // The records of one "type" ("ad_revenue", "data_sharing"), oldest first.
    std::vector<Record> OfType(const std::string& type) const { return records_.OfType(type); }
    void Clear() { records_.Clear(); }

private:
    RecordList records_;
};

}  // namespace services
