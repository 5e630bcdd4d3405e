// The public API over the IAPWS-2017 formulation: its refusals become d2o::Error, and a state
// given by pressure and temperature is taken on its stable phase.
#include "d2o/iapws2017.h"

#include <limits>

#include "iapws/helmholtz.h"
#include "iapws/iapws2017.h"
#include "iapws/ice.h"
#include "iapws/range.h"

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

Phase phase_of(modern::Region region) {
  switch (region) {
    case modern::Region::liquid:
      return Phase::liquid;
    case modern::Region::vapour:
      return Phase::vapour;
    case modern::Region::supercritical:
      return Phase::supercritical;
    case modern::Region::two_phase:
      return Phase::two_phase;
  }
  return Phase::two_phase;
}

State public_state(const modern::State& s, Phase phase, double x) {
  return {s.p, s.T, s.rho, s.v(), s.u, s.h, s.s, s.cv, s.cp, s.w, phase, x};
}

State public_state(const modern::StableState& s) {
  return public_state(s.state, phase_of(s.region), s.x);
}

HelmholtzPart public_part(const modern::Derivatives& d) {
  return {d.phi, d.d, d.dd, d.t, d.tt, d.dt};
}

Saturation public_saturation(const modern::Saturation& s) {
  return {s.T, s.p, public_state(s.liquid, Phase::liquid, 0.0),
          public_state(s.vapour, Phase::vapour, 1.0)};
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

const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::liquid:
      return "liquid";
    case Phase::vapour:
      return "vapour";
    case Phase::supercritical:
      return "supercritical";
    case Phase::two_phase:
      return "two-phase";
  }
  return "";
}

State state_pt(double P, double T) {
  return guarded([P, T] { return public_state(modern::stable_state_pt(P, T)); });
}

State state_trho(double T, double rho) {
  return guarded([T, rho] { return public_state(modern::stable_state_trho(T, rho)); });
}

State state_ph(double P, double h) {
  return guarded([P, h] { return public_state(modern::stable_state_ph(P, h)); });
}

State state_ps(double P, double s) {
  return guarded([P, s] { return public_state(modern::stable_state_ps(P, s)); });
}

State state_px(double P, double x) {
  return guarded([P, x] { return public_state(modern::stable_state_px(P, x)); });
}

State state_tx(double T, double x) {
  return guarded([T, x] { return public_state(modern::stable_state_tx(T, x)); });
}

Saturation saturation_by_temperature(double T) {
  return guarded([T] { return public_saturation(modern::saturation_at_t(T)); });
}

Saturation saturation_by_pressure(double P) {
  return guarded([P] { return public_saturation(modern::saturation_at_p(P)); });
}

ReducedHelmholtz reduced_helmholtz(double T, double rho) {
  return guarded([T, rho] {
    modern::require_within(T, modern::min_vapour_temperature, modern::max_temperature,
                           "temperature", "K");
    modern::require_positive(rho, std::numeric_limits<double>::max(), "density", "kg/m3");
    const double delta = rho / modern::critical_density;
    const double tau = modern::critical_temperature / T;
    return ReducedHelmholtz{delta, tau, public_part(modern::ideal_part(delta, tau)),
                            public_part(modern::residual_part(delta, tau))};
  });
}

}  // namespace d2o::iapws2017
