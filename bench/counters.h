// Counts reported beside the timings of a benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench {

// Reports count (made during the timed loop) as an average per item, with items_per_iteration
// items (rows, values) in each iteration.
inline void report_per_item(benchmark::State& state, const std::string& name, std::uint64_t count,
                            double items_per_iteration) {
  state.counters[name] =
      static_cast<double>(count) / (static_cast<double>(state.iterations()) * items_per_iteration);
}

// Reports the time of one item, with items_per_iteration items in each iteration.
inline void report_time_per_item(benchmark::State& state, const std::string& name,
                                 double items_per_iteration) {
  state.counters[name] =
      benchmark::Counter(items_per_iteration, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

}  // namespace bench
