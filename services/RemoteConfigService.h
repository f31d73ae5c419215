#pragma once
// The remote-configuration service and its platform's start-up dependency check.
// Threads: the dependency check may answer on a worker thread, and its handler may create the
// default app and start a fetch from there; every other callback runs on the main thread.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "services/RemoteConfigValue.h"

namespace services {

enum class DependencyStatus {
    Available,
    Missing,
    Disabled,
    Updating,
    UpdateRequired,
    PermissionDenied,
    Invalid,
    Other
};
// The status as the game's log line names it ("Available", "Missing", ...).
std::string ToString(DependencyStatus status);

// How the fetch task ended.
enum class FetchTaskStatus { Completed, Cancelled, Faulted };
// What the service says about its last fetch.
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Other, Error, Throttled };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::Other;  // for a failure
    std::chrono::system_clock::time_point fetchTime;               // when the last fetch happened
    std::chrono::system_clock::time_point throttledEndTime;        // for a throttled failure
};

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Checks that the platform can run; `onResult` may run on a worker thread.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> onResult) = 0;
    // Creates the platform's default app instance. Any thread.
    virtual void CreateDefaultApp() = 0;
    // Fetches the configuration, from the network when the cache is older than `cacheExpiry`;
    // `onDone` runs on the main thread. Any thread may call it.
    virtual void FetchAsync(std::chrono::seconds cacheExpiry,
                            std::function<void(FetchTaskStatus)> onDone) = 0;
    // The outcome of the last fetch that ended.
    virtual FetchInfo info() const = 0;
    // Makes the last fetched values the active ones; `onDone` runs on the main thread.
    virtual void ActivateAsync(std::function<void()> onDone) = 0;
    // The active value of `key`.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    // The active keys that begin with `prefix`, in key order.
    virtual std::vector<std::string> Keys(const std::string& prefix = "") const = 0;
};

}  // namespace services
