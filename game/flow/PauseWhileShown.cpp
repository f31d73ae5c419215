/*
 * Pairs a hold of factor 0 on the pace with a list of inputs switched off, and undoes both on
 * disable.
 */
#include "game/flow/PauseWhileShown.h"

#include "game/flow/RunPace.h"

namespace Game {

void PauseWhileShown::OnEnable() {
    if (pace) pace->Hold(*this, 0);
    switchedOff_.clear();
    for (const auto& input : heldInputs)
        if (input && input->enabled()) {
            input->SetEnabled(false);
            // Inputs that were already off are not listed, so resuming leaves them off.
            switchedOff_.push_back(input);
        }
}

void PauseWhileShown::OnDisable() {
    if (pace) pace->Release(*this);
    for (const auto& input : switchedOff_)
        if (input) input->SetEnabled(true);
    switchedOff_.clear();
}

}  // namespace Game
