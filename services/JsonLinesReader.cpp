/*
 * Sorts the lines of a JSON-lines file into usable records and damaged ones. ReadJsonLines trims
 * and numbers each line, and Check parses it and gives a reason if it is no record. OfType relies
 * on that check.
 */
#include "services/JsonLinesReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Debug.h"

namespace services {

namespace {

// Why the line is not a record, or empty when it is one.
std::string Check(const std::string& line, Record& out) {
    try {
        out = Record::parse(line);
    } catch (const Record::parse_error& e) {
        return e.what();
    }
    // Valid JSON such as 42 gets this far, and must be turned away before the field is looked up.
    if (!out.is_object()) return "not a JSON object";
    if (!out.contains("type") || !out["type"].is_string()) return "no text \"type\" field";
    return {};
}

}  // namespace

std::vector<Record> JsonLinesContents::OfType(const std::string& type) const {
    std::vector<Record> out;
    for (const Record& r : records)
        if (r["type"] == type) out.push_back(r);
    return out;
}

JsonLinesContents ReadJsonLines(const std::filesystem::path& file) {
    JsonLinesContents contents;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return contents;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        contents.error = "cannot read " + file.string() + ": " + std::strerror(errno);
        engine::Debug::LogError(*contents.error);
        return contents;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so a damaged line after one record and one blank
        // is reported as 3.
        ++number;
        // The file is opened in binary mode, so CRLF endings leave a '\r' that getline does not
        // remove.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        Record record;
        std::string reason = Check(line, record);
        if (reason.empty()) {
            contents.records.push_back(std::move(record));
            continue;
        }
        engine::Debug::LogWarning(file.string() + " line " + std::to_string(number) +
                                  " is damaged and skipped: " + reason);
        contents.damaged.push_back({number, std::move(reason)});
    }
    return contents;
}

}  // namespace services
