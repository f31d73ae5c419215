#include "game/chain/PickupMovement.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Game {

namespace {
// The ends where a turning pickup turns are fixed, so they suit the usual swing length of 10.
constexpr float kTurnRightAbove = 9.8f;
constexpr float kTurnLeftBelow = 0.5f;
// The chain sets a collected pickup's tag to this (it has done its work as a pickup).
const char* const kCollectedTag = "Untagged";

// 0 up to `length` and back, repeating every 2 * length of `value`.
float PingPong(double value, float length) {
    if (length <= 0) return 0;
    const double period = 2.0 * length;
    const double r = value - std::floor(value / period) * period;
    return float(length - std::abs(r - length));
}
}  // namespace

void PickupMovement::Update() {
    if (!m_stop) return;
    // In double: after a long session the float product would lose the swing's smoothness.
    m_pingpong = PingPong(double(t) * world().time().timeAsDouble(), l);
    if (m_rotation) {
        if (m_pingpong > kTurnRightAbove && !done) {
            transform().SetEulerAngles({0, 90, 0});
            done = true;
        } else if (m_pingpong < kTurnLeftBelow && done) {
            transform().SetEulerAngles({0, -90, 0});
            done = false;
        }
        if (CompareTag(kCollectedTag)) {
            OnAttachedToSnake();
            m_stop = false;
            m_rotation = false;
        }
    }
    const engine::vec3 p = transform().position();
    transform().SetPosition({posX + m_pingpong, p.y, p.z});
}

void PickupMovement::OnAttachedToSnake() {
    const float yaw = transform().eulerAngles().y;
    transform().SetEulerAngles({90, yaw, 90});
    transform().SetPosition(transform().position() + engine::vec3(0, 0.5f, 0));
}

}  // namespace Game
