#pragma once
// The components a system steps each frame, in the order they joined. Components join in
// OnEnable and leave in OnDisable; the weak handles cover any that go without leaving.

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class ComponentRegistry {
public:
    void Add(T& c) {
        if (std::find(items_.begin(), items_.end(), &c) == items_.end()) items_.emplace_back(c);
    }
    void Remove(T& c) {
        std::erase_if(items_, [&c](const Ref<T>& r) { return r.get() == &c || !r; });
        ++removals_;
    }
    // Calls fn for each member still running. Members that join or leave meanwhile take effect on
    // the next call, except that one leaving is not called.
    template <class Fn>
    void ForEach(Fn fn) {
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });
        std::vector<Ref<T>> now = items_;
        unsigned removalsBefore = removals_;
        for (Ref<T>& r : now) {
            T* c = r.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (removals_ != removalsBefore && !Contains(*c)) continue;
            fn(*c);
        }
    }
    std::size_t size() const { return items_.size(); }

private:
    bool Contains(T& c) const { return std::find(items_.begin(), items_.end(), &c) != items_.end(); }

    std::vector<Ref<T>> items_;
    unsigned removals_ = 0;
};

}  // namespace engine
