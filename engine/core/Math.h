#pragma once
// Vector types and the rotation conventions of the game's space: left-handed, +x right, +y up,
// +z forward; Euler angles in degrees applied about z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Ray {
    vec3 origin{0, 0, 0};
    vec3 direction{0, 0, 1};  // unit length
    vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace math {

inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};
inline const quat kIdentity{1, 0, 0, 0};
// Degrees times this are radians.
inline constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;

// Rotation from Euler angles in degrees (z first, then x, then y).
quat Euler(vec3 degrees);
inline quat Euler(float x, float y, float z) { return Euler(vec3(x, y, z)); }
// Euler angles in degrees, each in [0, 360), that Euler() turns back into q.
vec3 EulerAngles(const quat& q);
// Rotation by `degrees` about `axis` (left-handed: positive turns clockwise looking along the axis).
quat AngleAxis(float degrees, vec3 axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
quat LookRotation(vec3 forward, vec3 up = kUp);

float Lerp(float a, float b, float t);             // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
vec3 Lerp(vec3 a, vec3 b, float t);                // t clamped to [0, 1]
float InverseLerp(float a, float b, float v);      // clamped to [0, 1]; 0 when a == b
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float MoveTowards(float current, float target, float maxDelta);
vec3 MoveTowards(vec3 current, vec3 target, float maxDelta);
// Critically damped smoothing towards target; velocity carries between calls.
vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float deltaTime);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
bool Approximately(float a, float b);

}  // namespace math
}  // namespace engine
