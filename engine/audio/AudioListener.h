#pragma once
// The ears of the current world: one volume over every sound and one pause for all of them.

namespace engine {

struct AudioListener {
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
