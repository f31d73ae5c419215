#pragma once
// What a run does around its frames: a headless run steps at the fixed frame time, a window run
// at real time, drawing each frame.

#include <optional>

namespace engine {
class World;
}

namespace app {

class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    // The game has started in `world`; `seconds` is the run's length as the options give it.
    virtual void Begin(engine::World& world, double seconds) = 0;
    // The unscaled seconds the next frame lasts, or nullopt to end the run.
    virtual std::optional<float> NextFrame(engine::World& world) = 0;
    // The frame has run. A loop that draws leaves out a frame the scenes are not ready to show
    // (SceneManager::readyToDraw: a scene loaded at its end has woken but not started).
    virtual void AfterFrame(engine::World& world) = 0;
    // The loop ended the run because it had what it was run for (a screenshot): levels asked for
    // and not finished by then are no failure.
    virtual bool endedWithPurpose() const { return false; }
};

}  // namespace app
