#pragma once
// Posts a service's events to a main-thread queue on behalf of an owner that may be gone by the
// time the queue drains: work of a destroyed owner is dropped instead of touching freed memory.
// The poster does not keep the queue alive (posted work often holds the poster's owner, and the
// two would keep each other forever); once the queue is gone, posts are dropped.

#include <functional>
#include <memory>

#include "services/MainThreadQueue.h"

namespace services {

class MainThreadPoster {
public:
    explicit MainThreadPoster(const std::shared_ptr<MainThreadQueue>& queue)
        : queue_(queue), alive_(std::make_shared<char>()) {}
    MainThreadPoster(const MainThreadPoster&) = delete;
    MainThreadPoster& operator=(const MainThreadPoster&) = delete;

    // Leaves `work` for the next drain, unless this poster is destroyed first. Any thread.
    void Post(std::function<void()> work) const {
        if (auto queue = queue_.lock())
            queue->Post([alive = std::weak_ptr<char>(alive_), work = std::move(work)] {
                if (alive.lock()) work();
            });
    }

private:
    std::weak_ptr<MainThreadQueue> queue_;
    std::shared_ptr<char> alive_;
};

}  // namespace services
