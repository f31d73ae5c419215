#pragma once
// Tweens for game code, on the current world's TweenManager. Every call returns a TweenHandle for
// the fluent settings. Defaults: ease OutQuad (punches and shakes play their own curve: Linear),
// one loop, scaled time, no delay. Start values are read when a tween starts, after its delay,
// so tweens queued one after another compose. Transform tweens have the Transform as target.

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

struct Tween {
    // --- position
    static TweenHandle Move(Transform& t, vec3 to, float duration);
    static TweenHandle MoveLocal(Transform& t, vec3 to, float duration);
    // One world axis; the other two stay free for other tweens or code.
    static TweenHandle MoveX(Transform& t, float to, float duration);
    static TweenHandle MoveY(Transform& t, float to, float duration);
    static TweenHandle MoveZ(Transform& t, float to, float duration);
    static TweenHandle LocalMoveX(Transform& t, float to, float duration);
    static TweenHandle LocalMoveY(Transform& t, float to, float duration);
    static TweenHandle LocalMoveZ(Transform& t, float to, float duration);

    // --- local scale
    static TweenHandle Scale(Transform& t, vec3 to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration);

    // --- rotation: to Euler angles (degrees) or a rotation, the shorter way round; made relative,
    // the Euler forms turn by the angles about the transform's own axes, whole turns included
    static TweenHandle Rotate(Transform& t, vec3 degrees, float duration);
    static TweenHandle Rotate(Transform& t, quat to, float duration);
    static TweenHandle LocalRotate(Transform& t, vec3 degrees, float duration);
    static TweenHandle LocalRotate(Transform& t, quat to, float duration);

    // --- punches of the local channel: out by `punch`, `vibrato` half-swings a second (see
    // PunchTween), back to rest exactly; `elasticity` in [0, 1] is how far the swings go back past
    // rest (0: never)
    static TweenHandle PunchPosition(Transform& t, vec3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1);
    static TweenHandle PunchScale(Transform& t, vec3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // `punch` in Euler degrees.
    static TweenHandle PunchRotation(Transform& t, vec3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1);

    // --- shakes of the local channel: `vibrato` random offsets a second up to `strength` per axis,
    // each turned up to `randomness` degrees from the way back; back to rest exactly
    static TweenHandle ShakePosition(Transform& t, float duration, vec3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    // `strength` in degrees.
    static TweenHandle ShakeRotation(Transform& t, float duration, vec3 strength, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                                     float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, vec3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);

    // --- plain values: `onUpdate` gets each value from `from` to `to`, exactly `to` last. Without
    // a target (SetTarget) the tween lives until it ends, so tie it to whatever `onUpdate` touches.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    static TweenHandle Value(vec3 from, vec3 to, float duration, std::function<void(vec3)> onUpdate);
    // Anything reached through a getter and a setter (the getter gives the start value).
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration);
    static TweenHandle To(std::function<vec3()> getter, std::function<void(vec3)> setter, vec3 to,
                          float duration);

    // --- by target
    // Ends the tweens of `target` (given a GameObject, those of its components too); with
    // `complete` each jumps to its end and calls its completion first. Returns how many ended.
    static int Kill(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static void KillAll(bool complete = false);
};

}  // namespace engine
