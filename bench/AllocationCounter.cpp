#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// The replacements pair malloc with free on purpose, which GCC cannot see across the inlined
// calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
long g_allocations = 0;
}
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench {
long AllocationCount() { return g_allocations; }
}  // namespace bench
