// Single states of the IAPWS-2017 formulation: at given density and temperature, and at given
// pressure and temperature on a chosen phase's branch.
#include <cmath>
#include <optional>

#include "iapws/density_roots.h"
#include "iapws/formulation.h"
#include "iapws/isotherm.h"
#include "iapws/properties.h"
#include "iapws/range.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

// The density and temperature checks common to state_rho_t and pressure.
void require_density_and_temperature(double rho, double T) {
  require_within(T, min_temperature, max_temperature, Quantity::temperature, "temperature", "K");
  require_density(rho);
}

// The root on the requested branch where that branch holds the stable phase, found from the
// saturation curve without sampling the isotherm; nothing for a metastable root or where the
// search cannot vouch for its root.
std::optional<double> stable_branch_density(const ResidualIsotherm& residual, double p, double T,
                                            DensityRoot root) {
  if (T >= critical_temperature) return supercritical_density(residual, T, p);
  if (T > max_saturation_temperature) return std::nullopt;
  const SaturationCurve curve = saturation_curve(T);
  if (root == DensityRoot::liquid)
    return p > curve.p ? liquid_density(residual, T, p, curve) : std::nullopt;
  return p <= curve.p ? vapour_density(residual, T, p, curve.delta_vapour) : std::nullopt;
}

void require_pressure_limit(double p) {
  if (!at_most_max_pressure(p))
    throw Error(
        ErrorKind::out_of_range,
        "pressure " + message_number(p) + " kPa above " + message_number(max_pressure) + " kPa",
        {Quantity::pressure, p, max_pressure});
}

}  // namespace

State state_rho_t(double rho, double T) {
  require_density_and_temperature(rho, T);
  const State state =
      properties(ResidualIsotherm(critical_temperature / T), T, rho / critical_density);
  require_pressure_limit(state.p);
  return state;
}

double pressure(double rho, double T) {
  require_density_and_temperature(rho, T);
  const double delta = rho / critical_density;
  const double p = rho * gas_constant * T *
                   compressibility(delta, residual_part(delta, critical_temperature / T));
  require_pressure_limit(p);
  return p;
}

State state_pt(double p, double T, DensityRoot root) {
  require_within(T, min_temperature, max_temperature, Quantity::temperature, "temperature", "K");
  require_pressure(p);
  const ResidualIsotherm residual(critical_temperature / T);
  if (const std::optional<double> delta = stable_branch_density(residual, p, T, root))
    return properties(residual, T, *delta);
  const Isotherm isotherm(T);
  return isotherm.state(isotherm.density(p, root));
}

}  // namespace formulation2017
