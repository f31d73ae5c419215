#pragma once
// The records a fake service received, in order. Safe from any thread.

#include <mutex>
#include <string>
#include <vector>

#include "services/Record.h"

namespace services {

class RecordList {
public:
    void Add(Record record);
    // Every record, oldest first.
    std::vector<Record> all() const;
    // The records whose "type" is `type`, oldest first.
    std::vector<Record> OfType(const std::string& type) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Record> records_;
};

}  // namespace services
