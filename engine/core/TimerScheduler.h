#pragma once
// Engine timers: a named operation of a component run after a delay in scaled time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
struct Lifetime;

class TimerScheduler {
public:
    void Add(Component& owner, const std::string& method, double due, double repeat);
    void Cancel(const Component& owner, const std::string& method);
    void CancelAll(const Component& owner);
    bool Has(const Component& owner, const std::string& method) const;

    // Runs every timer due at scaled time `now`, earliest first.
    void Run(double now);

private:
    struct Timer {
        Component* owner;
        std::shared_ptr<Lifetime> ownerLife;
        std::string method;
        double due;
        double repeat;
        std::uint64_t order;
        bool cancelled = false;
    };
    std::vector<Timer> timers_;
    std::string methodScratch_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
