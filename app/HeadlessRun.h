#pragma once
// A run of the game without a window: a seeded world stepped at a fixed frame time, with the
// preferences and the analytics log of the data folder open, booting straight into gameplay.

#include <iosfwd>
#include <optional>

#include "app/AppOptions.h"

namespace engine {
class World;
}

namespace app {

// What a run does around its frames: a headless run steps at the fixed frame time, a window run
// at real time, drawing each frame.
class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    // The game has started in `world`; `seconds` is the run's length as the options give it.
    virtual void Begin(engine::World& world, double seconds) = 0;
    // The unscaled seconds the next frame lasts, or nullopt to end the run.
    virtual std::optional<float> NextFrame(engine::World& world) = 0;
    // The frame has run.
    virtual void AfterFrame(engine::World& world) = 0;
    // The loop ended the run because it had what it was run for (a screenshot): levels asked for
    // and not finished by then are no failure.
    virtual bool endedWithPurpose() const { return false; }
};

// Plays until the run's length is over (AppOptions), the asked-for levels are finished or the
// game quits; returns the exit code. Each finished level prints one JSON line on `out`. A replay
// script that does not parse, or a level file that does not load, is reported on `err` before
// anything runs.
int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err);
// The same run with its frames given by `loop`; the loop also ends it by giving no more frames.
int RunGame(const AppOptions& options, FrameLoop& loop, std::ostream& out, std::ostream& err);

}  // namespace app
