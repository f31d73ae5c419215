#pragma once
// The storage behind an event's listeners, walked without a copy per call. While a walk runs no
// entry moves or is freed (a running listener may be the one removed): additions wait in a side
// list and removals only mark, and the list is tidied when the outermost walk ends. A listener may
// also destroy the list's owner: the entries then live on until the outermost walk ends, and no
// walk touches the list again.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

template <class Entry>
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() {
        if (!outer_) return;
        // A listener is running: its entry moves with the buffer, which keeps its place in memory.
        outer_->listAlive = false;
        outer_->kept = std::move(slots_);
    }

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
            if (!depth.outer->listAlive) return;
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
    // The outermost walk also keeps the entries of a list destroyed under it.
    struct Depth {
        explicit Depth(ListenerList& l) : list(l), outer(l.outer_ ? l.outer_ : this) {
            l.outer_ = outer;
            ++l.depth_;
        }
        ~Depth() {
            if (!outer->listAlive) return;
            if (--list.depth_ == 0) {
                list.outer_ = nullptr;
                list.Tidy();
            }
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
        ListenerList& list;
        Depth* outer;
        bool listAlive = true;
        std::vector<Slot> kept;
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
    Depth* outer_ = nullptr;  // the outermost walk in progress
};

}  // namespace engine
