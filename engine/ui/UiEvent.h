#pragma once
// A list of actions a UI control runs (a button's click, a slider's new value). Listeners may add
// or remove listeners while it runs; the change applies from the next Invoke.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.push_back({nullptr, std::move(fn)}); }
    // The listener is skipped once `owner` has been destroyed (for actions that call into it).
    void AddListener(const Object& owner, Listener fn) {
        listeners_.push_back({owner.lifetime(), std::move(fn)});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }

    // Runs every listener in the order they were added.
    void Invoke(Args... args) const {
        auto listeners = listeners_;
        for (const auto& l : listeners)
            if (!l.owner || l.owner->alive) l.fn(args...);
    }

private:
    struct Entry {
        std::shared_ptr<Lifetime> owner;
        Listener fn;
    };
    std::vector<Entry> listeners_;
};

}  // namespace engine
