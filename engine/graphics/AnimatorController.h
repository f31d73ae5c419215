#pragma once
// The definition of an animation state machine, built by content code and shared (read-only) by
// every Animator that uses it: parameters with their defaults, states (a clip's length, looping,
// speed, events at clip times, an optional pose function) and transitions with conditions.
//
//     auto unicorn = std::make_shared<AnimatorController>("Unicorn");
//     unicorn->AddBool("Hit");
//     unicorn->AddState("Idle", 1.0f, true);
//     unicorn->AddState("Hit", 1.2f).Event(0.5f, "UnicornHitEvent").Event(1.2f, "AnimCompletetEvent");
//     unicorn->AddTransition("Idle", "Hit").If("Hit");
//
// Transitions are immediate (no blending between clips).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

struct AnimationEvent {
    float time;          // seconds into the clip
    std::string method;  // called by name on the components of the animator's object...
    // ...or, when set, this instead: for events that hand a value over (the multiplier a
    // swinging pointer has reached), which a method by name cannot take.
    std::function<void(GameObject& object)> call;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds of one pass of the clip
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;  // in time order
    // Poses the object at `clipTime` seconds into the clip after each step; may be empty.
    std::function<void(GameObject& object, float clipTime)> pose;

    // Adds an event at `time` seconds into the clip, kept in time order.
    AnimatorState& Event(float time, std::string method);
    AnimatorState& Event(float time, std::function<void(GameObject&)> call);
    AnimatorState& Pose(std::function<void(GameObject&, float)> fn);

private:
    AnimatorState& Insert(AnimationEvent e);
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // filled in by AnimatorController::Validate
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time the transition waits until the state has played that much (normalized:
    // 1 is one full pass), then fires as soon as its conditions hold.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Lets a transition from any state restart the state it leads to.
    bool canTransitionToSelf = false;
    // The states' indices, filled in by AnimatorController::Validate (-1: any state), so an
    // animator checking its transitions every step compares numbers, not names.
    int fromIndex = -1;
    int toIndex = -1;

    AnimatorTransition& If(std::string parameter);     // a bool is true or a trigger is set
    AnimatorTransition& IfNot(std::string parameter);  // a bool is false
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& Equals(std::string parameter, int value);
    AnimatorTransition& NotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& ToSelf(bool allowed = true);
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Animator");

    const std::string& name() const { return name_; }

    // Parameters; a name may be used once (std::invalid_argument otherwise).
    AnimatorController& AddBool(const std::string& name, bool defaultValue = false);
    AnimatorController& AddFloat(const std::string& name, float defaultValue = 0);
    AnimatorController& AddInt(const std::string& name, int defaultValue = 0);
    AnimatorController& AddTrigger(const std::string& name);

    // A new state; the first one added is the default. References stay valid as more are added.
    AnimatorState& AddState(const std::string& name, float length, bool loop = false, float speed = 1.0f);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    // Throws std::invalid_argument naming this controller and the state, transition or parameter
    // at fault: unknown names, a condition that does not suit its parameter's type, a negative
    // length, an event outside its clip, a transition with neither conditions nor exit time.
    // Fills in the indices the transitions and conditions name, so it runs once the controller
    // is complete (an Animator runs it when it takes the controller).
    void Validate() const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
    // Index of the parameter or state with this name, or -1.
    int ParameterIndex(const std::string& name) const;
    int StateIndex(const std::string& name) const;
    // The state an animator starts in: the one set, or else the first added; -1 when none.
    int DefaultStateIndex() const;

private:
    AnimatorController& AddParameter(AnimatorParameter p);
    void ValidateTransition(const AnimatorTransition& t, std::size_t index) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::deque<AnimatorState> states_;
    std::unordered_map<std::string, int> stateIndex_;
    mutable std::deque<AnimatorTransition> transitions_;  // mutable: Validate fills in indices
    std::string defaultState_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
