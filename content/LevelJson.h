#pragma once
// Parsing the JSON text of a level file strictly, and showing JSON values in error messages.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Game {

// Parses `text`; throws LevelFileError for bad JSON (with its line and column) and for a key given
// twice in one object, which a plain parse would settle silently by keeping the last.
nlohmann::json ParseLevelJson(std::string_view text, const std::string& fileName);

// The value as the file wrote it, cut short so one bad line stays one line.
std::string ShownValue(const nlohmann::json& value);
// A number as error messages write it: 10, 0.5, -360.
std::string ShownNumber(float value);

}  // namespace Game
