// The transport properties of IAPWS R17-20 and R18-21 for heavy water: the viscosity and the
// thermal conductivity at a given (T, rho) through the public API, and the extra cost of the
// transport properties on top of a (p, T) state of IAPWS-2017.
//
// States: compressed liquid at 300 K, 1104 kg/m3 (no critical enhancement) and a near-critical
// state at 645 K, 356 kg/m3 (both critical terms at work).
#include <benchmark/benchmark.h>

#include "d2o/iapws2017.h"
#include "iapws/formulation.h"
#include "iapws/transport.h"

namespace {

struct TRho {
  double T, rho;
};
constexpr TRho liquid{300.0, 1104.0};
constexpr TRho near_critical{645.0, 356.0};

const TRho& state_of(const benchmark::State& state) {
  return state.range(0) == 0 ? liquid : near_critical;
}

// d2o::iapws2017::viscosity(T, rho), uPa s, with its critical term.
void BM_Viscosity(benchmark::State& state) {
  const TRho s = state_of(state);
  for (auto _ : state) benchmark::DoNotOptimize(d2o::iapws2017::viscosity(s.T, s.rho));
}
BENCHMARK(BM_Viscosity)->ArgName("near_critical")->Arg(0)->Arg(1);

// d2o::iapws2017::thermal_conductivity(T, rho), mW/(m K), with lambda2 and its viscosity.
void BM_ThermalConductivity(benchmark::State& state) {
  const TRho s = state_of(state);
  for (auto _ : state) benchmark::DoNotOptimize(d2o::iapws2017::thermal_conductivity(s.T, s.rho));
}
BENCHMARK(BM_ThermalConductivity)->ArgName("near_critical")->Arg(0)->Arg(1);

// The thermodynamic state at (T, rho) alone, the baseline of the two above.
void BM_StateRhoT(benchmark::State& state) {
  const TRho s = state_of(state);
  for (auto _ : state) benchmark::DoNotOptimize(formulation2017::state_rho_t(s.rho, s.T));
}
BENCHMARK(BM_StateRhoT)->ArgName("near_critical")->Arg(0)->Arg(1);

// A (p, T) state: liquid at 300 K, 10000 kPa, or supercritical at 645 K, 22000 kPa, without and
// with its transport properties (mu, k, nu, a, Pr and the range flags), which add one
// evaluation of the residual part on the isotherm 1.5 T* and no density solution.
void state_pt(benchmark::State& state, bool with_transport) {
  const bool critical = state.range(0) != 0;
  const double T = critical ? 645.0 : 300.0, p = critical ? 22000.0 : 10000.0;
  for (auto _ : state) {
    const formulation2017::State s =
        formulation2017::state_pt(p, T, formulation2017::DensityRoot::liquid);
    benchmark::DoNotOptimize(s);
    if (with_transport)
      benchmark::DoNotOptimize(formulation2017::transport(s, formulation2017::ViscosityForm::full));
  }
}
void BM_StatePT(benchmark::State& state) {
  state_pt(state, false);
}
void BM_StatePTWithTransport(benchmark::State& state) {
  state_pt(state, true);
}
BENCHMARK(BM_StatePT)->ArgName("near_critical")->Arg(0)->Arg(1);
BENCHMARK(BM_StatePTWithTransport)->ArgName("near_critical")->Arg(0)->Arg(1);

// The public d2o::iapws2017::state_pt, which carries the transport properties of every state,
// beside the stable (p, T) state of the formulation without them (the same phase selection,
// every thermodynamic property): liquid at 300 K, 10000 kPa, or supercritical at 645 K,
// 22000 kPa. The difference is what a State's transport properties cost.
void BM_PublicStatePT(benchmark::State& state) {
  const bool critical = state.range(0) != 0;
  const double T = critical ? 645.0 : 300.0, p = critical ? 22000.0 : 10000.0;
  for (auto _ : state) benchmark::DoNotOptimize(d2o::iapws2017::state_pt(p, T));
}
void BM_StableStatePTWithoutTransport(benchmark::State& state) {
  const bool critical = state.range(0) != 0;
  const double T = critical ? 645.0 : 300.0, p = critical ? 22000.0 : 10000.0;
  for (auto _ : state) benchmark::DoNotOptimize(formulation2017::stable_state_pt(p, T));
}
BENCHMARK(BM_PublicStatePT)->ArgName("near_critical")->Arg(0)->Arg(1);
BENCHMARK(BM_StableStatePTWithoutTransport)->ArgName("near_critical")->Arg(0)->Arg(1);

// The transport properties of a given state alone: what BM_StatePTWithTransport adds.
void BM_TransportOfState(benchmark::State& state) {
  const TRho s = state_of(state);
  const formulation2017::State thermodynamic = formulation2017::state_rho_t(s.rho, s.T);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        formulation2017::transport(thermodynamic, formulation2017::ViscosityForm::full));
}
BENCHMARK(BM_TransportOfState)->ArgName("near_critical")->Arg(0)->Arg(1);

}  // namespace
