// The console writer on its own: the F edit of one value, the lookup of a compiled format, and
// the WRITEF of one table row into a sink that discards it.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/allocation_count.h"
#include "bench/console_seams.h"
#include "bench/counters.h"
#include "console/console.h"
#include "console/format.h"

namespace {

// The row formats of the two saturation tables and of the single-phase table.
constexpr const char* kSaturationRow = "(1X,F7.2,1X,F9.3,3X,F9.7,F12.6,2(3X,F7.2,3X,F6.1))";
constexpr const char* kSinglePhaseRow = "(F7.2,F12.7,2F12.1,F12.4)";

// One F edit: the value and its descriptor Fw.d.
struct Edit {
  float value;
  int w, d;
};

// The eight items of a saturation-table row at 20 deg C with their descriptors.
constexpr std::array<Edit, 8> kSaturationEdits = {{{20.0f, 7, 2},
                                                   {1.999f, 9, 3},
                                                   {0.0009048f, 9, 7},
                                                   {60.80908f, 12, 6},
                                                   {68.55f, 7, 2},
                                                   {2350.8f, 6, 1},
                                                   {68.55f, 7, 2},
                                                   {2229.2f, 6, 1}}};

void BM_edit_f(benchmark::State& state) {
  char field[16];
  std::size_t next = 0;
  for (auto _ : state) {
    const Edit& e = kSaturationEdits[next];
    next = (next + 1) % kSaturationEdits.size();
    console::edit_f(e.value, e.w, e.d, field);
    benchmark::DoNotOptimize(field);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_edit_f);

void BM_cached_format_lookup(benchmark::State& state) {
  console::cached_format(kSaturationRow);
  for (auto _ : state) benchmark::DoNotOptimize(&console::cached_format(kSaturationRow));
}
BENCHMARK(BM_cached_format_lookup);

// Times write() into the discarding sink, after one untimed call that compiles and caches the
// format, and reports the allocations the timed calls made per call.
template <class Write>
void measure_writes(benchmark::State& state, Write write) {
  bench::ConsoleSeams seams;
  write();
  std::uint64_t allocations = 0;
  for (auto _ : state) bench::count_allocations(allocations, write);
  bench::report_per_item(state, "allocs/row", allocations, 1);
  benchmark::DoNotOptimize(seams.sink().bytes());
}

void BM_row_writef_saturation(benchmark::State& state) {
  const auto& e = kSaturationEdits;
  measure_writes(state, [&] {
    console::WRITEF(kSaturationRow, {e[0].value, e[1].value, e[2].value, e[3].value, e[4].value,
                                     e[5].value, e[6].value, e[7].value});
  });
}
BENCHMARK(BM_row_writef_saturation);

void BM_row_writef_single_phase(benchmark::State& state) {
  // A single-phase row at 150 deg C.
  measure_writes(state, [] {
    console::WRITEF(kSinglePhaseRow, {150.0f, 0.0009628f, 632.6f, 631.7f, 1.8063f});
  });
}
BENCHMARK(BM_row_writef_single_phase);

}  // namespace
