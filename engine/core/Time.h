#pragma once
// Frame and physics time of the current world. Inside FixedUpdate, deltaTime is the physics
// step and time is the physics clock, as game code expects.

#include <cstdint>

namespace engine {

// Times are sums of frame and step lengths, so a wait, timer or event due at exactly a frame's
// time must not slip to the next frame by a rounding error: compare with this much room.
inline constexpr double kTimeEpsilon = 1e-6;

class TimeState {
public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : float(deltaTime_); }
    float unscaledDeltaTime() const { return float(unscaledDeltaTime_); }
    float time() const { return float(timeAsDouble()); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledTime() const { return float(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float fixedTime() const { return float(fixedTime_); }
    // Unscaled seconds since the world started; the same as unscaledTime in a stepped world.
    float realtimeSinceStartup() const { return float(unscaledTime_); }
    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A slow frame never feeds more than this much scaled time into the physics steps.
    float maximumDeltaTime = 1.0f / 3.0f;

private:
    friend class World;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

// The current world's clock, for game code: Time::deltaTime() and so on.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float s);
    static std::int64_t frameCount();
};

}  // namespace engine
