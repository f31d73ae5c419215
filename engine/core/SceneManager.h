#pragma once
// Scenes by build index. A load replaces every object not kept with DontDestroyOnLoad; it takes
// effect at the end of the frame. A background load reports progress up to 0.9 and holds there
// until its activation is allowed. A scene loaded at the end of a frame has only woken by then: its
// components start and run in the next frame, so the frame of the load is not one to draw.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class World;

struct Scene {
    int buildIndex = -1;
    std::string name;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // While false, the load stops at progress 0.9.
    bool allowSceneActivation = true;
    // Runs once the new scene is active.
    std::function<void()> completed;

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool isDone_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    explicit SceneManager(World& world) : world_(world) {}

    void Register(int buildIndex, std::string name, Builder build);
    bool Has(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
    int sceneCountInBuildSettings() const { return int(scenes_.size()); }

    // Replaces the scene at the end of this frame; throws std::out_of_range for an unknown index.
    void LoadScene(int buildIndex);
    // Starts a background load; the scene is built and activated at the end of the frame in
    // which progress has reached 0.9 with activation allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    Scene GetActiveScene() const { return active_; }
    // False when the latest frame ended by loading a scene: its objects have woken but not started,
    // updated or laid themselves out, so a picture of it would show the scene half set up.
    bool readyToDraw() const { return !loadedAtEndOfFrame_; }

    // Simulated seconds a background load takes to reach 0.9.
    float asyncLoadSeconds = 0.25f;
    // Runs after each scene has been built and woken.
    std::function<void(const Scene&)> sceneLoaded;

    // Called by the world: advance background loads, then switch scenes at the end of the frame.
    void AdvanceLoads(float unscaledDeltaTime);
    void EndOfFrame();

private:
    void Switch(int buildIndex);

    World& world_;
    std::map<int, std::pair<std::string, Builder>> scenes_;
    Scene active_;
    int pending_ = -1;
    std::shared_ptr<AsyncOperation> async_;
    float asyncElapsed_ = 0;
    bool loadedAtEndOfFrame_ = false;
};

}  // namespace engine
