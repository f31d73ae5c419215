#pragma once
// Where outside services leave their results and events for the game. Any thread may post; the
// main thread runs them when it drains the queue, once per frame through MainThreadPump, so SDK
// callbacks always run on the engine's main thread as the game expects.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class MainThreadQueue {
public:
    // The thread that makes the queue is the main thread.
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Leaves `work` to run at the next drain. Safe from any thread.
    void Post(std::function<void()> work);
    // Runs, in posting order, everything posted before this call; work posted while draining
    // waits for the next drain. Returns how many ran. Throws std::logic_error off the main thread.
    int Drain();
    // How many posted items wait.
    std::size_t pending() const;
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    const std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

}  // namespace services
