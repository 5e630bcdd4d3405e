// The public API over the IAPWS-2017 formulation: its refusals become d2o::Error, and a state
// given by pressure and temperature is taken on its stable phase.
#include "d2o/iapws2017.h"

#include "iapws/iapws2017.h"

namespace d2o::iapws2017 {
namespace {

namespace modern = ::iapws2017;

// Runs compute(); a refusal of the formulation becomes d2o::Error with code 0.
template <class Compute>
auto guarded(Compute compute) -> decltype(compute()) {
  try {
    return compute();
  } catch (const modern::Error& error) {
    throw Error(0, error.what(), 0, "");
  }
}

// The stable state at P and T: below the critical temperature the liquid or the vapour, the
// vapour on the saturation curve itself.
modern::State stable_state(double P, double T) {
  return modern::stable_state_pt(P, T).state;
}

SaturationRow saturation_row(const modern::Saturation& s) {
  return {s.T, s.p, s.liquid.v(), s.vapour.v(), s.liquid.h, s.vapour.h, s.liquid.u, s.vapour.u};
}

}  // namespace

double saturation_pressure(double T) {
  return guarded([T] { return modern::saturation_at_t(T).p; });
}

double saturation_temperature(double P) {
  return guarded([P] { return modern::saturation_at_p(P).T; });
}

double density(double P, double T) {
  return guarded([P, T] { return stable_state(P, T).rho; });
}

double internal_energy(double P, double T) {
  return guarded([P, T] { return stable_state(P, T).u; });
}

double enthalpy(double P, double T) {
  return guarded([P, T] { return stable_state(P, T).h; });
}

double entropy(double P, double T) {
  return guarded([P, T] { return stable_state(P, T).s; });
}

double saturated_liquid_volume(double T) {
  return guarded([T] { return modern::saturation_at_t(T).liquid.v(); });
}

double saturated_vapour_volume(double T) {
  return guarded([T] { return modern::saturation_at_t(T).vapour.v(); });
}

double saturated_liquid_enthalpy(double T) {
  return guarded([T] { return modern::saturation_at_t(T).liquid.h; });
}

double saturated_vapour_enthalpy(double T) {
  return guarded([T] { return modern::saturation_at_t(T).vapour.h; });
}

SaturationRow saturation_row_by_temperature(double T) {
  return guarded([T] { return saturation_row(modern::saturation_at_t(T)); });
}

SaturationRow saturation_row_by_pressure(double P) {
  return guarded([P] { return saturation_row(modern::saturation_at_p(P)); });
}

SinglePhaseRow single_phase_row(double P, double T) {
  return guarded([P, T] {
    const modern::State s = stable_state(P, T);
    return SinglePhaseRow{s.T, s.v(), s.h, s.u, s.s};
  });
}

}  // namespace d2o::iapws2017
