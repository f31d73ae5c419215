/*
 * Keeps a list of distinct queues and, at each frame's start, empties them in the order they were
 * attached.
 */
#include "services/MainThreadPump.h"

#include <algorithm>

namespace services {

void MainThreadPump::Attach(std::shared_ptr<MainThreadQueue> queue) {
    if (std::find(queues_.begin(), queues_.end(), queue) == queues_.end())
        queues_.push_back(std::move(queue));
}

void MainThreadPump::BeginFrame() {
    for (const auto& q : queues_) q->Drain();
}

}  // namespace services
