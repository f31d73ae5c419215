#pragma once
// The analytics sink the product runs: every record as a line of analytics.jsonl in the data folder.

#include "services/AnalyticsSink.h"
#include "services/JsonLinesReporter.h"

namespace services {

class LocalAnalyticsSink : public JsonLinesReporter<AnalyticsSink> {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit LocalAnalyticsSink(const std::filesystem::path& dataFolder,
                                JsonLinesWriter::Clock clock = JsonLinesWriter::WorldClock)
        : JsonLinesReporter(dataFolder / kFileName, std::move(clock)) {}
};

}  // namespace services
