#pragma once
// Everything a camera's conversions between the world and its viewport depend on: the camera, its
// pose, its projection settings and the screen's shape. A component that follows the view keeps
// the stamp of what it last worked from, and while the stamp and its own inputs stay the same
// there is nothing new to work out.

#include <cstdint>

namespace engine {

class Camera;

struct CameraViewStamp {
    const Camera* camera = nullptr;
    // Slot and version together: no two transforms of a world ever show the same pair.
    std::uint32_t poseSlot = 0;
    std::uint64_t poseVersion = 0;
    float fieldOfView = 0;
    float nearClipPlane = 0;
    float orthographicSize = 0;
    bool orthographic = false;
    int screenWidth = 0;
    int screenHeight = 0;

    static CameraViewStamp Of(const Camera& camera);
    bool operator==(const CameraViewStamp&) const = default;
};

}  // namespace engine
