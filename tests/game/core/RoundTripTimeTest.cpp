/*
 * Tests the conversion between a UTC time and its ISO 8601 text, and the device clock that tests
 * can hold still. Times are built with At, written with Format and read with Parse, which returns
 * an empty optional for text it refuses. The clock test fixes, moves and releases the time in that
 * order.
 */
#include "game/core/RoundTripTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/World.h"
#include "game/core/DeviceClock.h"

namespace {

using namespace std::chrono;
using Game::DateTime;
using Game::DeviceClock;
using Game::RoundTripTime;
using Game::Ticks;

// A tick is a tenth of a microsecond, so ticks runs from 0 to 9999999 within one second.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, std::int64_t ticks = 0) {
    return DateTime{sys_days{year{y} / month{mo} / day{d}}.time_since_epoch()} + hours{h} + minutes{mi} +
           seconds{s} + Ticks{ticks};
}

TEST(RoundTripTime, WritesSevenFractionDigitsAndZ) {
    EXPECT_EQ(RoundTripTime::Format(At(2026, 12, 23, 4, 5, 6)), "2026-12-23T04:05:06.0000000Z");
    EXPECT_EQ(RoundTripTime::Format(At(2026, 1, 2, 23, 59, 59, 1234567)), "2026-01-02T23:59:59.1234567Z");
    EXPECT_EQ(RoundTripTime::Format(RoundTripTime::Earliest()), "0001-01-01T00:00:00.0000000Z");
}

TEST(RoundTripTime, ReadsBackWhatItWritesToTheTick) {
    // The cases include a leap day, a single tick and both ends of the four-digit year range.
    for (DateTime t : {At(2026, 12, 23, 4, 5, 6, 1), At(2024, 2, 29, 12, 0, 0, 9999999), RoundTripTime::Earliest(),
                       At(9999, 12, 31, 23, 59, 59, 9999999)}) {
        const std::string text = RoundTripTime::Format(t);
        ASSERT_EQ(RoundTripTime::Parse(text), t) << text;
    }
}

TEST(RoundTripTime, TakesShortFractionsAndOffsets) {
    // A short fraction is filled up on the right: .5 is 5000000 ticks, not 5.
    EXPECT_EQ(RoundTripTime::Parse("2026-12-23T04:05:06.5Z"), At(2026, 12, 23, 4, 5, 6, 5000000));
    EXPECT_EQ(RoundTripTime::Parse("2026-12-23T04:05:06Z"), At(2026, 12, 23, 4, 5, 6));
    EXPECT_EQ(RoundTripTime::Parse("2026-12-23T06:05:06.0000000+02:00"), At(2026, 12, 23, 4, 5, 6));
    // The offset is subtracted to reach UTC: 23:35:06 with -04:30 becomes 04:05:06 on the next
    // day.
    EXPECT_EQ(RoundTripTime::Parse("2026-12-22T23:35:06.0000000-04:30"), At(2026, 12, 23, 4, 5, 6));
}

TEST(RoundTripTime, RefusesDamagedTexts) {
    // Covers missing parts, values out of range, a fraction of no digits or of eight, trailing
    // text, and signs or widths that a lenient number reader would let through.
    for (const char* text : {"", "yesterday", "2026-12-23", "2026-12-23T04:05", "2026-13-01T00:00:00Z",
                             "2026-02-30T00:00:00Z", "2026-12-23T24:00:00Z", "2026-12-23T04:60:00Z",
                             "2026-12-23T04:05:06.Z", "2026-12-23T04:05:06.12345678Z", "2026-12-23T04:05:06Zjunk",
                             "2026-12-23 04:05:06Z", "0000-01-01T00:00:00Z", "2026-12-23T04:05:06+2:00",
                             "+026-12-23T04:05:06Z"})
        EXPECT_FALSE(RoundTripTime::Parse(text).has_value()) << text;
}

TEST(DeviceClock, CanBeFixedMovedAndReleased) {
    engine::World world;
    const DateTime fixed = At(2026, 12, 23, 4, 5, 6);
    DeviceClock::SetFixed(fixed);
    EXPECT_EQ(DeviceClock::Now(), fixed);
    DeviceClock::Advance(hours{30});
    EXPECT_EQ(DeviceClock::Now(), fixed + hours{30});
    DeviceClock::Release();
    EXPECT_GT(DeviceClock::Now(), At(2020, 1, 1, 0, 0, 0));
}

}  // namespace
