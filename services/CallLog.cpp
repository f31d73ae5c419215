/*
 * Keeps calls in arrival order behind one mutex. Queries return copies, so a result stays valid
 * while other threads go on recording.
 */
#include "services/CallLog.h"

#include <algorithm>

namespace services {

void CallLog::Record(std::string op, std::vector<std::string> args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::move(op), std::move(args)});
}

std::vector<RecordedCall> CallLog::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordedCall> CallLog::Calls(const std::string& op) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [&](const RecordedCall& c) { return c.op == op; });
    return out;
}

// Takes no lock itself: Calls locks the mutex, which is not recursive, so holding it here as well
// would deadlock.
int CallLog::Count(const std::string& op) const { return int(Calls(op).size()); }

int CallLog::Count(const std::string& op, const std::vector<std::string>& args) const {
    const auto same = Calls(op);
    // Arguments must match in number, order and text: {"a", "b"} does not count as {"b", "a"}.
    return int(
        std::count_if(same.begin(), same.end(), [&](const RecordedCall& c) { return c.args == args; }));
}

std::optional<RecordedCall> CallLog::Last(const std::string& op) const {
    // Works on one snapshot, so the emptiness test and back() see the same calls.
    auto same = Calls(op);
    if (same.empty()) return std::nullopt;
    return same.back();
}

void CallLog::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace services
