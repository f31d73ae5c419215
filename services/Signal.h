#pragma once
// A list of handlers for one SDK event. Handlers run in the order they subscribed; the same
// handler subscribed twice runs twice, as SDK events do. Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include "engine/core/ListenerList.h"

namespace services {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the id removes it again.
    SubscriptionId Subscribe(Handler handler) {
        handlers_.Add({++lastId_, std::move(handler)});
        return lastId_;
    }
    // Removes the handler with this id (no effect if it is gone already).
    void Unsubscribe(SubscriptionId id) {
        handlers_.RemoveIf([id](const Entry& e) { return e.id == id; });
    }
    // Removes every handler; ids handed out before stay unused, so an old id never removes a new one.
    void Clear() { handlers_.Clear(); }
    // Runs every handler subscribed when the call began and still subscribed when its turn comes;
    // one may (un)subscribe others meanwhile.
    void Raise(Args... args) const {
        handlers_.ForEach(engine::ListenerList<Entry>::Removed::Skip,
                          [&](const Entry& e) { e.handler(args...); });
    }
    std::size_t size() const { return handlers_.size(); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    // Raise is const to its callers; walking the list only defers changes made meanwhile.
    mutable engine::ListenerList<Entry> handlers_;
    SubscriptionId lastId_ = 0;
};

}  // namespace services
