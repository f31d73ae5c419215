#include "app/HeadlessRun.h"

#include <cmath>
#include <optional>

#include "app/GameRun.h"

namespace app {

namespace {

// Frames of the fixed frame time until the run's length is over.
class FixedFrames : public FrameLoop {
public:
    explicit FixedFrames(float frameTime) : frameTime_(frameTime) {}
    void Begin(engine::World&, double seconds) override {
        // Counted in frames rather than summed seconds, so the run length does not drift with rounding.
        frames_ = std::lround(std::ceil(seconds / frameTime_ - 1e-4));
    }
    std::optional<float> NextFrame(engine::World&) override {
        if (frame_ >= frames_) return std::nullopt;
        ++frame_;
        return frameTime_;
    }
    void AfterFrame(engine::World&) override {}

private:
    float frameTime_;
    long frames_ = 0;
    long frame_ = 0;
};

}  // namespace

int RunHeadless(const AppOptions& options, std::ostream& out, std::ostream& err) {
    FixedFrames loop(options.fixedDt);
    return RunGame(options, loop, out, err);
}

}  // namespace app
