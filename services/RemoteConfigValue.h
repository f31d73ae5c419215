#pragma once
// One value of the remote configuration as the service stores it: text, read as the type the
// caller asks for. A key the configuration lacks reads as the empty value: "", false, 0, 0.0.
// Text that does not read as the type asked for reads as that type's empty value too.

#include <cstdint>
#include <string>

namespace services {

class RemoteConfigValue {
public:
    // The value of a key the configuration lacks.
    RemoteConfigValue() = default;
    explicit RemoteConfigValue(std::string text) : text_(std::move(text)), present_(true) {}

    // False for a key the configuration lacks.
    bool HasValue() const { return present_; }
    const std::string& AsString() const { return text_; }
    // "true", "1", "yes", "on" (any case) are true; everything else is false.
    bool AsBool() const;
    // A whole number; a decimal one ("3.0", "2e3") is cut towards zero when it fits.
    std::int64_t AsLong() const;
    double AsDouble() const;

private:
    std::string text_;
    bool present_ = false;
};

}  // namespace services
