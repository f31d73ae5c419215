#pragma once
// The size of the screen the game is drawn on, in pixels. Screen positions have their origin at
// the bottom-left corner, x to the right and y upwards; headless runs use a portrait phone size.

namespace engine {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 160;
    bool fullScreen = false;
    // Seconds of no input before the screen may sleep; -1 keeps it awake.
    int sleepTimeout = -2;
};

struct Screen {
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
};

// Keep-awake values for ScreenState::sleepTimeout.
namespace sleep_timeout {
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSetting = -2;
}  // namespace sleep_timeout

}  // namespace engine
