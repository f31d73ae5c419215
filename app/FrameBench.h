#pragma once
// How fast the scene draws: level 1 from a fresh data folder, played by the autopilot to the
// run's start, its chain grown by a crowd of glazed donuts as the magnet would grow it while the
// hand stays at the start, so the whole chain is in view for every frame; then frames stepped at
// the fixed frame time, each drawn offscreen and waited for, and timed whole: the game's step,
// the drawing and the wait for the GPU. With a screenshot file asked for, the last measured frame
// is saved there too.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace app {

// What a measurement found: frame times and what the renderer drew, per frame on average.
struct FrameBenchResult {
    int frames = 0;
    double fps = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double drawP50Ms = 0;  // the median of the drawing and GPU wait alone, without the game's step
    long triangles = 0;
    long meshes = 0;
    long culled = 0;
};

// The frame times (ms) summed up: fps over their total, the median and the 99th percentile
// (nearest rank); all zero for no frames.
FrameBenchResult SummariseFrameTimes(const std::vector<double>& frameMs);
// The result as one JSON line: {"frames":N,"fps":F,"p50_ms":..,"p99_ms":..,"draw_p50_ms":..,"triangles":..,"meshes":..,"culled":..}.
std::string FrameBenchLine(const FrameBenchResult& result);

// Measures options.benchFrames frames at the window size and prints the line on `out`; returns
// the exit code (failure, said on `err`, when no GL context can be made or the run never starts).
int RunFrameBench(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
