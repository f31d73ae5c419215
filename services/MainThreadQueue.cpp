/*
 * Passes work to the thread that built the queue: Post appends under the mutex, and Drain takes
 * the whole batch and runs it.
 */
#include "services/MainThreadQueue.h"

#include <stdexcept>

namespace services {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    if (!OnMainThread()) throw std::logic_error("MainThreadQueue drained off the main thread");
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(mutex_);
        // Swapping the batch out frees the mutex before the work runs, so work may itself call
        // Post without deadlock.
        now.swap(work_);
    }
    for (auto& w : now) w();
    return int(now.size());
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}

}  // namespace services
