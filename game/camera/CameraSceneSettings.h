#pragma once
// The two layout values the gameplay camera reads from the scene controller (its `moveCamera` and
// `gameSetting`). Until GameManager exists they live here; once it does, these reads become
// `GameManager::inst->moveCamera` and `GameManager::inst->gameSetting`.

namespace Game {

struct CameraSceneSettings {
    // 1 lets the camera follow the hand sideways.
    static inline int moveCamera = 0;
    // 1 selects the close layout, which pitches the camera at 25 degrees during play.
    static inline int gameSetting = 0;

    // Returns both values to their start values (for tests).
    static void ResetStatics();
};

}  // namespace Game
