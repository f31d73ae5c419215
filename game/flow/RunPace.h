#pragma once
// The pace of the game while screens hold it: a pausing panel stops it, a hit's beat slows it.
// While anything holds it, the world's time scale is the scale found before the first hold times
// every hold's factor; once nothing does (or the scene goes), the found scale comes back. So the
// holders may end in any order, a pause opened during a slow-down resumes into the slow-down, and
// a scene that goes in the middle of either leaves the next one at its normal pace.

#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace Game {

class RunPace : public engine::Component {
public:
    // `holder` runs the game at `factor` times its pace (0 stops it) until it lets go; a second
    // hold by the same holder replaces its factor.
    void Hold(const engine::Object& holder, float factor);
    // `holder` lets go; nothing happens if it held nothing.
    void Release(const engine::Object& holder);
    // Every hold ends with the scene's pace.
    void OnDisable() override;

private:
    void Apply();

    std::vector<std::pair<const engine::Object*, float>> holds_;
    float foundScale_ = 1;
};

}  // namespace Game
