#pragma once
// SIGINT and SIGTERM ask a run to end as a quit does (saving what a quit saves) instead of
// killing it mid-write, whatever the mode: headless, window or offscreen.

#include <csignal>

namespace app {

class StopSignals {
public:
    // Catches both signals until destroyed, then puts the handlers found back.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True once either signal arrived.
    bool requested() const;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace app
