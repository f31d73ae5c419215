/*
 * Records load requests and carries them out in EndOfFrame, where Switch unloads the old objects
 * before building the new ones. AdvanceLoads only moves a background load's progress. If both
 * kinds are due in one frame, the background scene is switched to last and stays active.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kHeldProgress = 0.9f;
}

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    scenes_[buildIndex] = {std::move(name), std::move(build)};
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Has(buildIndex)) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
    pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!Has(buildIndex)) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
    async_ = std::make_shared<AsyncOperation>();
    async_->buildIndex_ = buildIndex;
    asyncElapsed_ = 0;
    return async_;
}

void SceneManager::AdvanceLoads(float unscaledDeltaTime) {
    if (!async_) return;
    asyncElapsed_ += unscaledDeltaTime;
    // After 0.1 s of a 0.25 s load, share is 0.4 and progress 0.36; a load time of zero counts as
    // complete.
    float share = asyncLoadSeconds > 0 ? asyncElapsed_ / asyncLoadSeconds : 1.0f;
    async_->progress_ = std::min(kHeldProgress, share * kHeldProgress);
}

void SceneManager::EndOfFrame() {
    loadedAtEndOfFrame_ = false;
    if (pending_ >= 0) {
        int index = pending_;
        // Cleared before the switch, so a LoadScene called while building holds until the next
        // EndOfFrame.
        pending_ = -1;
        Switch(index);
    }
    if (async_ && async_->progress_ >= kHeldProgress && async_->allowSceneActivation) {
        // Emptied first, so a background load begun by the builder or a callback is kept.
        auto op = std::move(async_);
        Switch(op->buildIndex_);
        op->progress_ = 1.0f;
        op->isDone_ = true;
        if (op->completed) op->completed();
    }
}

void SceneManager::Switch(int buildIndex) {
    auto& [name, build] = scenes_.at(buildIndex);
    world_.UnloadSceneObjects();
    active_ = {buildIndex, name};
    world_.BeginBuild();
    build(world_);
    world_.EndBuild();
    loadedAtEndOfFrame_ = true;
    if (sceneLoaded) sceneLoaded(active_);
}

}  // namespace engine
