#pragma once
// Runs an animation state machine (an AnimatorController) on its object. The animation system
// steps every enabled animator after Update, routines and timers, before LateUpdate:
//   1. a state asked for with Play (or, on the first step, the default state) is entered;
//   2. the current state's time moves on by the frame time x speed x the state's speed, and every
//      event whose clip time was passed fires, in time order, once per pass: a looping clip fires
//      again each loop, and a long frame fires each one it jumped over;
//   3. the first transition that is ready fires (from any state first, then from the current
//      state, each in the order added); the triggers its conditions read are consumed;
//   4. the state's pose function, if any, poses the object.
// Entering a state fires its events at clip time 0. Events call the method registered under
// their name (Component::RegisterMethod) on each component of the animator's object (an error
// is logged when none has it), or their own call.
// A disabled animator stands still: no time passes, no events, no transitions. Its parameters
// can still be set, and triggers wait until a transition consumes them.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/AnimatorController.h"

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller);

    float speed = 1.0f;
    // Steps with unscaled time, so it runs while the game's time scale is 0.
    bool useUnscaledTime = false;

    // Uses `controller` (validated: std::invalid_argument if it is malformed) from its default
    // state, with parameters at their defaults.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    // Parameters. A missing name or a different type logs a warning and does nothing (getters: 0).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Switches to `stateName` at `normalizedTime` on the next step; a missing state logs a warning.
    void Play(const std::string& stateName, float normalizedTime = 0);
    // The state the animator is in; before its first step, the one it will start in.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
    // Time in the current state: seconds, and passes of its clip (1.5 = one and a half passes).
    float stateTime() const { return float(time_); }
    float normalizedTime() const;
    // Back to the default state, as if new, with parameters at their defaults.
    void Rebind();

    // One step of `dt` seconds (the animation system calls it each frame).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    // The parameter's index, or -1 (with a warning) when it is missing or of another type.
    int Index(const std::string& name, AnimatorParameterType type, const char* op) const;
    const AnimatorState& state() const;
    // Each returns false when a handler it called changed the state or stopped the animator.
    bool Enter(int stateIndex, double startTime);
    bool FireEvents(double from, double to, bool includeFrom);
    bool SendEvent(const AnimationEvent& e);
    int ReadyTransition();
    bool Holds(const AnimatorCondition& c) const;
    void Pose();

    AnimatorControllerPtr controller_;
    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0;
    int pending_ = -1;
    double pendingTime_ = 0;
    unsigned generation_ = 0;  // goes up whenever the state or controller changes
};

}  // namespace engine
