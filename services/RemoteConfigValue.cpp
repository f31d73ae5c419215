/*
 * Reads stored text as a bool, an integer or a double, where both numeric readers share a helper
 * that accepts only text that parses to its end.
 */
#include "services/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace services {

namespace {

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it can't use, so "12abc" leaves ptr short of the end
    // and is refused.
    return ec == std::errc() && ptr == end;
}

}  // namespace

bool RemoteConfigValue::AsBool() const {
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

std::int64_t RemoteConfigValue::AsLong() const {
    std::int64_t whole = 0;
    // "3.9" fails here at the dot, then parses as a double and is cut to 3; "1e30" is too large
    // and gives 0.
    if (ParseWhole(text_, whole)) return whole;
    double d = 0;
    // 2^63 itself does not fit; everything below it in magnitude does.
    if (ParseWhole(text_, d) && std::isfinite(d) && std::fabs(d) < 9223372036854775808.0)
        return std::int64_t(d);
    return 0;
}

double RemoteConfigValue::AsDouble() const {
    double d = 0;
    return ParseWhole(text_, d) ? d : 0.0;
}

}  // namespace services
