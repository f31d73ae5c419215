#pragma once
// Memory of game objects and components. A run makes and destroys them by the thousand (a chain
// re-made at a gate, pick-ups, pop-ups), in the same few sizes, which glibc serves slowly once
// they outnumber its small caches. Freed blocks wait here, one list per size, for the next object
// of their size; they are never handed back, so the memory kept is the most a run held at once.
// Engine objects are made on the main thread only, like everything else of a world.

#include <cstddef>

namespace engine {

struct ObjectMemory {
    static void* Allocate(std::size_t bytes);
    // `bytes` as given to Allocate.
    static void Free(void* block, std::size_t bytes) noexcept;
};

// For the shared blocks that go with an object (its lifetime token).
template <class T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectMemory::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ObjectAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
