#pragma once
// Parsing the JSON text of a level file strictly, and showing JSON values in error messages.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/BoundedJson.h"

namespace Game {

// A level is a few kilobytes, four levels deep; these leave room for hand-made levels and no more.
inline constexpr engine::JsonLimits kLevelJsonLimits{256 * 1024, 16};

// Parses `text`; throws LevelFileError for bad JSON (with its line and column), for text longer or
// deeper than kLevelJsonLimits, and for a key given twice in one object, which a plain parse would
// settle silently by keeping the last.
nlohmann::json ParseLevelJson(std::string_view text, const std::string& fileName);

// The value as the file wrote it, cut short so one bad line stays one line.
std::string ShownValue(const nlohmann::json& value);
// A number as error messages write it: 10, 0.5, -360.
std::string ShownNumber(float value);

}  // namespace Game
