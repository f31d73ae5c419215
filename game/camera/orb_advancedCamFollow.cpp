/*
 * Each FixedUpdate finds the centre of the targets, places the wanted camera position behind it,
 * moves there by a fraction set by laziness, and then sets the rotation and any shake. Start has
 * to find a Camera first and disables the component otherwise, as the later steps use it
 * unchecked. Settings such as useLimits and laziness are read on each step, so other code can
 * change them during play.
 */
#include "game/camera/orb_advancedCamFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "game/camera/orb_cameraShake.h"
#include "game/flow/GameManager.h"

namespace Game {

using engine::vec3;

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kEndViewPitch = 25;
constexpr float kClosePitch = 25;
constexpr float kFarPitch = 30;

const char* const kNoLimitsText =
    "Warning from orb_multipleCamFollow: if 'useLimits' is checked, Camera has to have a box collider "
    "defining the bounds";
const char* const kNoTargetText = "Warning: You should declare at least one target in the advancedCamFollow script";

// The scene controller's layout values; both read 0 while there is no controller.
int MoveCamera() { return GameManager::inst ? GameManager::inst->moveCamera : 0; }
int GameSetting() { return GameManager::inst ? GameManager::inst->gameSetting : 0; }

// Lower bound first: a box narrower than the view pins the centre to its lower edge.
float ClampLowerFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

void orb_advancedCamFollow::Start() {
    camera_ = GetComponent<engine::Camera>();
    if (!camera_) {
        engine::Debug::LogError("orb_advancedCamFollow on '" + name() + "' needs a Camera on the same object");
        SetEnabled(false);
        return;
    }
    CalculateScreenLimits();
    CalculateAspectRatio();
    if (useLimits) {
        limits = GetComponent<engine::BoxCollider>();
        if (!limits) {
            engine::Debug::LogWarning(kNoLimitsText);
            engine::Debug::Log(kNoLimitsText);
            // Without a box the camera follows unbounded. CalculateCenterAndDistance still tests
            // limits itself, since useLimits can be switched on after Start.
            useLimits = false;
        }
    }
    shakeScript = GetComponent<orb_cameraShake>();
    manageCamShake = false;
    if (followTargetsCenter && shakeScript && shakeScript->enabled()) {
        // FixedUpdate rewrites the rotation on each step, so the shake has to be applied from
        // there, after the rotation is set, or it would be overwritten.
        manageCamShake = true;
        shakeScript->managedExternally = true;
    }
}

void orb_advancedCamFollow::CalculateScreenLimits() {
    // With the camera at z = -15 the depth is 15, the distance to the plane z = 0 when looking
    // straight ahead.
    float depth = -transform().position().z;
    vec3 lowerLeft = camera_->ScreenToWorldPoint(vec3(0, 0, depth));
    vec3 upperRight =
        camera_->ScreenToWorldPoint(vec3(float(engine::Screen::width()), float(engine::Screen::height()), depth));
    screen_left = lowerLeft.x;
    // screen_up holds the lower edge and screen_down the upper one, so screen_down - screen_up is
    // a positive height.
    screen_up = lowerLeft.y;
    screen_right = upperRight.x;
    screen_down = upperRight.y;
}

void orb_advancedCamFollow::CalculateAspectRatio() {
    aspectRatio = float(engine::Screen::width()) / float(engine::Screen::height());
    // Half the vertical angle: a field of view of 30 gives tan 15, about 0.268.
    tanFieldOfView = std::tan(camera_->fieldOfView * kDegToRad * 0.5f);
}

engine::Transform* orb_advancedCamFollow::Target(std::size_t index) const {
    return index < targets.size() ? targets[index].get() : nullptr;
}

void orb_advancedCamFollow::CalculateCenterAndDistance() {
    CalculateAspectRatio();
    vec3 start(0, 0, 0);
    if (!Target(0) && !Target(1)) {
        if (!warningAlreadyShown) {
            engine::Debug::LogWarning(kNoTargetText);
            warningAlreadyShown = true;
        }
    } else if (engine::Transform* first = Target(0)) {
        start = first->position();
    }
    vec3 lo = start, hi = start;
    // Widens the box to enclose each target's collider. A first target spanning x from -1 to 1 and
    // a second from 5 to 7 give -1 to 7, so the centre is 3. Targets without a collider do not
    // widen it.
    for (const auto& target : targets) {
        if (!target) continue;
        if (auto* collider = target->GetComponent<engine::Collider>()) {
            lo = glm::min(lo, collider->bounds().min());
            hi = glm::max(hi, collider->bounds().max());
        }
    }
    greatestDistance = 1;
    center = (lo + hi) * 0.5f;
    if (useLimits && limits) ClampCenterToLimits();
}

void orb_advancedCamFollow::ClampCenterToLimits() {
    CalculateScreenLimits();
    // The centre must stay half a view away from each edge: a box 20 wide around 0 with a half
    // view of 4 allows x from -6 to 6.
    float w = (screen_right - screen_left) / 2;
    float h = (screen_down - screen_up) / 2;
    vec3 boxCenter = limits->center(), boxSize = limits->size();
    center.x = ClampLowerFirst(center.x, boxCenter.x - boxSize.x / 2 + w, boxCenter.x + boxSize.x / 2 - w);
    center.y = ClampLowerFirst(center.y, boxCenter.y - boxSize.y / 2 + h, boxCenter.y + boxSize.y / 2 - h);
}

void orb_advancedCamFollow::FixedUpdate() {
    CalculateCenterAndDistance();
    // With greatestDistance 1, an aspect of 0.5 and a field of view of 30, d is about 3.7, so a
    // minDistance of 15 decides the distance.
    float d = greatestDistance * 0.5f / aspectRatio / tanFieldOfView;
    whereCameraShouldBe = center + generalOffset;
    whereCameraShouldBe.z = center.z - std::max(d, minDistance) + generalOffset.z;

    engine::Transform& t = transform();
    // After this jump y and z are already at the goal, so the damped step below changes only x.
    if (firstFrameWithoutDamping && isFirstFrame) t.SetPosition(whereCameraShouldBe);
    isFirstFrame = false;

    vec3 goal = whereCameraShouldBe;
    if (MoveCamera() != 1) goal.x = 0;
    // x starts from 0 on every step rather than from where the camera is, so sideways the camera
    // sits at a fixed fraction of the goal instead of easing towards it.
    vec3 from(0, t.position().y, t.position().z);
    // A laziness of 3 covers a third of the gap per step, and values between 0 and 1 cover all of
    // it. Zero is handled apart to avoid dividing by it.
    float step = laziness == 0 ? 1.0f : engine::math::Clamp01(1 / laziness);
    t.SetPosition(from + step * (goal - from));

    float pitch = endView ? kEndViewPitch : GameSetting() == 1 ? kClosePitch : kFarPitch;
    t.SetRotation(engine::math::Euler(pitch, 0, 0));
    // LookAt replaces the pitch set just above, and the shake comes last because either rotation
    // would wipe it out.
    if (followTargetsCenter) t.LookAt(center);
    if (manageCamShake && shakeScript) shakeScript->ApplyShake();
}

}  // namespace Game
