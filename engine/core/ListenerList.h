#pragma once
// The storage behind an event's listeners, walked without a copy per call. While a walk runs no
// entry moves or is freed (a running listener may be the one removed): additions wait in a side
// list and removals only mark, and the list is tidied when the outermost walk ends.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

template <class Entry>
class ListenerList {
public:
    // Whether an entry removed while a walk runs still runs in that walk.
    enum class Removed { Skip, RunInCurrentWalk };

    void Add(Entry entry) {
        (depth_ > 0 ? added_ : slots_).push_back({std::move(entry), kLive});
        ++live_;
    }
    // Removes every entry `match` accepts.
    template <class Match>
    void RemoveIf(Match match) {
        live_ -= std::erase_if(added_, [&](const Slot& s) { return match(s.entry); });
        if (depth_ == 0) {
            live_ -= std::erase_if(slots_, [&](const Slot& s) { return match(s.entry); });
            return;
        }
        for (Slot& s : slots_)
            if (s.removedAt == kLive && match(s.entry)) {
                s.removedAt = walks_;
                --live_;
            }
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }
    std::size_t size() const { return live_; }

    // Calls `fn` for each entry present when the walk began, in the order they were added.
    // Entries added meanwhile run from the next walk that begins once this one is over.
    template <class Fn>
    void ForEach(Removed removed, Fn&& fn) {
        const std::uint64_t walk = ++walks_;
        const std::size_t count = slots_.size();
        const Depth depth{*this};
        for (std::size_t i = 0; i < count; ++i) {
            const Slot& s = slots_[i];
            const bool runs = s.removedAt == kLive ||
                              (removed == Removed::RunInCurrentWalk && s.removedAt >= walk);
            if (runs) fn(s.entry);
        }
    }

private:
    static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();
    struct Slot {
        Entry entry;
        // The latest walk begun when the entry was removed; kLive while it is listening.
        std::uint64_t removedAt;
    };
    // Counts walks in progress; the last one out tidies the list (also when a listener throws).
    struct Depth {
        explicit Depth(ListenerList& l) : list(l) { ++list.depth_; }
        ~Depth() {
            if (--list.depth_ == 0) list.Tidy();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        ListenerList& list;
    };
    void Tidy() {
        std::erase_if(slots_, [](const Slot& s) { return s.removedAt != kLive; });
        for (Slot& s : added_) slots_.push_back(std::move(s));
        added_.clear();
    }

    std::vector<Slot> slots_;
    std::vector<Slot> added_;
    std::size_t live_ = 0;
    std::uint64_t walks_ = 0;
    int depth_ = 0;
};

}  // namespace engine
