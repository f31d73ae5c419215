#pragma once
// The attribution service the product runs: every record as a line of attribution.jsonl in the
// data folder.

#include "services/AttributionService.h"
#include "services/JsonLinesReporter.h"

namespace services {

class LocalAttribution : public JsonLinesReporter<AttributionService> {
public:
    static constexpr const char* kFileName = "attribution.jsonl";

    explicit LocalAttribution(const std::filesystem::path& dataFolder,
                              JsonLinesWriter::Clock clock = JsonLinesWriter::WorldClock)
        : JsonLinesReporter(dataFolder / kFileName, std::move(clock)) {}
};

}  // namespace services
