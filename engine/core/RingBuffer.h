#pragma once
// A first-in first-out list in one reused block, for the logs and trails a running game adds to
// at one end and drops from at the other every frame. Unlike std::deque, which frees and takes
// blocks as it crawls along, it only goes to the heap when it outgrows every size it has had.

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RingBuffer {
public:
    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;
        using Ring = std::conditional_t<Const, const RingBuffer, RingBuffer>;

        Iterator() = default;
        Iterator(Ring* ring, std::size_t i) : ring_(ring), i_(i) {}
        reference operator*() const { return (*ring_)[i_]; }
        pointer operator->() const { return &(*ring_)[i_]; }
        reference operator[](difference_type n) const { return (*ring_)[std::size_t(difference_type(i_) + n)]; }
        Iterator& operator++() { return ++i_, *this; }
        Iterator operator++(int) { return {ring_, i_++}; }
        Iterator& operator--() { return --i_, *this; }
        Iterator operator--(int) { return {ring_, i_--}; }
        Iterator& operator+=(difference_type n) { return i_ = std::size_t(difference_type(i_) + n), *this; }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return difference_type(a.i_) - difference_type(b.i_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.i_ <=> b.i_; }

    private:
        Ring* ring_ = nullptr;
        std::size_t i_ = 0;  // from the front
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // Element i from the front (the oldest).
    T& operator[](std::size_t i) { return slots_[(head_ + i) % slots_.size()]; }
    const T& operator[](std::size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    // Copied into a slot that may have held an older element, so whatever storage that one kept
    // (a string's, say) serves the new one.
    void push_back(const T& value) {
        if (size_ == slots_.size()) Grow();
        (*this)[size_] = value;
        ++size_;
    }
    void push_back(T&& value) {
        if (size_ == slots_.size()) Grow();
        (*this)[size_] = std::move(value);
        ++size_;
    }
    void pop_front() {
        head_ = (head_ + 1) % slots_.size();
        --size_;
    }
    void clear() {
        head_ = 0;
        size_ = 0;
    }
    // Makes room for `count` elements at once, so filling up to them does not grow it.
    void reserve(std::size_t count) {
        if (count > slots_.size()) GrowTo(count);
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

private:
    // Twice the room, the elements moved to the front in order.
    void Grow() { GrowTo(slots_.empty() ? 8 : slots_.size() * 2); }
    void GrowTo(std::size_t count) {
        std::vector<T> grown(count);
        for (std::size_t i = 0; i < size_; ++i) grown[i] = std::move((*this)[i]);
        slots_ = std::move(grown);
        head_ = 0;
    }

    std::vector<T> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
