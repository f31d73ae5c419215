#pragma once
// A remote-configuration service for tests. Every call is recorded ("CheckDependencies",
// "CreateDefaultApp", "FetchAsync" with the cache expiry in seconds, "ActivateAsync"); the test
// answers the dependency check and each fetch. Answers are delivered as a device delivers them:
// the dependency check on the thread that answers it, fetch and activation ends through the
// main-thread queue. Safe from any thread.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "services/CallLog.h"
#include "services/MainThreadPoster.h"
#include "services/RemoteConfigService.h"

namespace services {

class FakeRemoteConfig : public RemoteConfigService {
public:
    explicit FakeRemoteConfig(std::shared_ptr<MainThreadQueue> queue) : poster_(std::move(queue)) {}

    void CheckDependencies(std::function<void(DependencyStatus)> onResult) override;
    void CreateDefaultApp() override { log_.Record("CreateDefaultApp"); }
    void FetchAsync(std::chrono::seconds cacheExpiry, std::function<void(FetchTaskStatus)> onDone) override;
    FetchInfo info() const override;
    // Activation ends at the next drain of the queue.
    void ActivateAsync(std::function<void()> onDone) override;
    RemoteConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys(const std::string& prefix = "") const override;

    const CallLog& log() const { return log_; }
    // The configuration that a successful fetch brings from now on (values as text).
    void SetServerValues(std::map<std::string, std::string> values);
    // Answers the pending dependency check, running its handler on the calling thread.
    // Throws std::logic_error if no check is pending.
    void AnswerDependencyCheck(DependencyStatus status);
    // Ends the oldest pending fetch; at the next drain the fetch information becomes `result`,
    // a successful one brings the server's values, and the fetch's callback runs.
    // Throws std::logic_error if no fetch is pending.
    void CompleteFetch(FetchTaskStatus task, FetchInfo result);
    // Ends the oldest pending fetch successfully.
    void CompleteFetch() { CompleteFetch(FetchTaskStatus::Completed, SuccessInfo()); }
    int pendingFetches() const;
    // A successful fetch at a fixed time, so tests see the same text every run.
    static FetchInfo SuccessInfo();

private:
    CallLog log_;
    MainThreadPoster poster_;
    mutable std::mutex mutex_;
    std::function<void(DependencyStatus)> pendingCheck_;
    std::deque<std::function<void(FetchTaskStatus)>> pendingFetches_;
    std::map<std::string, std::string> server_, fetched_, active_;
    FetchInfo info_;
};

}  // namespace services
