#pragma once
// What a fake service was asked to do, in order: each call by operation name with its arguments
// as text. Safe from any thread, since some services are called from the dependency-check worker.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct RecordedCall {
    std::string op;
    std::vector<std::string> args;
    bool operator==(const RecordedCall&) const = default;
};

class CallLog {
public:
    void Record(std::string op, std::vector<std::string> args = {});
    // Every call so far, oldest first.
    std::vector<RecordedCall> calls() const;
    // The calls of one operation, oldest first.
    std::vector<RecordedCall> Calls(const std::string& op) const;
    int Count(const std::string& op) const;
    // Calls of `op` with exactly these arguments.
    int Count(const std::string& op, const std::vector<std::string>& args) const;
    std::optional<RecordedCall> Last(const std::string& op) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
};

}  // namespace services
