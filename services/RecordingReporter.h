#pragma once
// A reporting service for tests that keeps every record it is given, in order: the fake
// analytics sink and fake attribution service are this over their own interface.

#include <string>
#include <vector>

#include "services/RecordList.h"

namespace services {

template <class Service>
class RecordingReporter : public Service {
public:
    void Report(const Record& record) override { records_.Add(record); }

    std::vector<Record> records() const { return records_.all(); }
    // The records of one "type" ("design", "progression", "ad_revenue", ...), oldest first.
    std::vector<Record> OfType(const std::string& type) const { return records_.OfType(type); }
    void Clear() { records_.Clear(); }

private:
    RecordList records_;
};

}  // namespace services
