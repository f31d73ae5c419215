#pragma once
// Reads the fields of one JSON object of a level file with their types and ranges, and keeps the
// names it was asked for, so that any other field (most often a typo) is refused. The first unknown
// field wins over other faults, because a misspelt name usually explains a "missing" one.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace Game {

class LevelFieldReader {
public:
    // `object` (a JSON object) must outlive the reader. `path` places it in the file ("objects[3]", or
    // empty at the top); `subject` names it in the unknown-field message ("a gate_topping").
    LevelFieldReader(const nlohmann::json& object, std::string file, std::string path, std::string subject);

    // Each reader returns the value, or on a fault records it and returns the fallback (or `lo`).
    int Int(std::string_view name, int lo, int hi);
    int Int(std::string_view name, int lo, int hi, int fallback);
    float Number(std::string_view name, float lo, float hi);
    float Number(std::string_view name, float lo, float hi, float fallback);
    bool Bool(std::string_view name, bool fallback);
    // The index of the value among `choices` (texts).
    int Choice(std::string_view name, std::initializer_list<std::string_view> choices);
    int Choice(std::string_view name, std::initializer_list<std::string_view> choices, int fallback);
    glm::vec3 Vec3(std::string_view name);
    glm::vec3 Vec3(std::string_view name, glm::vec3 fallback);
    std::string Text(std::string_view name);
    // The required array `name`, or null after recording a fault.
    const nlohmann::json* Array(std::string_view name);

    // Records a fault the caller found in field `name` (a check across fields, a value out of place).
    void Fail(std::string_view name, std::string reason);
    // True while no fault has been recorded.
    bool ok() const { return !fault_.has_value(); }
    // Throws the first recorded fault, if any.
    void ThrowIfFailed() const;
    // Throws for the first unknown field, else for the first recorded fault.
    void Finish() const;
    // The field's place in the file, as the error messages write it ("objects[3].topping").
    std::string FieldPath(std::string_view name) const;

private:
    struct Fault {
        std::string field;
        std::string reason;
    };

    const nlohmann::json* Take(std::string_view name, bool required);
    std::optional<int> ReadInt(std::string_view name, int lo, int hi, bool required);
    std::optional<float> ReadNumber(std::string_view name, float lo, float hi, bool required);
    std::optional<int> ReadChoice(std::string_view name, std::initializer_list<std::string_view> choices,
                                  bool required);
    std::optional<glm::vec3> ReadVec3(std::string_view name, bool required);
    [[noreturn]] void Throw(const Fault& fault) const;

    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    std::string subject_;
    std::vector<std::string> asked_;
    std::optional<Fault> fault_;
};

}  // namespace Game
