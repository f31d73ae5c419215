/*
 * Collects an animation state machine by name, then checks it and turns the names into indices.
 * Parameters and states are refused at once when their name is already taken, while transitions
 * and conditions just store names, so content can add the pieces in any order. Validate closes the
 * build: it looks up what was stored, throws on the first mismatch and otherwise writes the
 * indices into the transitions. Anything added or renamed later needs another Validate.
 */
#include "engine/graphics/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
using Mode = AnimatorCondition::Mode;
using Type = AnimatorParameterType;

const char* ModeName(Mode m) {
    switch (m) {
        case Mode::If: return "If";
        case Mode::IfNot: return "IfNot";
        case Mode::Greater: return "Greater";
        case Mode::Less: return "Less";
        case Mode::Equals: return "Equals";
        case Mode::NotEqual: return "NotEqual";
    }
    return "?";
}

// Decides which tests a parameter type accepts. A trigger can only be asked whether it is set, a
// float only compared by Greater or Less, and an exact comparison needs an int.
bool Suits(Mode m, Type t) {
    switch (m) {
        case Mode::If: return t == Type::Bool || t == Type::Trigger;
        case Mode::IfNot: return t == Type::Bool;
        case Mode::Greater:
        case Mode::Less: return t == Type::Float || t == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual: return t == Type::Int;
    }
    return false;
}
}  // namespace

// --- states and transitions

AnimatorState& AnimatorState::Event(float time, std::string method) {
    return Insert({time, std::move(method), {}});
}

AnimatorState& AnimatorState::Event(float time, std::function<void(GameObject&)> call) {
    return Insert({time, "", std::move(call)});
}

AnimatorState& AnimatorState::Insert(AnimationEvent e) {
    // upper_bound lands after events of equal time, so those keep the order they were added: 0.5,
    // 1.2 and then another 0.5 gives 0.5, new 0.5, 1.2. The search relies on the list already
    // being sorted, so code that edits the public vector directly must keep it so.
    auto at = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& other) { return t < other.time; });
    events.insert(at, std::move(e));
    return *this;
}

AnimatorState& AnimatorState::Pose(std::function<void(GameObject&, float)> fn) {
    pose = std::move(fn);
    return *this;
}

AnimatorTransition& AnimatorTransition::If(std::string p) {
    conditions.push_back({Mode::If, std::move(p), 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string p) {
    conditions.push_back({Mode::IfNot, std::move(p), 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string p, float threshold) {
    conditions.push_back({Mode::Greater, std::move(p), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string p, float threshold) {
    conditions.push_back({Mode::Less, std::move(p), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::Equals(std::string p, int value) {
    // The int shares the float threshold field, which represents whole numbers exactly up to
    // 16777216 either side of zero.
    conditions.push_back({Mode::Equals, std::move(p), float(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string p, int value) {
    conditions.push_back({Mode::NotEqual, std::move(p), float(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    // The flag is needed because exitTime holds 1 even when no exit time was asked for.
    // ExitTime(0.5) on a 2 second clip means 1 second into the clip.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// --- controller

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter p) {
    if (parameterIndex_.count(p.name))
        throw std::invalid_argument("animator '" + name_ + "': parameter '" + p.name + "' is declared twice");
    // The size before the push is the index the new parameter is about to get, so this must come
    // first. The name is also read here before p is moved away. A duplicate has thrown by now,
    // leaving both containers untouched.
    parameterIndex_[p.name] = int(parameters_.size());
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::AddBool(const std::string& n, bool d) {
    // The values follow the field order of AnimatorParameter: default float, default int, default
    // bool. Only the one matching the type carries meaning.
    return AddParameter({n, Type::Bool, 0, 0, d});
}
AnimatorController& AnimatorController::AddFloat(const std::string& n, float d) {
    return AddParameter({n, Type::Float, d, 0, false});
}
AnimatorController& AnimatorController::AddInt(const std::string& n, int d) {
    return AddParameter({n, Type::Int, 0, d, false});
}
AnimatorController& AnimatorController::AddTrigger(const std::string& n) {
    return AddParameter({n, Type::Trigger, 0, 0, false});
}

AnimatorState& AnimatorController::AddState(const std::string& n, float length, bool loop, float speed) {
    if (stateIndex_.count(n))
        throw std::invalid_argument("animator '" + name_ + "': state '" + n + "' is declared twice");
    stateIndex_[n] = int(states_.size());
    // A deque doesn't move its elements when it grows at the end, which keeps the returned
    // reference usable after further states are added; a vector would break that.
    AnimatorState& s = states_.emplace_back();
    s.name = n;
    s.length = length;
    s.loop = loop;
    s.speed = speed;
    return s;
}

// Neither name is looked up here, so a transition may be added before the states it joins.
AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = from;
    t.to = to;
    return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) {
    // An empty source name is the mark for any state, here and in both validation steps.
    return AddTransition("", to);
}

int AnimatorController::ParameterIndex(const std::string& n) const {
    auto it = parameterIndex_.find(n);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::StateIndex(const std::string& n) const {
    auto it = stateIndex_.find(n);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::DefaultStateIndex() const {
    if (states_.empty()) return -1;
    // Yields -1 also when a default was set that names no state, which Validate rejects. A
    // controller without states or transitions does pass Validate, so callers still have to expect
    // -1.
    return defaultState_.empty() ? 0 : StateIndex(defaultState_);
}

void AnimatorController::Validate() const {
    auto fail = [this](const std::string& what) {
        throw std::invalid_argument("animator '" + name_ + "': " + what);
    };
    if (!defaultState_.empty() && StateIndex(defaultState_) < 0)
        fail("the default state '" + defaultState_ + "' does not exist");
    for (const AnimatorState& s : states_) {
        // Written as a negated >= so that NaN fails too, which a plain < 0 would let through. Zero
        // is accepted for both length and speed.
        if (!(s.length >= 0)) fail("state '" + s.name + "' has a negative length");
        if (!(s.speed >= 0)) fail("state '" + s.name + "' has a negative speed");
        // Both ends of the clip count as inside: in a clip of 1.2 s an event at 1.2 passes and one
        // at 1.3 throws.
        for (const AnimationEvent& e : s.events)
            if (!(e.time >= 0 && e.time <= s.length))
                fail("state '" + s.name + "': event '" + (e.call ? "(a call)" : e.method) + "' at " +
                     std::to_string(e.time) + " s lies outside its clip of " + std::to_string(s.length) +
                     " s");
    }
    // Every transition is checked before any index is written, so a throw leaves the earlier
    // indices as they were.
    for (std::size_t i = 0; i < transitions_.size(); ++i) ValidateTransition(transitions_[i], i);
    for (AnimatorTransition& t : transitions_) {
        // Here -1 can only mean any state, since an unknown source name, which would also look up
        // as -1, has already thrown.
        t.fromIndex = t.from.empty() ? -1 : StateIndex(t.from);
        t.toIndex = StateIndex(t.to);
        for (AnimatorCondition& c : t.conditions) c.parameterIndex = ParameterIndex(c.parameter);
    }
}

// Checks one transition against the finished tables. The label carries its zero-based position in
// the order added, which tells apart several transitions between the same two states.
void AnimatorController::ValidateTransition(const AnimatorTransition& t, std::size_t index) const {
    std::string label = "transition " + std::to_string(index) + " (" +
                        (t.from.empty() ? "any state" : t.from) + " -> " + t.to + ")";
    auto fail = [&](const std::string& what) {
        throw std::invalid_argument("animator '" + name_ + "': " + label + ": " + what);
    };
    if (!t.from.empty() && StateIndex(t.from) < 0) fail("the state '" + t.from + "' does not exist");
    if (StateIndex(t.to) < 0) fail("the state '" + t.to + "' does not exist");
    if (t.conditions.empty() && !t.hasExitTime) fail("it has neither conditions nor an exit time");
    for (const AnimatorCondition& c : t.conditions) {
        int p = ParameterIndex(c.parameter);
        // This must precede the type check: fail throws, so a -1 never reaches the parameters_
        // subscript.
        if (p < 0) fail("the parameter '" + c.parameter + "' does not exist");
        if (!Suits(c.mode, parameters_[p].type))
            fail(std::string("the condition ") + ModeName(c.mode) + " does not suit the parameter '" +
                 c.parameter + "'");
    }
}

}  // namespace engine
