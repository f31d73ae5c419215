#pragma once
// Turns a level's layout into a replay script that plays it through. The route check of the
// content groups the obstacles into rows the hand must pass in one lane; the planner picks a lane
// for each row and plans the drags that put the hand there in time.
//
// Either edge is an exact lane, since the steering clamp holds the hand there however far the
// finger goes, and so is the centre at the start. Any other lane is reached by a measured stroke
// from an exact one, good to a few tenths (the camera's distance from the hand varies a little);
// the planner prefers exact lanes. The hand runs at a steady speed, slowed only for moments at
// some gates, so it is never early: each lane change is made as late as the steady speed allows
// before the row it is for, which leaves the gap behind it for any delay.

#include <optional>
#include <string>
#include <vector>

#include "content/LevelLayout.h"

namespace e2e {

struct PlanSettings {
    double startTime = 1.0;     // when the first drag starts the run
    float runSpeed = 17;        // the hand's speed from the level set-up, units a second
    float rowMargin = 2.5f;     // how far before a row the hand is to be in its lane
    float handHalfWidth = 1.25f;  // the hand's volume is 0.8 either side; the rest is for strokes
    float laneChangeGap = 8;    // rows closer than this are passed in one lane
    float screenY = 0.55f;      // where on the screen the drags are made, clear of the buttons
    double eventStep = 0.03;    // between a drag's down, move and up: more than a frame apart
    // The track width a drag across the whole screen moves the hand, with the camera as it follows
    // the running hand (about 15: the camera sits 9 behind and 11.5 above, looking down 30 degrees,
    // and a portrait screen shows 50 degrees across).
    float screenWidthAtHand = 14.8f;
};

// One lane change: from this time on the hand holds this lane.
struct LaneChange {
    double time = 0;
    float lane = 0;
};

struct ReplayPlan {
    std::vector<LaneChange> changes;  // the first is the start of the run, in the centre
    std::string script;               // in the replay format
};

// The plan, or nullopt with `why` set when the rows leave no lane the planner can reach in time.
std::optional<ReplayPlan> PlanReplay(const Game::LevelLayout& layout, std::string& why,
                                     const PlanSettings& settings = {});

// The replay lines that start the run with a drag too small to leave the centre lane.
std::string StartLines(double time, const PlanSettings& settings);
// The replay lines that take the hand to the edge lane `edge` (-5 or 5) from anywhere: two strokes
// across the whole screen, each nearly enough on its own.
std::string EdgeLines(double time, float edge, const PlanSettings& settings);
double EdgeDuration(const PlanSettings& settings);
// The replay lines of one measured stroke that moves the hand `dx` along the track's width.
std::string StrokeLines(double time, float dx, const PlanSettings& settings);
double StrokeDuration(const PlanSettings& settings);

}  // namespace e2e
