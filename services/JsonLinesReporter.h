#pragma once
// A reporting service whose every record becomes a line of a JSON-lines file: the product's
// analytics sink and attribution service are this over their own interface and file.

#include <filesystem>

#include "services/JsonLinesWriter.h"
#include "services/Record.h"

namespace services {

template <class Service>
class JsonLinesReporter : public Service {
public:
    JsonLinesReporter(const std::filesystem::path& file, JsonLinesWriter::Clock clock)
        : writer_(file, std::move(clock)) {}

    void Report(const Record& record) override { writer_.Append(record); }
    const std::filesystem::path& file() const { return writer_.file(); }

private:
    JsonLinesWriter writer_;
};

}  // namespace services
