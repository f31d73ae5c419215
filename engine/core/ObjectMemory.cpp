#include "engine/core/ObjectMemory.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kLargest = 2048;  // larger objects are rare enough for the heap

struct FreeBlock {
    FreeBlock* next;
};

std::size_t SizeClass(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

// Never destroyed: objects freed while the program exits still have somewhere to go.
std::array<FreeBlock*, kLargest / kGrain + 1>& Lists() {
    static auto* lists = new std::array<FreeBlock*, kLargest / kGrain + 1>{};
    return *lists;
}

}  // namespace

// Sanitizer builds keep every object on the heap, where a use after destruction is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

void* ObjectMemory::Allocate(std::size_t bytes) {
    if (!kRecycle || bytes > kLargest) return ::operator new(bytes);
    const std::size_t sizeClass = SizeClass(bytes);
    FreeBlock*& head = Lists()[sizeClass];
    if (!head) return ::operator new(sizeClass * kGrain);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void ObjectMemory::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!kRecycle || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = Lists()[SizeClass(bytes)];
    head = new (block) FreeBlock{head};
}

}  // namespace engine
