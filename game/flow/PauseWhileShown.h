#pragma once
// Pauses the game while its object is shown: the run's pace is held at a stop and the listed
// inputs of the run are switched off. Hiding the object resumes the run exactly where it was,
// with only those inputs switched back on that this pause switched off.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class RunPace;

class PauseWhileShown : public engine::Component {
public:
    engine::Ref<RunPace> pace;
    // What steers the run (the hand's drag): a drag held on from before the pause must not move
    // the hand while time stands still, nor jump it when time runs again.
    std::vector<engine::Ref<engine::Component>> heldInputs;

    // Stops the game and the held inputs.
    void OnEnable() override;
    // Lets the game go on and gives back the inputs this pause took.
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::Component>> switchedOff_;
};

}  // namespace Game
