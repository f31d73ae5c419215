#pragma once
// What the command line asked for: a run of the game, or a preferences command.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Environment.h"

namespace app {

struct PrefsCommand {
    enum class Action { Dump, Get, Set, Delete };
    Action action = Action::Dump;
    std::string key;
    std::string value;
    std::string type;    // "int", "float", "string", or "" to infer it from the value
    bool appPreferences = false;  // the device's app preferences instead of the game's
};

// What internetReachability reports: the operating system's answer, or a fixed one.
enum class NetworkMode { Os, None, Carrier, Lan };

// The longest run accepted, in simulated seconds (a script's events too): 116 days, far past any
// soak, and far inside what a frame count holds at the smallest frame time.
inline constexpr double kMaxRunSeconds = 1e7;
// The most levels one run may be asked to finish.
inline constexpr int kMaxRunLevels = 100000;
// The most consecutive frames one screenshot run saves: ten seconds at 60 frames a second.
inline constexpr int kMaxScreenshotCount = 600;

struct AppOptions {
    bool headless = false;
    std::uint64_t seed = 0;
    std::filesystem::path dataDir;
    double seconds = 5.0;           // simulated seconds before the run stops
    bool secondsGiven = false;      // --seconds was on the command line
    int levels = 0;                 // levels to finish before quitting; 0: no such limit
    std::optional<std::filesystem::path> levelDir;  // level files instead of the shipped ones
    std::optional<std::filesystem::path> adsFile;   // ad simulation settings instead of the shipped ones
    float fixedDt = 1.0f / 60.0f;   // the frame time of a headless run
    NetworkMode network = NetworkMode::Os;
    std::optional<std::filesystem::path> input;  // a replay script to play
    bool autoplay = false;      // the autopilot plays instead of a person
    int windowWidth = 540;      // the window's size in pixels, portrait by default
    int windowHeight = 960;
    std::optional<std::filesystem::path> screenshot;  // save the frame at screenshotAt, then end
    double screenshotAt = 0;    // simulated seconds
    int screenshotCount = 1;    // consecutive drawn frames saved from screenshotAt
    bool antialias = true;      // smooth the scene's edges after drawing it (off: --no-fxaa)
    int benchFrames = 0;        // frames to draw and time instead of playing; 0: play
    int benchDonuts = 300;      // donuts added to the chain before those frames are timed
    std::optional<PrefsCommand> prefs;
    bool displayQuery = false;  // --has-display: only tell whether a window can be shown here
};

// $XDG_DATA_HOME/glimmerbake if that is an absolute path, else ~/.local/share/glimmerbake;
// nullopt when neither variable helps.
std::optional<std::filesystem::path> DefaultDataDir(const EnvLookup& env);

}  // namespace app
