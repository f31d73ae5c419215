/*
 * Guards a list of JSON records with one mutex and gives readers copies, which a later Add or
 * Clear can't change.
 */
#include "services/RecordList.h"

namespace services {

void RecordList::Add(Record record) {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
}

std::vector<Record> RecordList::all() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<Record> RecordList::OfType(const std::string& type) const {
    std::lock_guard lock(mutex_);
    std::vector<Record> out;
    // A record without a "type" reads as "", so it matches only an empty `type`.
    for (const Record& r : records_)
        if (r.value("type", "") == type) out.push_back(r);
    return out;
}

void RecordList::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace services
