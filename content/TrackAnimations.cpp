/*
 * Builds the state machines of the track objects, with poses computed from the time in the clip.
 * The helpers return functions that take an object and a time and set a local rotation or scale;
 * the builders attach these to states and join the states by parameters. Each builder makes its
 * controller on the first call, in a function-local static, and returns that same one afterwards.
 * The poses keep nothing about the object they move, which is what lets many objects share them.
 */
#include "content/TrackAnimations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace Game {

namespace {

using engine::AnimatorController;
using engine::GameObject;
using engine::vec3;

constexpr float kTau = 6.2831853f;

// Poses child `index` (when there is one) with `pose`.
template <class Fn>
auto PoseChild(int index, Fn pose) {
    // The child is looked up at each call, since one pose serves many objects; an index past the
    // last child leaves the object as it is.
    return [index, pose](GameObject& obj, float time) {
        if (index < obj.transform().childCount()) pose(obj.transform().GetChild(index), time);
    };
}

// Turns child `index` about y at `degreesPerSecond`.
auto Spin(int index, float degreesPerSecond) {
    return PoseChild(index, [degreesPerSecond](engine::Transform& t, float time) {
        // All three angles are set, so a tilt the child had about x or z is lost.
        t.SetLocalEulerAngles({0, std::fmod(time * degreesPerSecond, 360.0f), 0});
    });
}

// Swings child `index` about z by up to `degrees`, once per `period` seconds.
auto Sway(int index, float degrees, float period) {
    return PoseChild(index, [degrees, period](engine::Transform& t, float time) {
        // Sway(0, 12, 1.2f) stands at 12 degrees after 0.3 s, 0 after 0.6 s and -12 after 0.9 s.
        // The states pass their clip length as the period, so a loop joins without a jump.
        t.SetLocalEulerAngles({0, 0, degrees * std::sin(kTau * time / period)});
    });
}

// Scales the whole object by 1 + `amount` at the middle of a clip of `length` seconds.
auto Bounce(float amount, float length) {
    return [amount, length](GameObject& obj, float time) {
        // Half a sine wave, so the scale is 1 at both ends of the clip: Bounce(0.15f, 0.3f) peaks
        // at 1.15 after 0.15 s.
        const float k = 1 + amount * std::sin(kTau / 2 * std::fmod(time, length) / length);
        // This replaces the object's local scale, so a size set on the same transform does not
        // last.
        obj.transform().SetLocalScale({k, k, k});
    };
}

// Swings child `index` about x to `degrees` and back over a clip of `length` seconds, with a
// bounce of the whole object: a customer reaching out over the counter for a donut.
auto Reach(int index, float degrees, float length) {
    return [index, degrees, length, bounce = Bounce(0.06f, length)](GameObject& obj, float time) {
        bounce(obj, time);
        if (index >= obj.transform().childCount()) return;
        // Time is clamped here, not wrapped as in Bounce, so the child rests at 0 once the clip is
        // over. Reach(1, -75, 0.8f) is at -75 degrees after 0.4 s.
        const float k = std::sin(kTau / 2 * std::min(time / length, 1.0f));
        obj.transform().GetChild(index).SetLocalEulerAngles({degrees * k, 0, 0});
    };
}

std::shared_ptr<AnimatorController> Make(const char* name) { return std::make_shared<AnimatorController>(name); }

}  // namespace

engine::AnimatorControllerPtr CubeStandAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        auto a = Make("CubeStand");
        // 360 degrees a second over a 1 s clip is one whole turn, so the loop has no seam.
        a->AddState("Spin", 1.0f, true).Pose(Spin(2, 360));
        return a;
    }();
    return c;
}

engine::AnimatorControllerPtr ObstacleCharacterAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        auto a = Make("ObstacleCharacter");
        a->AddState("Sway", 1.2f, true).Pose(Sway(0, 12, 1.2f));
        return a;
    }();
    return c;
}

engine::AnimatorControllerPtr ThiefAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        auto a = Make("Thief");
        a->AddBool("Eat");
        a->AddState("Lurk", 1.0f, true).Pose(Sway(1, 20, 1.0f));
        a->AddState("Eat", 0.6f, true).Pose(Bounce(0.08f, 0.6f));
        a->AddTransition("Lurk", "Eat").If("Eat");
        a->AddTransition("Eat", "Lurk").IfNot("Eat");
        return a;
    }();
    return c;
}

engine::AnimatorControllerPtr UnicornAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        auto a = Make("Unicorn");
        a->AddBool("Hit");
        a->AddState("Idle", 1.0f, true);
        a->AddState("Hit", UnicornTiming::kClip)
            .Event(UnicornTiming::kHitEvent, "UnicornHitEvent")
            .Event(UnicornTiming::kComplete, "AnimCompletetEvent");
        // No transition leads out of "Hit", so clearing the bool does not bring the prop back to
        // "Idle".
        a->AddTransition("Idle", "Hit").If("Hit");
        return a;
    }();
    return c;
}

engine::AnimatorControllerPtr PlateStackAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        auto a = Make("PlateStack");
        a->AddTrigger("Plate");
        a->AddState("Idle", 1.0f, true);
        a->AddState("Bounce", 0.3f).Pose(Bounce(0.15f, 0.3f));
        // ToSelf lets a plate that arrives during a bounce start it again from the beginning.
        a->AddAnyStateTransition("Bounce").If("Plate").ToSelf();
        a->AddTransition("Bounce", "Idle").ExitTime(1.0f);
        return a;
    }();
    return c;
}

engine::AnimatorControllerPtr CustomerAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        auto a = Make("Customer");
        a->AddTrigger("GetDonut");
        a->AddBool("NoDonut");
        a->AddState("Wait", 1.5f, true).Pose(Sway(1, 8, 1.5f));
        // The arm (child 1) reaches towards the track, on the customer's -z side.
        a->AddState("GetDonut", 0.8f).Pose(Reach(1, -75, 0.8f));
        a->AddState("NoDonut", 0.8f, true).Pose(Sway(2, 15, 0.8f));
        // Taken from whichever state is current, so a donut also ends the head shaking of
        // "NoDonut".
        a->AddAnyStateTransition("GetDonut").If("GetDonut");
        a->AddTransition("GetDonut", "Wait").ExitTime(1.0f);
        // Leaves from "Wait" alone: a bool set during a reach takes effect after that clip has
        // ended.
        a->AddTransition("Wait", "NoDonut").If("NoDonut");
        return a;
    }();
    return c;
}

engine::AnimatorControllerPtr FinishCharacterAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        auto a = Make("FinishCharacter");
        a->AddBool("End");
        a->AddState("Idle", 2.0f, true).Pose(Bounce(0.02f, 2.0f));
        a->AddState("End", 0.5f, true).Pose(Bounce(0.06f, 0.5f));
        a->AddTransition("Idle", "End").If("End");
        a->AddTransition("End", "Idle").IfNot("End");
        return a;
    }();
    return c;
}

engine::AnimatorControllerPtr EndingGateAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        // Each door swings about its hinge, away from the track's centre line, slowing as it
        // reaches `openDegrees` after `swing` seconds.
        auto doors = [](float openDegrees, float swing) {
            return [openDegrees, swing](GameObject& obj, float time) {
                // A `swing` of 0 means fully there at once, which also avoids dividing by zero;
                // "Closed" uses it to hold the doors at 0.
                const float t = swing > 0 ? std::min(time / swing, 1.0f) : 1.0f;
                // Fast at first, then slowing: halfway through the time, t = 0.5 gives 1 - 0.25 =
                // 0.75, so doors(80, 0.6f) is already at 60 degrees after 0.3 s.
                const float angle = openDegrees * (1 - (1 - t) * (1 - t));
                for (int i = 0; i < 2 && i < obj.transform().childCount(); ++i)
                    obj.transform().GetChild(i).SetLocalEulerAngles({0, i == 0 ? -angle : angle, 0});
            };
        };
        auto a = Make("EndingGate");
        a->AddBool("OpenGate");
        a->AddState("Closed", 1.0f, true).Pose(doors(0, 0));
        a->AddState("Open", 0.6f).Pose(doors(80, 0.6f));
        a->AddTransition("Closed", "Open").If("OpenGate");
        a->AddTransition("Open", "Closed").IfNot("OpenGate");
        return a;
    }();
    return c;
}

}  // namespace Game
