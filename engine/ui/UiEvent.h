#pragma once
// A list of actions a UI control runs (a button's click, a slider's new value). Listeners may add
// or remove listeners while it runs; the change applies from the next Invoke.

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.Add({nullptr, std::move(fn)}); }
    // The listener is skipped once `owner` has been destroyed (for actions that call into it).
    void AddListener(const Object& owner, Listener fn) {
        listeners_.Add({owner.lifetime(), std::move(fn)});
    }
    void RemoveAllListeners() { listeners_.Clear(); }
    int listenerCount() const { return int(listeners_.size()); }

    // Runs every listener in the order they were added.
    void Invoke(Args... args) const {
        listeners_.ForEach(ListenerList<Entry>::Removed::RunInCurrentWalk, [&](const Entry& l) {
            if (!l.owner || l.owner->alive) l.fn(args...);
        });
    }

private:
    struct Entry {
        std::shared_ptr<Lifetime> owner;
        Listener fn;
    };
    // Invoke is const to its callers; walking the list only defers changes made meanwhile.
    mutable ListenerList<Entry> listeners_;
};

}  // namespace engine
