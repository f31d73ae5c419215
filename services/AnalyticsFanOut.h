#pragma once
// One sink in front of several analytics services: every record goes to each, in order.
// The services must outlive the fan-out.

#include <vector>

#include "services/AnalyticsSink.h"

namespace services {

class AnalyticsFanOut : public AnalyticsSink {
public:
    explicit AnalyticsFanOut(std::vector<AnalyticsSink*> services) : services_(std::move(services)) {}

    void SetCollectionEnabled(bool enabled) override {
        AnalyticsSink::SetCollectionEnabled(enabled);
        for (AnalyticsSink* s : services_) s->SetCollectionEnabled(enabled);
    }
    void Report(const Record& record) override {
        for (AnalyticsSink* s : services_) s->Report(record);
    }

private:
    std::vector<AnalyticsSink*> services_;
};

}  // namespace services
