#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {

float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

// AngleAxis about an axis of length 1 exactly, which normalizing would give back to the bit:
// turning by Euler angles, every pose of every animated object, skips three square roots.
quat AngleAxisUnit(float degrees, vec3 unitAxis) { return glm::angleAxis(degrees * kDeg2Rad, unitAxis); }
}  // namespace

quat AngleAxis(float degrees, vec3 axis) {
    // The usual formula already gives the left-handed results in these coordinates:
    // +90 about y turns forward (+z) to the right (+x), +90 about x turns it down.
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

quat Euler(vec3 d) {
    return AngleAxisUnit(d.y, kUp) * AngleAxisUnit(d.x, kRight) * AngleAxisUnit(d.z, kForward);
}

vec3 EulerAngles(const quat& qIn) {
    quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; element (row 1, col 2) = -sin(x)
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x / kDeg2Rad), Wrap360(y / kDeg2Rad), Wrap360(z / kDeg2Rad)};
}

quat LookRotation(vec3 forward, vec3 up) {
    if (glm::length(forward) < 1e-6f) return kIdentity;
    vec3 f = glm::normalize(forward);
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);  // looking straight up or down
    if (glm::length(r) < 1e-6f) r = kRight;
    r = glm::normalize(r);
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: where x, y and z go
    return glm::normalize(glm::quat_cast(m));
}

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
vec3 Lerp(vec3 a, vec3 b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

vec3 MoveTowards(vec3 current, vec3 target, float maxDelta) {
    vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

}  // namespace engine::math
