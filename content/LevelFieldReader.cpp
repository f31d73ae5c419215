/*
 * Reads typed fields out of one JSON object and collects what went wrong, so a caller can read
 * straight through without testing each result. A read goes through Take, which notes the name as
 * asked for and looks it up; the Read helpers then check type and range and give an empty optional
 * on a fault. The public readers turn that empty result into a fallback, so their return values
 * count only once the caller has passed ThrowIfFailed or Finish. Finish has to come after the last
 * read, since it compares the object's keys with the names asked for so far.
 */
#include "content/LevelFieldReader.h"

#include <algorithm>
#include <cstdint>

#include "content/LevelFileError.h"
#include "content/LevelJson.h"

namespace Game {

namespace {

using nlohmann::json;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Two choices read as "left" or "right"; three read as one of "star", "heart", "starry". The word
// "or" therefore appears only when the list holds exactly two.
std::string ChoiceList(std::initializer_list<std::string_view> choices) {
    std::string list;
    std::size_t i = 0;
    for (std::string_view c : choices) {
        if (i > 0) list += (i + 1 == choices.size() && choices.size() == 2) ? " or " : ", ";
        list += Quoted(c);
        ++i;
    }
    return choices.size() > 2 ? "one of " + list : list;
}

}  // namespace

LevelFieldReader::LevelFieldReader(const json& object, std::string file, std::string path,
                                   std::string subject)
    : object_(object), file_(std::move(file)), path_(std::move(path)), subject_(std::move(subject)) {}

std::string LevelFieldReader::FieldPath(std::string_view name) const {
    return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

// Later faults are dropped, because they may only follow from the fallback that the first one put
// in place.
void LevelFieldReader::Fail(std::string_view name, std::string reason) {
    if (!fault_) fault_ = Fault{FieldPath(name), std::move(reason)};
}

void LevelFieldReader::Throw(const Fault& fault) const {
    throw LevelFileError(file_, fault.field, fault.reason);
}

void LevelFieldReader::ThrowIfFailed() const {
    if (fault_) Throw(*fault_);
}

// Unknown keys are looked for before the recorded fault is thrown. With "toping" in place of
// "topping", the reader has already recorded "topping" as missing, yet the message names "toping"
// and lists the names that are accepted. A field that is read only after this call would be
// refused as unknown.
void LevelFieldReader::Finish() const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(asked_.begin(), asked_.end(), key) != asked_.end()) continue;
        std::string known;
        for (const std::string& name : asked_) known += (known.empty() ? "" : ", ") + name;
        Throw({FieldPath(key), "unknown field (" + subject_ + " takes " + known + ")"});
    }
    ThrowIfFailed();
}

// The name is noted even when the field is absent, so optional fields still show up in the list of
// known names. The pointer returned leads into the caller's JSON object and is not a copy. Null
// for an optional field is no fault.
const json* LevelFieldReader::Take(std::string_view name, bool required) {
    asked_.emplace_back(name);
    auto found = object_.find(name);
    if (found != object_.end()) return &*found;
    if (required) Fail(name, "required, but missing");
    return nullptr;
}

std::optional<int> LevelFieldReader::ReadInt(std::string_view name, int lo, int hi, bool required) {
    const json* value = Take(name, required);
    if (!value) return std::nullopt;
    bool inRange = false;
    // The parser stores non-negative integers as unsigned, so they are compared as 64-bit unsigned
    // values and one beyond the signed range cannot wrap into range. Negative bounds are raised to
    // 0 before the cast, which would otherwise turn them into huge numbers. For -5 to 10, a value
    // of 7 is tested against 0 to 10, while -3 takes the signed branch below. A value written as
    // 3.0 is a float, matches neither branch and is refused.
    if (value->is_number_unsigned()) {
        inRange = value->get<std::uint64_t>() <= std::uint64_t(std::max(hi, 0)) &&
                  value->get<std::uint64_t>() >= std::uint64_t(std::max(lo, 0));
    } else if (value->is_number_integer()) {
        auto v = value->get<std::int64_t>();
        inRange = v >= lo && v <= hi;
    }
    if (!inRange) {
        std::string wanted = lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi);
        Fail(name, "expected an integer " + wanted + ", got " + ShownValue(*value));
        return std::nullopt;
    }
    return int(value->get<std::int64_t>());
}

int LevelFieldReader::Int(std::string_view name, int lo, int hi) {
    return ReadInt(name, lo, hi, true).value_or(lo);
}

// The fallback is not checked against the range, so it is up to the caller to pass a sensible one.
int LevelFieldReader::Int(std::string_view name, int lo, int hi, int fallback) {
    return ReadInt(name, lo, hi, false).value_or(fallback);
}

std::optional<float> LevelFieldReader::ReadNumber(std::string_view name, float lo, float hi, bool required) {
    const json* value = Take(name, required);
    if (!value) return std::nullopt;
    // Integers count as numbers here. The comparison is made in double, before the value is
    // narrowed to float, so 1e300 is refused rather than converted.
    if (!value->is_number() || value->get<double>() < lo || value->get<double>() > hi) {
        Fail(name, "expected a number from " + ShownNumber(lo) + " to " + ShownNumber(hi) + ", got " +
                       ShownValue(*value));
        return std::nullopt;
    }
    return float(value->get<double>());
}

float LevelFieldReader::Number(std::string_view name, float lo, float hi) {
    return ReadNumber(name, lo, hi, true).value_or(lo);
}

float LevelFieldReader::Number(std::string_view name, float lo, float hi, float fallback) {
    return ReadNumber(name, lo, hi, false).value_or(fallback);
}

bool LevelFieldReader::Bool(std::string_view name, bool fallback) {
    const json* value = Take(name, false);
    if (!value) return fallback;
    // Only the JSON literals pass; 0, 1 and "true" are faults.
    if (!value->is_boolean()) {
        Fail(name, "expected true or false, got " + ShownValue(*value));
        return fallback;
    }
    return value->get<bool>();
}

// The result is a position in `choices`, so reordering a caller's list changes what each text
// means. A value that is not a string and a string that is not in the list end in the same
// message.
std::optional<int> LevelFieldReader::ReadChoice(std::string_view name,
                                                std::initializer_list<std::string_view> choices,
                                                bool required) {
    const json* value = Take(name, required);
    if (!value) return std::nullopt;
    if (value->is_string()) {
        auto found = std::find(choices.begin(), choices.end(), value->get_ref<const std::string&>());
        if (found != choices.end()) return int(found - choices.begin());
    }
    Fail(name, "expected " + ChoiceList(choices) + ", got " + ShownValue(*value));
    return std::nullopt;
}

int LevelFieldReader::Choice(std::string_view name, std::initializer_list<std::string_view> choices) {
    return ReadChoice(name, choices, true).value_or(0);
}

int LevelFieldReader::Choice(std::string_view name, std::initializer_list<std::string_view> choices,
                             int fallback) {
    return ReadChoice(name, choices, false).value_or(fallback);
}

// Checks only the shape of the value, exactly three numbers, and sets no range. A caller that
// needs bounds has to test the vector itself.
std::optional<glm::vec3> LevelFieldReader::ReadVec3(std::string_view name, bool required) {
    const json* value = Take(name, required);
    if (!value) return std::nullopt;
    bool numbers = value->is_array() && value->size() == 3 &&
                   std::all_of(value->begin(), value->end(), [](const json& v) { return v.is_number(); });
    if (!numbers) {
        Fail(name, "expected an array of three numbers, got " + ShownValue(*value));
        return std::nullopt;
    }
    return glm::vec3((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
}

glm::vec3 LevelFieldReader::Vec3(std::string_view name) {
    return ReadVec3(name, true).value_or(glm::vec3(0));
}

glm::vec3 LevelFieldReader::Vec3(std::string_view name, glm::vec3 fallback) {
    return ReadVec3(name, false).value_or(fallback);
}

std::string LevelFieldReader::Text(std::string_view name) {
    const json* value = Take(name, true);
    if (!value) return {};
    if (!value->is_string()) {
        Fail(name, "expected a text, got " + ShownValue(*value));
        return {};
    }
    return value->get<std::string>();
}

// Null comes back only with a fault recorded, either here or in Take, so after a Finish that did
// not throw the pointer can be used.
const json* LevelFieldReader::Array(std::string_view name) {
    const json* value = Take(name, true);
    if (value && !value->is_array()) {
        Fail(name, "expected an array, got " + ShownValue(*value));
        return nullptr;
    }
    return value;
}

}  // namespace Game
