/*
 * Recomputes the world's time scale from the whole list of holds at each change, instead of
 * multiplying and dividing the current value, which could not undo a factor of 0.
 */
#include "game/flow/RunPace.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Game {

namespace {
auto HeldBy(const engine::Object& holder) {
    return [&holder](const std::pair<const engine::Object*, float>& h) { return h.first == &holder; };
}
}  // namespace

void RunPace::Hold(const engine::Object& holder, float factor) {
    // Read only for the first hold: later the world's scale already contains hold factors.
    if (holds_.empty()) foundScale_ = world().time().timeScale;
    auto it = std::find_if(holds_.begin(), holds_.end(), HeldBy(holder));
    if (it != holds_.end())
        it->second = factor;
    else
        holds_.emplace_back(&holder, factor);
    Apply();
}

void RunPace::Release(const engine::Object& holder) {
    if (std::erase_if(holds_, HeldBy(holder)) > 0) Apply();
}

void RunPace::OnDisable() {
    // With no holds, writing foundScale_ could overwrite a scale set elsewhere.
    if (holds_.empty()) return;
    holds_.clear();
    Apply();
}

void RunPace::Apply() {
    float scale = foundScale_;
    // From a found scale of 1, holds of 0.5 and 0 give 0; releasing the 0 gives 0.5.
    for (const auto& h : holds_) scale *= h.second;
    world().time().timeScale = scale;
}

}  // namespace Game
