// One row of each table, computed and written into a sink that discards it, below 591 K (where
// the saturated states come from correlations) and above it (where they come from the equation
// of state).
//
// Each iteration runs the program's own table routine over a range of 100 rows typed on a
// replayed input, so a row costs what it costs in the program, the range prompts and the heading
// shared out over the 100 rows. Consecutive rows differ in temperature or pressure, so the
// remembered answers of the routines help only within a row, as in a real table.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/range.h"
#include "app/table_dialogues.h"
#include "bench/allocation_count.h"
#include "bench/console_seams.h"
#include "bench/counters.h"
#include "console/guard.h"
#include "d2o/tables.h"
#include "props/props.h"

namespace {

constexpr int kRowsPerTable = 100;

// Runs table() with the answers in input per iteration and reports the time, the AD2O
// evaluations, the rows computed a second time on the checked path (props/rows.cpp) and the
// allocations per row. The first, untimed table compiles and caches the
// formats.
void table_rows(benchmark::State& state, void (*table)(), const char* input) {
  bench::ConsoleSeams seams(input);
  table();
  const std::uint64_t evaluations = props::property_counters().ad2o_evaluations;
  const std::uint64_t again = props::property_counters().rows_computed_again;
  std::uint64_t allocations = 0;
  for (auto _ : state) bench::count_allocations(allocations, table);
  bench::report_time_per_item(state, "time/row", kRowsPerTable);
  bench::report_per_item(state, "AD2O/row",
                         props::property_counters().ad2o_evaluations - evaluations, kRowsPerTable);
  bench::report_per_item(state, "again/row", props::property_counters().rows_computed_again - again,
                         kRowsPerTable);
  bench::report_per_item(state, "allocs/row", allocations, kRowsPerTable);
  state.SetItemsProcessed(state.iterations() * kRowsPerTable);
}

// The tables and ranges: saturation by temperature at 300.00 to 300.99 deg C (573 K) and 330.00
// to 330.99 deg C (603 K); saturation by pressure at 5000 to 5099 kPa (537 K) and 12000 to
// 12099 kPa (598 K); single phase at 10000 kPa (saturation at 583 K), liquid at 300.00 to 300.99
// deg C and vapour at 330.00 to 330.99 deg C.
struct TableCase {
  const char* name;
  void (*table)();
  const char* input;
};
constexpr TableCase kTableCases[] = {
    {"BM_row_saturation_t_below_591K", app::saturation_table_by_temperature, "300\n300.99\n.01\n"},
    {"BM_row_saturation_t_above_591K", app::saturation_table_by_temperature, "330\n330.99\n.01\n"},
    {"BM_row_saturation_p_below_591K", app::saturation_table_by_pressure, "5000\n5099\n1\n"},
    {"BM_row_saturation_p_above_591K", app::saturation_table_by_pressure, "12000\n12099\n1\n"},
    {"BM_row_single_phase_below_591K", app::single_phase_table, "10000\n300\n300.99\n.01\n"},
    {"BM_row_single_phase_above_591K", app::single_phase_table, "10000\n330\n330.99\n.01\n"},
};

const bool registered = [] {
  for (const TableCase& c : kTableCases)
    benchmark::RegisterBenchmark(c.name, table_rows, c.table, c.input);
  return true;
}();

}  // namespace

// The same rows as values only, by loop integer: through the public table layer (d2o/tables.h:
// one guarded call per row, as d2o-table computes them) and through the routines under one guard
// for the whole range (as d2o-table computed them before), for the difference a row's guard
// makes. Saturation by temperature at 300.00 to 300.99 deg C, single phase at 10000 kPa there.
namespace {

constexpr std::int32_t kFirstStep = 30000;
constexpr float kFixedPressure = 10000.0f;

void BM_row_values_saturation_t_public(benchmark::State& state) {
  std::uint64_t allocations = 0;
  for (auto _ : state)
    bench::count_allocations(allocations, [] {
      for (std::int32_t I = kFirstStep; I < kFirstStep + kRowsPerTable; ++I)
        benchmark::DoNotOptimize(d2o::tables::saturation_t_row(I));
    });
  bench::report_time_per_item(state, "time/row", kRowsPerTable);
  bench::report_per_item(state, "allocs/row", allocations, kRowsPerTable);
}
BENCHMARK(BM_row_values_saturation_t_public);

void BM_row_values_saturation_t_one_guard(benchmark::State& state) {
  for (auto _ : state)
    console::run_guarded([] {
      for (std::int32_t I = kFirstStep; I < kFirstStep + kRowsPerTable; ++I)
        benchmark::DoNotOptimize(
            props::saturation_row_at_temperature(props::temperature_of_step(I, app::NDEC)));
    });
  bench::report_time_per_item(state, "time/row", kRowsPerTable);
}
BENCHMARK(BM_row_values_saturation_t_one_guard);

void BM_row_values_single_phase_public(benchmark::State& state) {
  for (auto _ : state)
    for (std::int32_t I = kFirstStep; I < kFirstStep + kRowsPerTable; ++I)
      benchmark::DoNotOptimize(d2o::tables::single_phase_row(kFixedPressure, I));
  bench::report_time_per_item(state, "time/row", kRowsPerTable);
}
BENCHMARK(BM_row_values_single_phase_public);

void BM_row_values_single_phase_one_guard(benchmark::State& state) {
  for (auto _ : state)
    console::run_guarded([] {
      for (std::int32_t I = kFirstStep; I < kFirstStep + kRowsPerTable; ++I)
        benchmark::DoNotOptimize(
            props::single_phase_row(kFixedPressure, props::temperature_of_step(I, app::NDEC)));
    });
  bench::report_time_per_item(state, "time/row", kRowsPerTable);
}
BENCHMARK(BM_row_values_single_phase_one_guard);

}  // namespace
