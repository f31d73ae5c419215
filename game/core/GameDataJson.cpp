/*
 * Turns the save fields into JSON text and back. Write builds an ordered object and dumps it; Read
 * parses under size and depth limits, then checks the kind of each known member before taking its
 * value. Failures it detects, including the parser's JsonReadError, leave as GameDataError, so a
 * caller has one type to catch. Members with other names are ignored.
 */
#include "game/core/GameDataJson.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/json/BoundedJson.h"

namespace Game {

namespace {

// Ordered, so the members come out in the order the stored form has always had.
using Json = nlohmann::ordered_json;

// Three members and a list of item numbers: a few kilobytes at most, two levels deep.
constexpr engine::JsonLimits kLimits{64 * 1024, 4};

constexpr const char* kAdsRemoved = "AdsRemoved";
constexpr const char* kUnlockedItems = "UnlockedItems";
constexpr const char* kCounter = "Counter";

[[noreturn]] void WrongKind(const std::string& member, const std::string& expected, const nlohmann::json& found) {
    throw GameDataError(member + " should be " + expected + ", found " + engine::BoundedJson::Shown(found));
}

// The parser stores whole numbers without a minus sign as unsigned, so those are compared unsigned
// first: a value above the signed 64-bit range would turn negative if read as int64. 2147483647
// passes and 2147483648 does not; 1.0 is a floating-point number and is refused too.
bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    auto wide = value.get<std::int64_t>();
    return wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
}

int ReadInt(const nlohmann::json& value, const std::string& member) {
    // The check must come first, because get<int> narrows silently instead of failing.
    if (!FitsInt(value)) WrongKind(member, "a 32-bit whole number", value);
    return value.get<int>();
}

}  // namespace

std::string GameDataJson::Write(const GameConstants& data) {
    Json json;
    json[kAdsRemoved] = data.AdsRemoved;
    json[kUnlockedItems] = data.UnlockedItems;
    json[kCounter] = data.Counter;
    return json.dump(2);
}

GameConstants GameDataJson::Read(const std::string& text) {
    nlohmann::json json;
    try {
        json = engine::BoundedJson::Parse(text, "GameData", kLimits);
    } catch (const engine::JsonReadError& e) {
        throw GameDataError(e.reason());
    }
    if (!json.is_object()) WrongKind("the save data", "a JSON object", json);

    // Filled locally and returned only when every member has passed, so a bad member never leaves
    // the caller with half-read data.
    GameConstants data;
    if (auto it = json.find(kAdsRemoved); it != json.end()) {
        if (!it->is_boolean()) WrongKind(kAdsRemoved, "true or false", *it);
        data.AdsRemoved = it->get<bool>();
    }
    if (auto it = json.find(kUnlockedItems); it != json.end()) {
        if (!it->is_array()) WrongKind(kUnlockedItems, "an array of whole numbers", *it);
        for (std::size_t i = 0; i < it->size(); ++i)
            data.UnlockedItems.push_back(ReadInt((*it)[i], kUnlockedItems + ("[" + std::to_string(i) + "]")));
    }
    if (auto it = json.find(kCounter); it != json.end()) data.Counter = ReadInt(*it, kCounter);
    return data;
}

}  // namespace Game
