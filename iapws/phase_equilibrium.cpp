// Saturation states of the IAPWS-2017 formulation: liquid and vapour of equal temperature,
// pressure and Gibbs energy, at given temperature or at given pressure, from the superancillary
// expansions of the formulation's phase equilibrium.
#include <algorithm>

#include "iapws/formulation.h"
#include "iapws/properties.h"
#include "iapws/range.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

// Saturation pressures, kPa, at the two ends of the saturation temperature range: they bound
// the input of saturation_at_p. Computed once, on first use.
double lowest_saturation_pressure() {
  static const double p = saturation_curve_pressure(min_temperature);
  return p;
}
double highest_saturation_pressure() {
  static const double p = saturation_curve_pressure(max_saturation_temperature);
  return p;
}

void require_saturation_temperature(double T) {
  require_within(T, min_temperature, max_saturation_temperature, Quantity::temperature,
                 "saturation temperature", "K");
}

void require_saturation_pressure(double p) {
  require_within(p, lowest_saturation_pressure(), highest_saturation_pressure(), Quantity::pressure,
                 "saturation pressure", "kPa");
}

}  // namespace

Saturation saturation_at_t(double T) {
  require_saturation_temperature(T);
  const SaturationCurve curve = saturation_curve(T);
  const ResidualIsotherm residual(critical_temperature / T);
  Saturation s{T, curve.p, properties(residual, T, curve.delta_liquid),
               properties(residual, T, curve.delta_vapour)};
  // The equation's own pressure at the liquid density would carry the density's rounding times
  // the liquid's large bulk modulus: both phases take the saturation pressure.
  s.liquid.p = s.vapour.p = curve.p;
  return s;
}

State saturated_state_at_t(double T, DensityRoot phase) {
  require_saturation_temperature(T);
  const SaturationCurve curve = saturation_curve(T);
  const ResidualIsotherm residual(critical_temperature / T);
  State s = properties(residual, T,
                       phase == DensityRoot::liquid ? curve.delta_liquid : curve.delta_vapour);
  s.p = curve.p;
  return s;
}

Saturation saturation_at_p(double p) {
  Saturation s = saturation_at_t(saturation_temperature_at_p(p));
  // The pressure asked for, not its image through the temperature (a few roundings off).
  s.p = s.liquid.p = s.vapour.p = p;
  return s;
}

double saturation_pressure_at_t(double T) {
  require_saturation_temperature(T);
  return saturation_curve_pressure(T);
}

double saturation_temperature_at_p(double p) {
  require_saturation_pressure(p);
  // Within the range whose end pressures bound p: the inverse's rounding may leave the ends'
  // own pressures a unit in the last place outside it.
  return std::clamp(saturation_curve_temperature(p), min_temperature, max_saturation_temperature);
}

}  // namespace formulation2017
