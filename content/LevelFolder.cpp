/*
 * Lists a folder's level files and sorts them into two numbered series, normal and bonus. Paths
 * are sorted by name, filed in a map under the number in their name, and then handed to InOrder,
 * which turns each map into a list that must count up from 1. Only names are judged here; the
 * files are not opened.
 */
#include "content/LevelFolder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace Game {

namespace {

namespace fs = std::filesystem;

// The number in "level_07.json" after `prefix`, or none if the rest is not two or more digits.
std::optional<int> NumberAfter(const std::string& name, const std::string& prefix) {
    const std::string suffix = ".json";
    // The caller has checked that the name has both prefix and suffix, so the length cannot go
    // below zero; "level_.json" leaves an empty text.
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    bool allDigits = !digits.empty() &&
                     std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // At most six digits keeps std::stoi well within int. "level_7.json" is refused, while
    // "level_007.json" counts as 7.
    if (digits.size() < 2 || digits.size() > 6 || !allDigits) return std::nullopt;
    int number = std::stoi(digits);
    if (number == 0) return std::nullopt;
    return number;
}

// The map runs in rising order, so the first number that differs from the expected one marks a
// gap. With 1, 2 and 4, the error is placed on file 4 and says that 03 is missing. An empty map
// gives an empty list and no error.
std::vector<fs::path> InOrder(const std::map<int, fs::path>& numbered, const std::string& prefix) {
    std::vector<fs::path> files;
    int expected = 1;
    for (const auto& [number, path] : numbered) {
        if (number != expected) {
            std::string missing = std::to_string(expected);
            if (missing.size() < 2) missing = "0" + missing;
            throw LevelFileError(path.filename().string(), "",
                                 "comes after a gap: " + prefix + missing + ".json is missing");
        }
        files.push_back(path);
        ++expected;
    }
    return files;
}

}  // namespace

LevelFileList ListLevelFiles(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec) throw LevelFileError(folder.string(), "", "cannot list the level folder: " + ec.message());

    // The folder's own order is the file system's; sorted names make every report the same each run.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : entries)
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::map<int, fs::path> levels, bonus;
    for (const fs::path& file : files) {
        std::string name = file.filename().string();
        bool json = name.ends_with(".json");
        for (auto [prefix, into] :
             {std::pair{std::string("level_"), &levels}, std::pair{std::string("bonus_"), &bonus}}) {
            // Files that match neither series are passed over, but one with the right prefix and
            // extension must also have a valid number.
            if (!json || !name.starts_with(prefix)) continue;
            std::optional<int> number = NumberAfter(name, prefix);
            if (!number)
                throw LevelFileError(name, "",
                                     "not a level file name: expected " + prefix + "NN.json (NN from 01)");
            // emplace keeps the entry already there. "level_001.json" sorts before
            // "level_01.json", so the second is the one refused as numbered like the first.
            auto [at, added] = into->emplace(*number, file);
            if (!added) throw LevelFileError(name, "", "numbered like " + at->second.filename().string());
        }
    }
    return {InOrder(levels, "level_"), InOrder(bonus, "bonus_")};
}

}  // namespace Game
