#pragma once
// A list of handlers for one SDK event. Handlers run in the order they subscribed; the same
// handler subscribed twice runs twice, as SDK events do. Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace services {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the id removes it again.
    SubscriptionId Subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    // Removes the handler with this id (no effect if it is gone already).
    void Unsubscribe(SubscriptionId id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every handler; ids handed out before stay unused, so an old id never removes a new one.
    void Clear() { handlers_.clear(); }
    // Runs every handler subscribed when the call began; one may (un)subscribe others meanwhile.
    void Raise(Args... args) const {
        const std::vector<Entry> now = handlers_;
        for (const Entry& e : now)
            if (IsSubscribed(e.id)) e.handler(args...);
    }
    std::size_t size() const { return handlers_.size(); }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    bool IsSubscribed(SubscriptionId id) const {
        for (const Entry& e : handlers_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> handlers_;
    SubscriptionId lastId_ = 0;
};

}  // namespace services
