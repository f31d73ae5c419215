/*
 * Moves configuration through three maps: `server_` is set by the test, `fetched_` takes it when a
 * successful fetch drains, and `active_` takes that when an activation drains. GetValue and Keys
 * read only `active_`, so new values need a fetch, its completion, an activation and the drains
 * between them. `mutex_` guards the maps, the pending callbacks and the fetch information, and is
 * released before any callback runs.
 */
#include "services/FakeRemoteConfig.h"

#include <stdexcept>

namespace services {

void FakeRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> onResult) {
    log_.Record("CheckDependencies");
    std::lock_guard lock(mutex_);
    // One check is held at a time; a second call before the answer replaces the first handler,
    // which then never runs.
    pendingCheck_ = std::move(onResult);
}

void FakeRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiry,
                                  std::function<void(FetchTaskStatus)> onDone) {
    log_.Record("FetchAsync", {std::to_string(cacheExpiry.count())});
    std::lock_guard lock(mutex_);
    pendingFetches_.push_back(std::move(onDone));
}

FetchInfo FakeRemoteConfig::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void FakeRemoteConfig::ActivateAsync(std::function<void()> onDone) {
    log_.Record("ActivateAsync");
    poster_.Post([this, onDone = std::move(onDone)] {
        {
            std::lock_guard lock(mutex_);
            // Copied, so activating again without a new fetch gives the same values.
            active_ = fetched_;
        }
        // Called after the lock is released: `mutex_` is not recursive, and a callback that reads
        // values with GetValue would lock it again.
        if (onDone) onDone();
    });
}

RemoteConfigValue FakeRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = active_.find(key);
    return it == active_.end() ? RemoteConfigValue() : RemoteConfigValue(it->second);
}

std::vector<std::string> FakeRemoteConfig::Keys(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    // Keys come out sorted, as the map holds them; an empty prefix matches all of them.
    for (const auto& [key, value] : active_)
        if (key.starts_with(prefix)) keys.push_back(key);
    return keys;
}

void FakeRemoteConfig::SetServerValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(mutex_);
    server_ = std::move(values);
}

void FakeRemoteConfig::AnswerDependencyCheck(DependencyStatus status) {
    std::function<void(DependencyStatus)> handler;
    {
        std::lock_guard lock(mutex_);
        if (!pendingCheck_) throw std::logic_error("no dependency check is pending");
        // Empties `pendingCheck_`, so one check cannot be answered twice and the handler may start
        // another.
        handler.swap(pendingCheck_);
    }
    handler(status);  // outside the lock: the handler calls back into this service
}

void FakeRemoteConfig::CompleteFetch(FetchTaskStatus task, FetchInfo result) {
    std::function<void(FetchTaskStatus)> onDone;
    std::map<std::string, std::string> brought;
    {
        std::lock_guard lock(mutex_);
        if (pendingFetches_.empty()) throw std::logic_error("no fetch is pending");
        onDone = std::move(pendingFetches_.front());
        pendingFetches_.pop_front();
        // A snapshot taken now: SetServerValues called before the drain affects later fetches, not
        // this one.
        brought = server_;
    }
    poster_.Post([this, task, result, brought = std::move(brought), onDone = std::move(onDone)] {
        {
            std::lock_guard lock(mutex_);
            info_ = result;
            // The status inside `result` decides this, not `task`. After any other status
            // `fetched_` keeps the values of the last success.
            if (result.lastFetchStatus == LastFetchStatus::Success) fetched_ = brought;
        }
        if (onDone) onDone(task);
    });
}

int FakeRemoteConfig::pendingFetches() const {
    std::lock_guard lock(mutex_);
    return int(pendingFetches_.size());
}

FetchInfo FakeRemoteConfig::SuccessInfo() {
    FetchInfo info;
    info.lastFetchStatus = LastFetchStatus::Success;
    info.fetchTime = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    return info;
}

}  // namespace services
