// The public API over the IAPWS-2017 formulation: its refusals become d2o::Error, and a state
// given by pressure and temperature is taken on its stable phase.
#include "d2o/iapws2017.h"

#include <optional>

#include "iapws/iapws2017.h"
#include "iapws/surface_tension.h"
#include "iapws/transport.h"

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

// The root on one phase's branch, or nothing when that branch does not reach P.
std::optional<modern::State> branch_root(double P, double T, modern::Phase phase) {
  try {
    return modern::state_pt(P, T, phase);
  } catch (const modern::Error& error) {
    if (error.kind() != modern::ErrorKind::no_root) throw;
    return std::nullopt;
  }
}

double gibbs_energy(const modern::State& s) {
  return s.h - s.T * s.s;
}

// The stable state at P and T: of the roots that exist, the one of lower Gibbs energy, the
// vapour on a tie (at saturation). Below the saturation pressure the liquid root is metastable,
// above it the vapour root, and beyond a spinodal the branch has no root at all.
modern::State stable_state(double P, double T) {
  if (!(T < modern::critical_temperature)) return modern::state_pt(P, T, modern::Phase::vapour);
  const std::optional<modern::State> vapour = branch_root(P, T, modern::Phase::vapour);
  const std::optional<modern::State> liquid = branch_root(P, T, modern::Phase::liquid);
  if (!liquid) return vapour ? *vapour : modern::state_pt(P, T, modern::Phase::liquid);
  if (!vapour || gibbs_energy(*liquid) < gibbs_energy(*vapour)) return *liquid;
  return *vapour;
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

double viscosity(double T, double rho, ViscosityForm form) {
  const modern::ViscosityForm modern_form =
      form == ViscosityForm::full ? modern::ViscosityForm::full : modern::ViscosityForm::industrial;
  return guarded([=] { return modern::viscosity(T, rho, modern_form); });
}

double thermal_conductivity(double T, double rho) {
  return guarded([=] { return modern::thermal_conductivity(T, rho); });
}

double surface_tension(double T) {
  return guarded([T] { return modern::surface_tension(T); });
}

}  // namespace d2o::iapws2017
