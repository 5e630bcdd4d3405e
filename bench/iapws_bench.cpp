// The IAPWS-2017 formulation through the public API d2o/iapws2017.h: all properties of one
// (p, T) state on each side of the saturation curve, above the critical point and in the cold
// liquid; a derivative of a state, with its state and alone; the saturation pressure and
// temperature alone; the saturation state (both phases, all properties) by temperature and by
// pressure; states by (p, h), (p, s) and (T, rho); and a solver's calls, the thermodynamic
// properties alone by each pair. Each benchmark alternates between two inputs, as consecutive rows
// of a table differ.
#include <benchmark/benchmark.h>

#include "d2o/iapws2017.h"

namespace {

namespace modern = d2o::iapws2017;

// All properties at P kPa and T or T + 0.01 K in turn.
void state_pt(benchmark::State& state, double P, double T) {
  const double temperatures[2] = {T, T + 0.01};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(modern::state_pt(P, temperatures[next]));
    next ^= 1;
  }
}

void BM_iapws2017_state_pt_liquid(benchmark::State& state) {
  state_pt(state, 10000.0, 573.15);
}
BENCHMARK(BM_iapws2017_state_pt_liquid);

void BM_iapws2017_state_pt_vapour(benchmark::State& state) {
  state_pt(state, 10000.0, 603.15);
}
BENCHMARK(BM_iapws2017_state_pt_vapour);

void BM_iapws2017_state_pt_low_pressure_vapour(benchmark::State& state) {
  state_pt(state, 1.0, 400.0);
}
BENCHMARK(BM_iapws2017_state_pt_low_pressure_vapour);

void BM_iapws2017_state_pt_supercritical(benchmark::State& state) {
  state_pt(state, 25000.0, 700.0);
}
BENCHMARK(BM_iapws2017_state_pt_supercritical);

void BM_iapws2017_state_pt_near_critical(benchmark::State& state) {
  state_pt(state, 22000.0, 645.0);
}
BENCHMARK(BM_iapws2017_state_pt_near_critical);

void BM_iapws2017_state_pt_cold_liquid(benchmark::State& state) {
  state_pt(state, 200000.0, 265.0);
}
BENCHMARK(BM_iapws2017_state_pt_cold_liquid);

// A state at 10 MPa and 573.15 K (or 573.16 K) with one derivative of it, (dh/dp)_T, beside the
// state alone (BM_iapws2017_state_pt_liquid): what a derivative adds to its state; and the
// derivative alone, of the two states in turn.
void BM_iapws2017_state_pt_liquid_with_derivative(benchmark::State& state) {
  const double temperatures[2] = {573.15, 573.16};
  int next = 0;
  for (auto _ : state) {
    const modern::State s = modern::state_pt(10000.0, temperatures[next]);
    benchmark::DoNotOptimize(
        modern::derivative(s, modern::Variable::h, modern::Variable::p, modern::Variable::T));
    next ^= 1;
  }
}
BENCHMARK(BM_iapws2017_state_pt_liquid_with_derivative);

void BM_iapws2017_derivative(benchmark::State& state) {
  const modern::State states[2] = {modern::state_pt(10000.0, 573.15),
                                   modern::state_pt(10000.0, 573.16)};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(modern::derivative(states[next], modern::Variable::h,
                                                modern::Variable::p, modern::Variable::s));
    next ^= 1;
  }
}
BENCHMARK(BM_iapws2017_derivative);

// The saturation pressure alone at T and T + 0.01 K in turn, and the saturation temperature at
// 1000 and 1000.01 kPa.
void BM_iapws2017_saturation_pressure(benchmark::State& state) {
  const double temperatures[2] = {450.0, 450.01};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(modern::saturation_pressure(temperatures[next]));
    next ^= 1;
  }
}
BENCHMARK(BM_iapws2017_saturation_pressure);

void BM_iapws2017_saturation_temperature(benchmark::State& state) {
  const double pressures[2] = {1000.0, 1000.01};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(modern::saturation_temperature(pressures[next]));
    next ^= 1;
  }
}
BENCHMARK(BM_iapws2017_saturation_temperature);

// The saturation state at T and T + 0.01 K in turn.
void BM_iapws2017_saturation_by_temperature(benchmark::State& state) {
  const double temperatures[2] = {450.0, 450.01};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(modern::saturation_by_temperature(temperatures[next]));
    next ^= 1;
  }
}
BENCHMARK(BM_iapws2017_saturation_by_temperature);

// The saturation state at P and P + 0.01 kPa in turn.
void BM_iapws2017_saturation_by_pressure(benchmark::State& state) {
  const double pressures[2] = {1000.0, 1000.01};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(modern::saturation_by_pressure(pressures[next]));
    next ^= 1;
  }
}
BENCHMARK(BM_iapws2017_saturation_by_pressure);

// A state from a pair of its own properties, the second input alternating by a small step.
void state_from(benchmark::State& state, modern::State (*f)(double, double, modern::ViscosityForm),
                double a, double b, double step) {
  const double second[2] = {b, b + step};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(a, second[next], modern::ViscosityForm::full));
    next ^= 1;
  }
}

// Compressed liquid at 10 MPa (about 573 K), superheated vapour at 1 MPa (about 500 K), and
// the two-phase state at 1 MPa of h = 1500 kJ/kg.
void BM_iapws2017_state_ph_liquid(benchmark::State& state) {
  state_from(state, modern::state_ph, 10000.0, 1300.0, 0.01);
}
BENCHMARK(BM_iapws2017_state_ph_liquid);

void BM_iapws2017_state_ph_vapour(benchmark::State& state) {
  state_from(state, modern::state_ph, 1000.0, 2700.0, 0.01);
}
BENCHMARK(BM_iapws2017_state_ph_vapour);

void BM_iapws2017_state_ph_two_phase(benchmark::State& state) {
  state_from(state, modern::state_ph, 1000.0, 1500.0, 0.01);
}
BENCHMARK(BM_iapws2017_state_ph_two_phase);

void BM_iapws2017_state_ps_vapour(benchmark::State& state) {
  state_from(state, modern::state_ps, 1000.0, 6.5, 1e-5);
}
BENCHMARK(BM_iapws2017_state_ps_vapour);

void BM_iapws2017_state_trho_liquid(benchmark::State& state) {
  state_from(state, modern::state_trho, 500.0, 900.0, 0.01);
}
BENCHMARK(BM_iapws2017_state_trho_liquid);

// A solver's calls: the thermodynamic properties alone (no transport) of one state by each pair,
// its own values as the inputs, the second alternating by a small step: liquid at 10 MPa and
// 573.15 K, vapour at 1 MPa and 500 K, supercritical at 25 MPa and 700 K, near the critical point
// at 22 MPa and 645 K, the two-phase state of x = 0.5 at 1 MPa, cold liquid at 100 kPa and
// 300 K, low-pressure vapour at 5 kPa and 400 K, and compressed liquid at 100 MPa and 500 K. Run
// with
// --benchmark_enable_random_interleaving=true to compare the pairs in one interleaved run.
modern::State solver_state(int which) {
  switch (which) {
    case 0:
      return modern::state_pt(10000.0, 573.15);
    case 1:
      return modern::state_pt(1000.0, 500.0);
    case 2:
      return modern::state_pt(25000.0, 700.0);
    case 3:
      return modern::state_pt(22000.0, 645.0);
    case 4:
      return modern::state_px(1000.0, 0.5);
    case 5:
      return modern::state_pt(100.0, 300.0);
    case 6:
      return modern::state_pt(5.0, 400.0);
    default:
      return modern::state_pt(100000.0, 500.0);
  }
}

void solver_call(benchmark::State& state, modern::Pair pair) {
  const modern::State s = solver_state(static_cast<int>(state.range(0)));
  double a = 0.0, b = 0.0, step = 0.0;
  switch (pair) {
    case modern::Pair::pT:
      a = s.p, b = s.T, step = 0.01;
      break;
    case modern::Pair::Trho:
      a = s.T, b = s.rho, step = 1e-3;
      break;
    case modern::Pair::ph:
      a = s.p, b = s.h, step = 0.01;
      break;
    case modern::Pair::ps:
      a = s.p, b = s.s, step = 1e-5;
      break;
    case modern::Pair::pu:
      a = s.p, b = s.u, step = 0.01;
      break;
    case modern::Pair::rhou:
      a = s.rho, b = s.u, step = 0.01;
      break;
    case modern::Pair::hs:
      a = s.h, b = s.s, step = 1e-5;
      break;
    default:
      break;
  }
  const double second[2] = {b, b + step};
  int next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        modern::state(pair, a, second[next], modern::Properties::thermodynamic));
    next ^= 1;
  }
}

void solver_cases(benchmark::internal::Benchmark* b) {
  b->ArgName("state");
  for (int which = 0; which < 8; ++which) b->Arg(which);
}

// The single-phase states alone.
void single_phase_cases(benchmark::internal::Benchmark* b) {
  b->ArgName("state");
  for (const int which : {0, 1, 2, 3, 5, 6, 7}) b->Arg(which);
}

void BM_iapws2017_solver_pT(benchmark::State& state) {
  solver_call(state, modern::Pair::pT);
}
void BM_iapws2017_solver_ph(benchmark::State& state) {
  solver_call(state, modern::Pair::ph);
}
void BM_iapws2017_solver_ps(benchmark::State& state) {
  solver_call(state, modern::Pair::ps);
}
void BM_iapws2017_solver_pu(benchmark::State& state) {
  solver_call(state, modern::Pair::pu);
}
void BM_iapws2017_solver_Trho(benchmark::State& state) {
  solver_call(state, modern::Pair::Trho);
}
void BM_iapws2017_solver_rhou(benchmark::State& state) {
  solver_call(state, modern::Pair::rhou);
}
void BM_iapws2017_solver_hs(benchmark::State& state) {
  solver_call(state, modern::Pair::hs);
}
// (p, T) of the two-phase state is not that state: the single-phase states alone for it.
BENCHMARK(BM_iapws2017_solver_pT)->Apply(single_phase_cases);
BENCHMARK(BM_iapws2017_solver_Trho)->Apply(solver_cases);
BENCHMARK(BM_iapws2017_solver_ph)->Apply(solver_cases);
BENCHMARK(BM_iapws2017_solver_ps)->Apply(solver_cases);
BENCHMARK(BM_iapws2017_solver_pu)->Apply(solver_cases);
BENCHMARK(BM_iapws2017_solver_rhou)->Apply(solver_cases);
BENCHMARK(BM_iapws2017_solver_hs)->Apply(solver_cases);

}  // namespace
