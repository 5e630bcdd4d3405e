// Heap allocations of the benchmark program, counted by its replacement of operator new, so that a
// benchmark can show that its loop allocates nothing.
#pragma once

#include <cstdint>

namespace bench {

// The number of operator new calls of the whole program so far.
std::uint64_t allocations();

// Calls work() and adds the allocations it made to count. (Counting around the work itself
// leaves out what the benchmark library allocates when a timed loop starts.)
template <class Work>
void count_allocations(std::uint64_t& count, Work&& work) {
  const std::uint64_t before = allocations();
  work();
  count += allocations() - before;
}

}  // namespace bench
