/*
 * Widens a perspective camera's vertical angle on enable and in each LateUpdate, leaving
 * orthographic cameras alone.
 */
#include "engine/graphics/FieldOfViewFit.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Camera.h"

namespace engine {

float FieldOfViewFit::VerticalFor(float verticalDegrees, float horizontalDegrees, float aspect) {
    if (aspect <= 0) return verticalDegrees;
    // With 50 degrees horizontal and aspect 0.5, tan(25°) / 0.5 is about 0.93, which gives about
    // 86 degrees and beats a vertical minimum of 60.
    const float fromHorizontal = 2 * std::atan(std::tan(horizontalDegrees * 0.5f * math::kDeg2Rad) / aspect) / math::kDeg2Rad;
    return std::max(verticalDegrees, fromHorizontal);
}

void FieldOfViewFit::Apply() {
    if (!camera_) camera_ = GetComponent<Camera>();
    if (!camera_ || camera_->orthographic) return;
    camera_->fieldOfView = VerticalFor(verticalFieldOfView, horizontalFieldOfView, camera_->aspect());
}

}  // namespace engine
