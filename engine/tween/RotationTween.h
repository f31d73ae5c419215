#pragma once
// A tween of a transform's world or local rotation.

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

class RotationTween final : public Tweener {
public:
    // Turns to `to` the shorter way round.
    RotationTween(Transform& transform, bool local, quat to, float duration);
    // Turns to the Euler angles `degrees` the shorter way round; made relative, it turns by them
    // about its own axes instead, whole turns included (360 about y spins once).
    RotationTween(Transform& transform, bool local, vec3 degrees, float duration);

protected:
    void Capture() override;
    void Apply(float progress) override;
    void NextIncrement() override;

private:
    quat Get() const;
    void Set(quat q);
    bool Spins() const { return byAngles_ && relative(); }

    Transform& transform_;
    bool local_;
    bool byAngles_;
    vec3 degrees_{0, 0, 0};
    quat to_;
    quat start_{1, 0, 0, 0};
    quat end_{1, 0, 0, 0};
};

}  // namespace engine
