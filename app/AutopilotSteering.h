#pragma once
// Where the autopilot wants the hand across the track: the lane that, looking a few tens of units
// ahead, keeps clear of obstacles and thieves and runs through gates and loose donuts.

#include "app/AutopilotVision.h"

namespace app {

struct SteeringSettings {
    float edge = 5;             // the hand's steering range is -edge to edge
    float laneStep = 0.5f;      // lanes tried, this far apart
    float lookAhead = 40;       // how far ahead things count
    float handHalfWidth = 0.8f; // the hand's own volume either side
    float margin = 0.5f;        // kept between the hand and a blocker, for an imprecise drag
    float handHalfDepth = 0.8f; // the hand's volume ahead and behind
    // Nearer than this, a blocker in the lane is unavoidable later: the lane is out of the question.
    float dangerDistance = 9;
    // Along the track, how far ahead a sideways move still sweeps past what stands there.
    float sweepDepth = 2.5f;
};

// The lane to hold now, given what is seen and the lane the hand is in.
float ChooseLane(const Sight& sight, float currentLane, const SteeringSettings& settings = {});

}  // namespace app
