#pragma once
// Reads back a JSON-lines file of the local services (tests and e2e runs check reports with it).
// A damaged line is reported, on the console and in the result, with its line number, and
// skipped; the lines around it still count.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/Record.h"

namespace services {

struct DamagedLine {
    int line;  // counted from 1
    std::string reason;
};

struct JsonLinesContents {
    std::vector<Record> records;
    std::vector<DamagedLine> damaged;
    // Set when the file exists but cannot be read. A missing file reads as empty.
    std::optional<std::string> error;

    // The records whose "type" is `type`, in file order.
    std::vector<Record> OfType(const std::string& type) const;
};

// Every object of the file that has a text "type", in file order. Blank lines are skipped silently.
JsonLinesContents ReadJsonLines(const std::filesystem::path& file);

}  // namespace services
