#pragma once
// The analytics sink the product runs: every record as a line of analytics.jsonl in the data folder.

#include <filesystem>

#include "services/AnalyticsSink.h"
#include "services/JsonLinesWriter.h"

namespace services {

class LocalAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit LocalAnalyticsSink(const std::filesystem::path& dataFolder,
                                JsonLinesWriter::Clock clock = JsonLinesWriter::WorldClock)
        : writer_(dataFolder / kFileName, std::move(clock)) {}

    void Report(const Record& record) override { writer_.Append(record); }
    const std::filesystem::path& file() const { return writer_.file(); }

private:
    JsonLinesWriter writer_;
};

}  // namespace services
