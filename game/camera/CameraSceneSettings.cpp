/*
 * Sets both shared layout values back to 0.
 */
#include "game/camera/CameraSceneSettings.h"

namespace Game {

void CameraSceneSettings::ResetStatics() {
    moveCamera = 0;
    gameSetting = 0;
}

}  // namespace Game
