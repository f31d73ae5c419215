/*
 * Plays a controller's states on one object: keeps the parameter values and the time in the
 * current state, fires the state's events and poses the object. Play and the setters only record
 * what is wanted; Advance acts on it, entering a pending state, moving time with its events,
 * taking at most one transition and then posing. Event handlers run in the middle of that and may
 * call back in, so Enter and Rebind raise generation_, and a send that finds it changed ends the
 * step without posing.
 */
#include "engine/graphics/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/AnimationSystem.h"
#include "engine/graphics/TimeCrossings.h"

namespace engine {

namespace {
using Type = AnimatorParameterType;
using Mode = AnimatorCondition::Mode;
const std::string kNoState;
}  // namespace

Animator::Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

void Animator::SetController(AnimatorControllerPtr controller) {
    if (controller) controller->Validate();
    controller_ = std::move(controller);
    Rebind();
}

// values_ runs parallel to the controller's parameters, so an index found there serves here too.
// State -1 means none entered yet; the next Advance picks the default state unless Play names one
// first.
void Animator::Rebind() {
    values_.clear();
    if (controller_)
        for (const AnimatorParameter& p : controller_->parameters())
            values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    state_ = -1;
    pending_ = -1;
    time_ = 0;
    ++generation_;
}

void Animator::OnEnable() { world().GetSystem<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
    // Looks the system up without creating it, since there is nothing to leave if it was never
    // made.
    if (auto* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
}

// --- parameters

int Animator::Index(const std::string& name, Type type, const char* op) const {
    int i = controller_ ? controller_->ParameterIndex(name) : -1;
    if (i < 0) {
        Debug::LogWarning(std::string("Animator.") + op + ": '" + gameObject().name() +
                          "' has no parameter '" + name + "'");
        return -1;
    }
    if (controller_->parameters()[i].type != type) {
        Debug::LogWarning(std::string("Animator.") + op + ": the parameter '" + name + "' of '" +
                          gameObject().name() + "' is of another type");
        return -1;
    }
    return i;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Index(name, Type::Bool, "SetBool"); i >= 0) values_[i].b = value;
}

bool Animator::GetBool(const std::string& name) const {
    int i = Index(name, Type::Bool, "GetBool");
    return i >= 0 && values_[i].b;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Index(name, Type::Float, "SetFloat"); i >= 0) values_[i].f = value;
}

float Animator::GetFloat(const std::string& name) const {
    int i = Index(name, Type::Float, "GetFloat");
    return i >= 0 ? values_[i].f : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Index(name, Type::Int, "SetInteger"); i >= 0) values_[i].i = value;
}

int Animator::GetInteger(const std::string& name) const {
    int i = Index(name, Type::Int, "GetInteger");
    return i >= 0 ? values_[i].i : 0;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Index(name, Type::Trigger, "SetTrigger"); i >= 0) values_[i].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Index(name, Type::Trigger, "ResetTrigger"); i >= 0) values_[i].b = false;
}

bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->ParameterIndex(name) >= 0;
}

// --- states

void Animator::Play(const std::string& stateName, float normalizedTime) {
    int i = controller_ ? controller_->StateIndex(stateName) : -1;
    if (i < 0) {
        Debug::LogWarning("Animator.Play: '" + gameObject().name() + "' has no state '" + stateName + "'");
        return;
    }
    // Taken up by the next Advance; a later Play before then replaces this one. Start 0.5 in a
    // state of length 2 gives time 1.
    pending_ = i;
    pendingTime_ = double(std::max(0.0f, normalizedTime)) * controller_->states()[i].length;
}

const std::string& Animator::currentStateName() const {
    // Before the first step this names the default state, even if Play has picked another.
    int i = state_ >= 0 ? state_ : controller_ ? controller_->DefaultStateIndex() : -1;
    return i >= 0 ? controller_->states()[i].name : kNoState;
}

float Animator::normalizedTime() const {
    if (state_ < 0) return 0;
    float length = state().length;
    // Not wrapped for looping states: time 3 at length 2 gives 1.5. A state without length counts
    // as finished.
    return length > 0 ? float(time_ / length) : 1.0f;
}

const AnimatorState& Animator::state() const { return controller_->states()[std::size_t(state_)]; }

// --- stepping

void Animator::Advance(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    // An event handler may swap the controller; the one running stays alive until the step ends.
    AnimatorControllerPtr running = controller_;
    if (state_ < 0 && pending_ < 0) {
        pending_ = controller_->DefaultStateIndex();
        pendingTime_ = 0;
    }
    if (pending_ >= 0) {
        int next = pending_;
        // Cleared before Enter, as an event fired there may call Play, and that request must last
        // until the next step.
        pending_ = -1;
        if (!Enter(next, pendingTime_)) return;
    }
    double from = time_;
    double step = double(dt) * double(speed) * double(state().speed);
    // Zero or negative steps leave time where it is and fire nothing, but transitions are still
    // checked.
    if (step > 0) {
        time_ = from + step;
        if (!FireEvents(from, time_, false)) return;
    }
    if (int next = ReadyTransition(); next >= 0 && !Enter(next, 0)) return;
    Pose();
}

bool Animator::Enter(int stateIndex, double startTime) {
    state_ = stateIndex;
    time_ = startTime;
    ++generation_;
    // A stretch of no length with its start included, so events at the start time fire on entry;
    // the call in Advance leaves the start out, so they don't fire again.
    return FireEvents(time_, time_, true);
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorState& s = state();
    if (s.events.empty()) return true;
    double length = s.length;
    bool repeats = s.loop && length > 0;
    // One pass of the clip at a time, so events fire in time order even across loops.
    double firstPass = repeats ? std::max(0.0, std::floor(from / length) - 1) : 0;
    // Counting starts one pass early for events at the clip's very end: at length 2 and from 4, an
    // event of time 2 belongs to pass 1 yet falls on 4.
    double lastPass = repeats ? std::floor(to / length) : 0;
    for (double pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& e : s.events)
            if (InStretch(e.time + pass * length, from, to, includeFrom) && !SendEvent(e)) return false;
    return true;
}

bool Animator::SendEvent(const AnimationEvent& e) {
    unsigned generation = generation_;
    if (e.call) {
        e.call(gameObject());
        return generation == generation_ && isActiveAndEnabled();
    }
    // Collected first as Refs, since a handler may add or destroy components while the sending
    // goes on.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components())
        if (c->HasMethod(e.method)) receivers.emplace_back(c.get());
    if (receivers.empty())
        Debug::LogError("AnimationEvent '" + e.method + "' of state '" + state().name + "' on '" +
                        gameObject().name() + "' has no receiver");
    for (Ref<Component>& r : receivers) {
        if (r) r->SendMessage(e.method);
        if (generation != generation_ || !isActiveAndEnabled()) return false;
    }
    return true;
}

int Animator::ReadyTransition() {
    for (bool fromAny : {true, false}) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            // An empty from marks a transition open to any state; those are tried first, then the
            // current state's own, and the first that fits wins.
            if (t.from.empty() != fromAny || (!fromAny && t.fromIndex != state_)) continue;
            if (fromAny && t.toIndex == state_ && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && normalizedTime() + kTimeEpsilon < t.exitTime) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [this](const AnimatorCondition& c) { return Holds(c); }))
                continue;
            // Only a taken transition uses up its triggers; a trigger that led nowhere stays set
            // for later steps.
            for (const AnimatorCondition& c : t.conditions)
                if (controller_->parameters()[c.parameterIndex].type == Type::Trigger) values_[c.parameterIndex].b = false;
            return t.toIndex;
        }
    }
    return -1;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const int p = c.parameterIndex;
    const Value& v = values_[p];
    float number = controller_->parameters()[p].type == Type::Float ? v.f : float(v.i);
    switch (c.mode) {
        case Mode::If: return v.b;
        case Mode::IfNot: return !v.b;
        case Mode::Greater: return number > c.threshold;
        case Mode::Less: return number < c.threshold;
        case Mode::Equals: return v.i == int(c.threshold);
        case Mode::NotEqual: return v.i != int(c.threshold);
    }
    return false;
}

void Animator::Pose() {
    const AnimatorState& s = state();
    if (!s.pose) return;
    double length = s.length;
    // time_ itself runs on: time 5 at length 2 poses at 1 when looping and holds at 2 otherwise.
    double clipTime = length <= 0 ? 0 : s.loop ? std::fmod(time_, length) : std::min(time_, length);
    s.pose(gameObject(), float(clipTime));
}

}  // namespace engine
