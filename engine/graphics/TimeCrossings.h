#pragma once
// How many times a moment recurring every `period` seconds (from `at` on) falls in a stretch of
// time. Animation events and particle bursts use it so that a long frame never skips one and
// never fires one twice.

namespace engine {

// True when moment t lies in the stretch from..to (its start only when `includeFrom`).
inline bool InStretch(double t, double from, double to, bool includeFrom) {
    return (includeFrom ? t >= from : t > from) && t <= to;
}

// The count of k >= 0 with from < at + k * period <= to (from <= ... when `includeFrom`).
// A period of zero or less means the moment happens once, at `at`.
int TimeCrossings(double from, double to, double at, double period, bool includeFrom = false);

}  // namespace engine
