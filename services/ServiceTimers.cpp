/*
 * Holds delayed work in an unsorted list; each frame splits off the entries now due, sorts them
 * and runs them.
 */
#include "services/ServiceTimers.h"

#include <algorithm>

#include "engine/core/World.h"

namespace services {

void ServiceTimers::After(double seconds, std::weak_ptr<const void> owner, std::function<void()> work) {
    // A negative delay counts as zero, and the order number settles ties between entries due at
    // the same moment.
    entries_.push_back({now() + std::max(0.0, seconds), nextOrder_++, std::move(owner), std::move(work)});
}

double ServiceTimers::now() const { return world().time().unscaledTimeAsDouble(); }

void ServiceTimers::BeginFrame() {
    // Work added while running waits for a later frame, even when it is due at once.
    const double t = now();
    std::vector<Entry> due;
    // Due entries leave the list before they run, because work may call After and grow entries_,
    // which would invalidate iterators into it.
    auto split = std::stable_partition(entries_.begin(), entries_.end(), [t](const Entry& e) { return e.due > t; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
    entries_.erase(split, entries_.end());
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Entry& e : due)
        if (!e.owner.expired()) e.work();
}

}  // namespace services
