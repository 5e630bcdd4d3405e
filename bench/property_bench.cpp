// The property routines that carry the arithmetic of a row: AD2O alone, and a fresh RHOD2O
// solution for a liquid and for a vapour state.
//
// The routines remember their last arguments, so each benchmark alternates between two states a
// hundredth of a kelvin apart: every call then computes, as it does along a table.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/console_seams.h"
#include "bench/counters.h"
#include "props/props.h"

namespace {

// AD2O at a liquid density; `new_temperature` takes three temperatures in turn as well, so that
// every call computes the temperature part (AD2O remembers those of the last two), otherwise only
// the density changes (as in the Newton steps of RHOD2O).
void BM_AD2O(benchmark::State& state) {
  const bench::ConsoleSeams seams;
  props::reset_property_state();
  const bool new_temperature = state.range(0) != 0;
  const double RHO[3] = {1000.0, 1000.01, 1000.02};
  const double T[3] = {573.15, new_temperature ? 573.16 : 573.15,
                       new_temperature ? 573.17 : 573.15};
  const std::uint64_t parts = props::property_counters().ad2o_temperature_parts;
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(props::AD2O(RHO[next], T[next]));
    if (++next == 3) next = 0;
  }
  bench::report_per_item(state, "psi0/call",
                         props::property_counters().ad2o_temperature_parts - parts, 1);
}
BENCHMARK(BM_AD2O)->ArgName("new_temperature")->Arg(0)->Arg(1);

// A fresh RHOD2O solution at P kPa and T or T + 0.01 K in turn.
void fresh_density(benchmark::State& state, float P, float T) {
  const bench::ConsoleSeams seams;
  props::reset_property_state();
  const float temperatures[2] = {T, T + 0.01f};
  const props::PropertyCounters before = props::property_counters();
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(props::RHOD2O(P, temperatures[next]));
    next ^= 1;
  }
  const props::PropertyCounters& after = props::property_counters();
  bench::report_per_item(state, "solutions/call",
                         after.density_solutions - before.density_solutions, 1);
  bench::report_per_item(state, "AD2O/call", after.ad2o_evaluations - before.ad2o_evaluations, 1);
}

// Compressed liquid at 10000 kPa and 300 deg C.
void BM_RHOD2O_liquid(benchmark::State& state) {
  fresh_density(state, 10000.0f, 573.15f);
}
BENCHMARK(BM_RHOD2O_liquid);

// Superheated vapour at 10000 kPa and 330 deg C.
void BM_RHOD2O_vapour(benchmark::State& state) {
  fresh_density(state, 10000.0f, 603.15f);
}
BENCHMARK(BM_RHOD2O_vapour);

}  // namespace
