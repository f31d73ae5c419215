#pragma once
// The developer overlay (F1): the scene tree with active toggles, the preferences with editing,
// the time scale, the game's own developer actions and the recent frame times, drawn with Dear
// ImGui over the game's frame.

#include <SDL.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "render/DevAction.h"
#include "render/DevOverlayModel.h"

namespace engine {
class World;
}

namespace render {

class DevOverlay {
public:
    // Sets ImGui up on the window's current GL context; hidden until toggled. `actions` are
    // offered as buttons in the time window.
    explicit DevOverlay(SDL_Window* window, std::vector<DevAction> actions = {});
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // Shows or hides the overlay.
    void Toggle();
    bool shown() const { return shown_; }
    // Gives the event to the overlay while it is shown; true when the game should not see it
    // (the pointer is over an overlay window, or a field of it is being typed into).
    bool HandleEvent(const SDL_Event& event);
    // Counts one frame of `seconds` for the frame-time graph, shown or not.
    void RecordFrame(float seconds) { frames_.Push(seconds * 1000.0f); }
    // Draws the overlay's windows over the frame just drawn (nothing while hidden).
    void Draw(engine::World& world);

private:
    void DrawSceneWindow(const engine::World& world);
    void DrawNode(const SceneNode& node);
    void DrawPrefsWindow();
    // The preferences as last read.
    const std::vector<PrefRow>& Rows();
    void DrawPrefRow(const PrefRow& row);
    void Commit(const PrefRow& row, const std::string& text);
    // Runs a change of the preferences, keeping any failure to show.
    template <class Change>
    void Write(Change change);
    void DrawTimeWindow(engine::World& world);
    void DrawActions(engine::World& world);

    bool shown_ = false;
    std::vector<DevAction> actions_;
    std::vector<int> numbers_;  // the number typed for each action
    FrameTimeHistory frames_;
    std::map<std::string, std::string> editing_;  // preference key -> text being typed
    std::string prefError_;                        // why the latest change was refused
    static constexpr std::chrono::milliseconds kRowsRefresh{250};
    std::vector<PrefRow> rows_;
    std::chrono::steady_clock::time_point rowsReadAt_;
    bool rowsStale_ = true;
};

}  // namespace render
