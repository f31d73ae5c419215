/*
 * Builds the tweens game code asks for and gives them to the current world's TweenManager. Moves,
 * scales and plain values become a ValueTween around a getter and a setter; rotations, punches and
 * shakes have tween classes of their own. The public functions mostly pick a space, axis or
 * channel and pass the rest to the helpers above them. Nothing is kept here between calls.
 */
#include "engine/tween/Tween.h"

#include "engine/core/World.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

// Looked up afresh on each call, so a tween goes to whichever world is current at that moment.
TweenManager& Manager() { return World::Current().GetSystem<TweenManager>(); }

// Callers name T themselves, because it can't be deduced from a lambda through std::function.
// Without a target the handle goes back untied, as for Value and To.
template <class T>
TweenHandle AddValue(std::function<T()> get, std::function<void(T)> set, T to, float duration,
                     const Object* target = nullptr) {
    TweenHandle tween = Manager().Make<ValueTween<T>>(std::move(get), std::move(set), to, duration);
    if (target) tween.SetTarget(*target);
    return tween;
}

TweenHandle MovePosition(Transform& t, bool local, vec3 to, float duration) {
    // The lambdas keep a bare pointer to the transform, so passing it as target as well is what
    // ties the tween to it.
    Transform* p = &t;
    return AddValue<vec3>([p, local] { return local ? p->localPosition() : p->position(); },
                          [p, local](vec3 v) { local ? p->SetLocalPosition(v) : p->SetPosition(v); }, to,
                          duration, &t);
}

vec3 PositionOf(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }

// The lambdas hold no more than a pointer and two small numbers, which std::function keeps inline.
TweenHandle MoveAxis(Transform& t, bool local, int axis, float to, float duration) {
    Transform* p = &t;
    return AddValue<float>([p, local, axis] { return PositionOf(*p, local)[axis]; },
                           [p, local, axis](float v) {
                               // The position is read again for each write so that only one axis
                               // changes. With the transform at (1, 2, 3), writing 5 to axis 1
                               // gives (1, 5, 3), and an x that another tween set a moment ago
                               // survives. A position remembered from the start would undo it.
                               vec3 position = PositionOf(*p, local);
                               position[axis] = v;
                               local ? p->SetLocalPosition(position) : p->SetPosition(position);
                           },
                           to, duration, &t);
}

// Forwarding keeps the Transform a reference on its way to the constructor. No target is set here,
// since RotationTween sets its own.
template <class T, class... Args>
TweenHandle AddTween(Args&&... args) {
    return Manager().Make<T>(std::forward<Args>(args)...);
}

TweenHandle Punch(Transform& t, TransformChannel channel, vec3 punch, float duration, int vibrato,
                  float elasticity) {
    // The manager both makes the tween and is passed to it: OffsetTween keeps the reference to
    // complete rival tweens on the same channel when it starts.
    TweenManager& manager = Manager();
    return manager.Make<PunchTween>(manager, t, channel, punch, duration, vibrato, elasticity);
}

TweenHandle Shake(Transform& t, TransformChannel channel, float duration, vec3 strength, int vibrato,
                  float randomness, bool fadeOut) {
    TweenManager& manager = Manager();
    // The random source is only handed over here. The draws happen in Prepare, when the shake
    // starts, so the order in which shakes start decides which numbers each one gets.
    return manager.Make<ShakeTween>(manager, manager.world().random(), t, channel, duration, strength, vibrato,
                                    randomness, fadeOut);
}

}  // namespace

TweenHandle Tween::Move(Transform& t, vec3 to, float duration) {
    return MovePosition(t, false, to, duration);
}
TweenHandle Tween::MoveLocal(Transform& t, vec3 to, float duration) {
    return MovePosition(t, true, to, duration);
}
TweenHandle Tween::MoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, false, 0, to, duration);
}
TweenHandle Tween::MoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, false, 1, to, duration);
}
TweenHandle Tween::MoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, false, 2, to, duration);
}
TweenHandle Tween::LocalMoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, true, 0, to, duration);
}
TweenHandle Tween::LocalMoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, true, 1, to, duration);
}
TweenHandle Tween::LocalMoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, true, 2, to, duration);
}

TweenHandle Tween::Scale(Transform& t, vec3 to, float duration) {
    Transform* p = &t;
    // These lambdas take no collider hold, unlike scale punches and shakes, which go through
    // OffsetTween.
    return AddValue<vec3>([p] { return p->localScale(); }, [p](vec3 v) { p->SetLocalScale(v); }, to, duration,
                          &t);
}

TweenHandle Tween::Scale(Transform& t, float to, float duration) { return Scale(t, vec3(to), duration); }

// The angles are kept as angles, which matters once the tween is made relative: 720 about y then
// spins twice. The same turn given as a quat is no turn at all.
TweenHandle Tween::Rotate(Transform& t, vec3 degrees, float duration) {
    return AddTween<RotationTween>(t, false, degrees, duration);
}
TweenHandle Tween::Rotate(Transform& t, quat to, float duration) {
    return AddTween<RotationTween>(t, false, to, duration);
}
TweenHandle Tween::LocalRotate(Transform& t, vec3 degrees, float duration) {
    return AddTween<RotationTween>(t, true, degrees, duration);
}
TweenHandle Tween::LocalRotate(Transform& t, quat to, float duration) {
    return AddTween<RotationTween>(t, true, to, duration);
}

// With the default vibrato, 0.5 seconds holds 5 half-swings: out, back, out, back, out. The first
// peak comes at progress 0.1 with the whole punch, and the next swing out peaks at 0.3 with 0.7 /
// 0.9 of it, about 78 percent. A vibrato of 30 gives the same 5, because of the cap.
TweenHandle Tween::PunchPosition(Transform& t, vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TransformChannel::Position, punch, duration, vibrato, elasticity);
}
TweenHandle Tween::PunchScale(Transform& t, vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TransformChannel::Scale, punch, duration, vibrato, elasticity);
}
TweenHandle Tween::PunchRotation(Transform& t, vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TransformChannel::Rotation, punch, duration, vibrato, elasticity);
}

// Strength scales each axis of the direction separately, so (1, 0, 0) shakes along x alone.
TweenHandle Tween::ShakePosition(Transform& t, float duration, vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return Shake(t, TransformChannel::Position, duration, strength, vibrato, randomness, fadeOut);
}
// A call without a strength lands here, as the vec3 form has no default for it.
TweenHandle Tween::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return ShakePosition(t, duration, vec3(strength), vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeRotation(Transform& t, float duration, vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return Shake(t, TransformChannel::Rotation, duration, strength, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return ShakeRotation(t, duration, vec3(strength), vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeScale(Transform& t, float duration, vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    return Shake(t, TransformChannel::Scale, duration, strength, vibrato, randomness, fadeOut);
}
// The offset is added to the rest scale, not multiplied by it: with a rest scale of 1, a strength
// of 1 allows anything from 0 to 2 on an axis.
TweenHandle Tween::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return ShakeScale(t, duration, vec3(strength), vibrato, randomness, fadeOut);
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // The start value is copied into the getter, so it is fixed at the call, however long the
    // delay; To asks its getter instead.
    return AddValue<float>([from] { return from; }, std::move(onUpdate), to, duration);
}
TweenHandle Tween::Value(vec3 from, vec3 to, float duration, std::function<void(vec3)> onUpdate) {
    return AddValue<vec3>([from] { return from; }, std::move(onUpdate), to, duration);
}
TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration) {
    return AddValue<float>(std::move(getter), std::move(setter), to, duration);
}
TweenHandle Tween::To(std::function<vec3()> getter, std::function<void(vec3)> setter, vec3 to,
                      float duration) {
    return AddValue<vec3>(std::move(getter), std::move(setter), to, duration);
}

// These three reach only the manager of the world that is current at the call.
int Tween::Kill(const Object& target, bool complete) { return Manager().Kill(target, complete); }
bool Tween::IsTweening(const Object& target) { return Manager().IsTweening(target); }
void Tween::KillAll(bool complete) { Manager().KillAll(complete); }

}  // namespace engine
