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
        // The members are visited from a copy, kept between frames so a steady frame allocates
        // nothing; a visit started from inside another gets a copy of its own.
        std::vector<Ref<T>> nested;
        std::vector<Ref<T>>& now = visiting_ ? nested : snapshot_;
        now.assign(items_.begin(), items_.end());
        const bool outer = !visiting_;
        visiting_ = true;
        struct Done {
            bool& visiting;
            bool outer;
            ~Done() {
                if (outer) visiting = false;
            }
        } done{visiting_, outer};
        unsigned removalsBefore = removals_;
        for (Ref<T>& r : now) {
            T* c = r.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (removals_ != removalsBefore && !Contains(*c)) continue;
            fn(*c);
        }
        if (outer) now.clear();  // drops the handles, keeps the capacity
    }
    std::size_t size() const { return items_.size(); }

private:
    bool Contains(T& c) const { return std::find(items_.begin(), items_.end(), &c) != items_.end(); }

    std::vector<Ref<T>> items_;
    std::vector<Ref<T>> snapshot_;
    bool visiting_ = false;
    unsigned removals_ = 0;
};

}  // namespace engine
