#pragma once
// The attribution service the product runs: every record as a line of attribution.jsonl in the
// data folder.

#include <filesystem>

#include "services/AttributionService.h"
#include "services/JsonLinesWriter.h"

namespace services {

class LocalAttribution : public AttributionService {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    explicit LocalAttribution(const std::filesystem::path& dataFolder,
                              JsonLinesWriter::Clock clock = JsonLinesWriter::WorldClock)
        : writer_(dataFolder / kFileName, std::move(clock)) {}

    void Report(const Record& record) override { writer_.Append(record); }
    const std::filesystem::path& file() const { return writer_.file(); }

private:
    JsonLinesWriter writer_;
};

}  // namespace services
