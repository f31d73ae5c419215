#pragma once
// The components of one kind that take part in drawing, in the order they joined. Each member
// keeps a SceneListEntry, so joining and leaving cost O(1) however long the list grows (replacing
// a large tree makes and frees hundreds of renderers at once), and whichever of the two goes
// first, the other is left consistent.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SceneList;

// A member's place in a SceneList; it leaves the list when destroyed.
template <class T>
class SceneListEntry {
public:
    SceneListEntry() = default;
    SceneListEntry(const SceneListEntry&) = delete;
    SceneListEntry& operator=(const SceneListEntry&) = delete;
    ~SceneListEntry() { Leave(); }

    void Leave() {
        if (list_) list_->Remove(*this);
    }
    bool listed() const { return list_ != nullptr; }

private:
    friend class SceneList<T>;
    SceneList<T>* list_ = nullptr;
    std::size_t index_ = 0;
};

template <class T>
class SceneList {
public:
    SceneList() = default;
    SceneList(const SceneList&) = delete;
    SceneList& operator=(const SceneList&) = delete;
    ~SceneList() {
        for (SceneListEntry<T>* e : entries_)
            if (e) e->list_ = nullptr;
    }

    // Puts `item` at the end unless `entry` already holds it here.
    void Add(T& item, SceneListEntry<T>& entry) {
        if (entry.list_ == this) return;
        entry.Leave();
        if (holes_ > items_.size() / 2) Compact();
        entry.list_ = this;
        entry.index_ = items_.size();
        items_.push_back(&item);
        entries_.push_back(&entry);
    }
    void Remove(SceneListEntry<T>& entry) {
        if (entry.list_ != this) return;
        items_[entry.index_] = nullptr;
        entries_[entry.index_] = nullptr;
        entry.list_ = nullptr;
        ++holes_;
    }

    // Calls fn for each member, in the order they joined. Members must not join or leave meanwhile.
    template <class Fn>
    void ForEach(Fn fn) const {
        for (T* item : items_)
            if (item) fn(*item);
    }
    // The first member for which `pred` holds, or nullptr.
    template <class Pred>
    T* FindFirst(Pred pred) const {
        for (T* item : items_)
            if (item && pred(*item)) return item;
        return nullptr;
    }
    std::size_t size() const { return items_.size() - holes_; }

private:
    // Closes the gaps left by members that went, keeping the order of the rest.
    void Compact() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            items_[kept] = items_[i];
            entries_[kept] = entries_[i];
            entries_[kept]->index_ = kept;
            ++kept;
        }
        items_.resize(kept);
        entries_.resize(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    std::vector<SceneListEntry<T>*> entries_;
    std::size_t holes_ = 0;
};

}  // namespace engine
