// States given by (T, rho), (p, x) and (T, x), two-phase inside the saturation curve and
// single-phase outside it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "iapws/formulation.h"
#include "iapws/ice.h"
#include "iapws/mixture.h"
#include "iapws/properties.h"
#include "iapws/range.h"
#include "iapws/root_finding.h"
#include "iapws/stable_state.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

void require_quality(double x) {
  require_within(x, 0.0, 1.0, Quantity::vapour_fraction, "vapour mass fraction", "(mass fraction)");
}

}  // namespace

StableState stable_state_trho(double T, double rho) {
  require_within(T, min_vapour_temperature, max_temperature, Quantity::temperature, "temperature",
                 "K");
  require_density(rho);
  const double delta = rho / critical_density;
  if (T >= min_temperature && T <= max_saturation_temperature) {
    const SaturationCurve curve = saturation_curve(T);
    if (delta > curve.delta_vapour && delta < curve.delta_liquid) {
      const Saturation saturation = saturation_at_t(T);
      const double x =
          (1.0 / rho - saturation.liquid.v()) / (saturation.vapour.v() - saturation.liquid.v());
      return mixture(saturation, x);
    }
  }
  const ResidualIsotherm residual(critical_temperature / T);
  return single_phase_trho(T, rho, properties(residual, T, delta));
}

StableState single_phase_trho(double T, double rho, const State& state) {
  if (!pressure_within_range(state.p))
    throw Error(ErrorKind::out_of_range,
                "T = " + message_number(T) + " K, rho = " + message_number(rho) +
                    " kg/m3: pressure " + message_number(state.p) + " kPa outside " +
                    message_number(min_pressure) + " to " + message_number(max_pressure) + " kPa",
                {Quantity::pressure, state.p, passed_limit(state.p, min_pressure, max_pressure)});
  const bool liquid = rho / critical_density > 1.0;
  if (T < triple_point_temperature) {
    if (cold_fluid_is_liquid(state.p, T) != liquid)
      throw Error(ErrorKind::solid,
                  "T = " + message_number(T) + " K, rho = " + message_number(rho) +
                      " kg/m3 lies between the vapour and the liquid, where "
                      "ice Ih is stable below the triple point",
                  {Quantity::density, rho});
  } else {
    require_below_ice_vi(state.p, T);
  }
  return {state, fluid_phase(state.p, T, liquid), not_a_number};
}

StableState stable_state_px(double p, double x) {
  require_quality(x);
  return mixture(saturation_at_p(p), x);
}

StableState stable_state_tx(double T, double x) {
  require_quality(x);
  return mixture(saturation_at_t(T), x);
}

}  // namespace formulation2017
