#pragma once
// An allocator over a shared recycling pool, for small objects a game makes and drops many times
// a second (tweens, routine records): a freed block waits in the pool for the next of its size, so
// once a run has warmed up, starting one costs no trip to the heap.
//
// Every copy holds the pool, so memory handed out (a tween's control block behind a weak handle,
// say) can be given back after its owner, whoever goes last.

#include <cstddef>
#include <memory>
#include <memory_resource>

namespace engine {

using SharedPool = std::shared_ptr<std::pmr::memory_resource>;

// A fresh pool; it only gives memory back to the heap when the last holder lets it go.
inline SharedPool MakeSharedPool() { return std::make_shared<std::pmr::unsynchronized_pool_resource>(); }

template <class T>
class PoolAllocator {
public:
    using value_type = T;

    explicit PoolAllocator(SharedPool pool) noexcept : pool_(std::move(pool)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : pool_(other.pool()) {}

    T* allocate(std::size_t n) { return static_cast<T*>(pool_->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool_->deallocate(p, n * sizeof(T), alignof(T)); }

    const SharedPool& pool() const noexcept { return pool_; }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const noexcept {
        return pool_ == other.pool();
    }

private:
    SharedPool pool_;
};

}  // namespace engine
