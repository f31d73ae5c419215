/*
 * Converts between UTC instants in 100 ns ticks and their text. Parse walks the text once with
 * small readers that share one position, each moving it past what it accepted, and any refusal
 * makes the whole result empty. The date, the time of day and the offset are range-checked before
 * they are combined into an instant.
 */
#include "game/core/RoundTripTime.h"

#include <cstdio>

namespace Game {

namespace {

using namespace std::chrono;

// Reads `count` decimal digits at `pos` into `value`; false if any is not a digit.
bool ReadDigits(const std::string& text, std::size_t& pos, int count, int& value) {
    // Checked before any character is read, so the loop stays inside the text; the position moves
    // only when all digits are good.
    if (pos + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The fraction after the seconds, scaled to ticks: ".5" is 5,000,000 ticks.
bool ReadFraction(const std::string& text, std::size_t& pos, Ticks& fraction) {
    fraction = Ticks{0};
    if (pos >= text.size() || text[pos] != '.') return true;
    ++pos;
    std::int64_t ticks = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // An eighth digit would be finer than one tick, so it is refused rather than rounded.
        if (++digits > 7) return false;
        ticks = ticks * 10 + (text[pos++] - '0');
    }
    if (digits == 0) return false;
    // Pads to seven places: ".25" reads as 25 and five more factors of ten make it 2,500,000
    // ticks.
    for (int i = digits; i < 7; ++i) ticks *= 10;
    fraction = Ticks{ticks};
    return true;
}

// "Z", an offset "+hh:mm"/"-hh:mm" or nothing, as the amount to take off to reach UTC.
bool ReadOffset(const std::string& text, std::size_t& pos, minutes& offset) {
    offset = minutes{0};
    // A text that ends here has no zone mark and is taken as UTC.
    if (pos == text.size()) return true;
    if (text[pos] == 'Z') return ++pos == text.size();
    if (text[pos] != '+' && text[pos] != '-') return false;
    const int sign = text[pos++] == '-' ? -1 : 1;
    int h = 0, m = 0;
    if (!ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, m)) return false;
    if (h > 14 || m > 59 || pos != text.size()) return false;
    // The sign covers hours and minutes together: "-01:30" is -90 minutes, not -60 + 30.
    offset = minutes{sign * (h * 60 + m)};
    return true;
}

}  // namespace

DateTime RoundTripTime::Earliest() { return DateTime{sys_days{year{1} / January / 1}.time_since_epoch()}; }

std::string RoundTripTime::Format(DateTime t) {
    // Rounds down, not towards zero, so instants before 1970 keep a time of day that is not
    // negative: one hour before the epoch falls on 1969-12-31 at 23:00.
    const auto midnight = floor<days>(t);
    const year_month_day date{midnight};
    const hh_mm_ss<Ticks> clock{t - midnight};
    char out[40];
    std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()),
                  static_cast<long long>(clock.subseconds().count()));
    return out;
}

std::optional<DateTime> RoundTripTime::Parse(const std::string& text) {
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The chain stops at the first mismatch, leaving later fields at 0; they are not used then.
    const bool fields = ReadDigits(text, pos, 4, y) && Expect(text, pos, '-') && ReadDigits(text, pos, 2, mo) &&
                        Expect(text, pos, '-') && ReadDigits(text, pos, 2, d) && Expect(text, pos, 'T') &&
                        ReadDigits(text, pos, 2, h) && Expect(text, pos, ':') && ReadDigits(text, pos, 2, mi) &&
                        Expect(text, pos, ':') && ReadDigits(text, pos, 2, s);
    Ticks fraction{};
    minutes offset{};
    if (!fields || !ReadFraction(text, pos, fraction) || !ReadOffset(text, pos, offset)) return std::nullopt;
    const year_month_day date{year{y}, month(unsigned(mo)), day(unsigned(d))};
    // ok() refuses days the month lacks, such as 30 February. Hour 24 and second 60 are refused as
    // well.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const auto local = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
    // Local time minus offset is UTC: 12:00 with "+02:00" gives 10:00.
    return DateTime{time_point_cast<Ticks>(local).time_since_epoch()} + fraction - offset;
}

}  // namespace Game
