#include "engine/core/TimerScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

void TimerScheduler::Add(Component& owner, const std::string& method, double due, double repeat) {
    timers_.push_back({&owner, owner.lifetime(), method, due, repeat, nextOrder_++});
    // Room for the name when the timer runs, taken now rather than in a frame that only runs it.
    methodScratch_.reserve(method.size());
}

void TimerScheduler::Cancel(const Component& owner, const std::string& method) {
    for (auto& t : timers_)
        if (t.owner == &owner && t.method == method) t.cancelled = true;
}

void TimerScheduler::CancelAll(const Component& owner) {
    for (auto& t : timers_)
        if (t.owner == &owner) t.cancelled = true;
}

bool TimerScheduler::Has(const Component& owner, const std::string& method) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.owner == &owner && t.method == method && !t.cancelled && t.ownerLife->alive;
    });
}

void TimerScheduler::Run(double now) {
    // A timer may add or cancel timers while it runs, so pick one due timer at a time.
    for (;;) {
        std::erase_if(timers_, [](const Timer& t) { return t.cancelled || !t.ownerLife->alive; });
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->due > now + kTimeEpsilon) continue;
            if (due == timers_.end() || it->due < due->due || (it->due == due->due && it->order < due->order))
                due = it;
        }
        if (due == timers_.end()) return;
        Component* owner = due->owner;
        // The timer may be gone by the time its method runs, so the name is copied, into kept
        // storage (a nested Run takes a string of its own).
        std::string method;
        method.swap(methodScratch_);
        method.assign(due->method);
        if (due->repeat > 0) {
            due->due += due->repeat;
            due->order = nextOrder_++;
        } else {
            timers_.erase(due);
        }
        if (!owner->SendMessage(method))
            Debug::LogError("Trying to Invoke method " + method + " that does not exist on " + owner->name());
        methodScratch_.swap(method);
    }
}

}  // namespace engine
