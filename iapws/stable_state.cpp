// The stable state at given pressure and temperature: the phase from the superancillary
// saturation pressure (or, below the triple point, from the melting and sublimation curves),
// its density by a short bracketed Newton iteration from the saturated density, and the sampled
// isotherm as the fallback where that iteration cannot vouch for its root.
#include "iapws/stable_state.h"

#include <cmath>
#include <limits>
#include <optional>

#include "iapws/density_roots.h"
#include "iapws/formulation.h"
#include "iapws/ice.h"
#include "iapws/isotherm.h"
#include "iapws/properties.h"
#include "iapws/range.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

double gibbs_energy(const State& s) {
  return s.h - s.T * s.s;
}

// The root on one phase's branch of the sampled isotherm, or nothing when the branch does not
// reach p.
std::optional<State> branch_root(const Isotherm& isotherm, double p, DensityRoot root) {
  try {
    return isotherm.state(isotherm.density(p, root));
  } catch (const Error& error) {
    if (error.kind() != ErrorKind::no_root) throw;
    return std::nullopt;
  }
}

// The stable state by the sampled isotherm: of the roots that exist, the one of lower Gibbs
// energy, the vapour on a tie.
State sampled_stable_state(double p, double T) {
  const Isotherm isotherm(T);
  if (!isotherm.has_two_branches()) return isotherm.state(isotherm.density(p, DensityRoot::vapour));
  const std::optional<State> vapour = branch_root(isotherm, p, DensityRoot::vapour);
  const std::optional<State> liquid = branch_root(isotherm, p, DensityRoot::liquid);
  if (!liquid) return vapour ? *vapour : isotherm.state(isotherm.density(p, DensityRoot::liquid));
  if (!vapour || gibbs_energy(*liquid) < gibbs_energy(*vapour)) return *liquid;
  return *vapour;
}

}  // namespace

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

Phase fluid_phase(double p, double T, bool liquid) {
  if (T < critical_temperature) return liquid ? Phase::liquid : Phase::vapour;
  return p < critical_pressure ? Phase::vapour : Phase::supercritical;
}

StableState stable_state_pt(double p, double T) {
  require_within(T, min_vapour_temperature, max_temperature, Quantity::temperature, "temperature",
                 "K");
  require_pressure(p);
  const ResidualIsotherm residual(critical_temperature / T);
  std::optional<double> delta;
  bool liquid = false;
  if (T >= critical_temperature) {
    delta = supercritical_density(residual, T, p);
  } else {
    const bool cold = T < triple_point_temperature;
    if (cold) {
      liquid = cold_fluid_is_liquid(p, T);
    } else {
      require_below_ice_vi(p, T);
    }
    if (T < superancillary_min_temperature()) {
      // Only the vapour (below the lowest liquid temperature), far below its spinodal: at most
      // the sublimation pressure, where Z differs from 1 by less than 1e-5.
      delta = vapour_density(residual, T, p, 2.0 * p / (critical_density * gas_constant * T));
    } else if (T <= max_saturation_temperature) {
      const SaturationCurve curve = saturation_curve(T);
      if (!cold) liquid = p > curve.p;
      delta = liquid ? liquid_density(residual, T, p, curve)
                     : vapour_density(residual, T, p, curve.delta_vapour);
    }
  }
  State state;
  if (delta) {
    state = properties(residual, T, *delta);
  } else if (T < triple_point_temperature) {
    // Below the triple point the ice curves have chosen the phase, not the Gibbs energies of
    // liquid and vapour: near the triple point the vapour up to the sublimation pressure lies a
    // little above the formulation's saturation pressure, where the liquid's is the lower.
    const Isotherm isotherm(T);
    state = isotherm.state(isotherm.density(p, liquid ? DensityRoot::liquid : DensityRoot::vapour));
  } else {
    state = sampled_stable_state(p, T);
    liquid = T < critical_temperature && state.rho > critical_density;
  }
  state.p = p;
  return {state, fluid_phase(p, T, liquid), not_a_number};
}

}  // namespace formulation2017
