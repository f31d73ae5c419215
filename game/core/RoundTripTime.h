#pragma once
// UTC instants written and read as the round-trip date-time text "O" of the invariant culture:
// "2026-12-23T04:05:06.0000000Z" (seven fraction digits, ticks of 100 ns).

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>

namespace Game {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

struct RoundTripTime {
    // The earliest date the format can hold: 0001-01-01T00:00:00.
    static DateTime Earliest();
    // The instant as "yyyy-MM-ddTHH:mm:ss.fffffffZ".
    static std::string Format(DateTime t);
    // Reads the text Format writes; a fraction of one to seven digits and an offset ("+02:00")
    // instead of "Z" are also taken. Empty for anything else (a damaged or foreign text).
    static std::optional<DateTime> Parse(const std::string& text);
};

}  // namespace Game
