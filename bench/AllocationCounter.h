#pragma once
// Every allocation of a bench program is counted (operator new is replaced in
// AllocationCounter.cpp), so a steady state can show that it allocates nothing.

namespace bench {

// Allocations made by the program so far.
long AllocationCount();

}  // namespace bench
