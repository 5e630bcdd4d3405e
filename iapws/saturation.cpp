// Saturation states of the IAPWS-2017 formulation: liquid and vapour of equal temperature,
// pressure and Gibbs energy, at given temperature or at given pressure.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "iapws/iapws2017.h"
#include "iapws/isotherm.h"
#include "iapws/range.h"
#include "iapws/root_finding.h"

namespace iapws2017 {
namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

// Lowest ln(p / kPa) tried when the liquid branch reaches down to negative pressures: far below
// every saturation pressure in range (the triple-point pressure is 0.66 kPa).
constexpr double lowest_log_pressure = -60.0;

// Gibbs-energy difference between the vapour and the liquid root at pressure p (kPa) on one
// isotherm, in units of R T, and its derivative in ln p (Z_vapour - Z_liquid, since
// d(g / R T) / d(ln p) = Z). It rises with p and is zero at saturation.
std::pair<double, double> gibbs_difference(const Isotherm& isotherm, double p) {
  const Isotherm::Gibbs liquid = isotherm.gibbs(isotherm.density(p, Phase::liquid));
  const Isotherm::Gibbs vapour = isotherm.gibbs(isotherm.density(p, Phase::vapour));
  return {vapour.reduced_gibbs - liquid.reduced_gibbs, vapour.z - liquid.z};
}

// Saturation on one isotherm: the pressure between the two branch limits at which the Gibbs
// energies of the roots are equal, by Newton steps in ln p kept inside that bracket. The
// bracket's signs are checked, so a wrong structure of the isotherm is reported, not solved.
Saturation saturation_on(const Isotherm& isotherm) {
  const double T = isotherm.temperature();
  if (!isotherm.has_two_branches())
    throw Error(ErrorKind::no_root, "no two-phase region at T = " + message_number(T) + " K");
  const double p_high = isotherm.vapour_branch_top();
  const double p_low = std::max(isotherm.liquid_branch_bottom(), std::exp(lowest_log_pressure));
  if (!(gibbs_difference(isotherm, p_low).first < 0.0 &&
        gibbs_difference(isotherm, p_high).first > 0.0))
    throw Error(ErrorKind::no_root,
                "saturation pressure not bracketed at T = " + message_number(T) + " K");
  const double log_p = newton_in_bracket(
      [&](double x) { return gibbs_difference(isotherm, std::clamp(std::exp(x), p_low, p_high)); },
      std::log(p_low), std::log(p_high), std::log(p_high),
      [](double x) { return 4.0 * epsilon * std::max(1.0, std::abs(x)); },
      "the saturation pressure");
  const double p = std::clamp(std::exp(log_p), p_low, p_high);
  return {T, p, isotherm.state(isotherm.density(p, Phase::liquid)),
          isotherm.state(isotherm.density(p, Phase::vapour))};
}

// Saturation pressures, kPa, at the two ends of the saturation temperature range, computed on
// first use and kept for the run: they bound the input of saturation_at_p.
struct PressureRange {
  double low, high;
};
const PressureRange& saturation_pressure_range() {
  static const PressureRange range{saturation_at_t(min_temperature).p,
                                   saturation_at_t(max_saturation_temperature).p};
  return range;
}

}  // namespace

Saturation saturation_at_t(double T) {
  require_within(T, min_temperature, max_saturation_temperature, "saturation temperature", "K");
  return saturation_on(Isotherm(T));
}

Saturation saturation_at_p(double p) {
  const PressureRange& range = saturation_pressure_range();
  require_within(p, range.low, range.high, "saturation pressure", "kPa");
  // ln p is nearly linear in 1/T: the start interpolates between the ends of the range.
  const double share = std::log(p / range.low) / std::log(range.high / range.low);
  const double start = 1.0 / (1.0 / min_temperature +
                              share * (1.0 / max_saturation_temperature - 1.0 / min_temperature));
  // f(T) = ln psat(T) - ln p, with d ln psat / dT = (h'' - h') / (p T (v'' - v')).
  const double T = newton_in_bracket(
      [p](double t) {
        const Saturation s = saturation_at_t(t);
        const double slope = (s.vapour.h - s.liquid.h) / (s.p * t * (s.vapour.v() - s.liquid.v()));
        return std::pair{std::log(s.p / p), slope};
      },
      min_temperature, max_saturation_temperature,
      std::clamp(start, min_temperature, max_saturation_temperature),
      [](double t) { return 4.0 * epsilon * t; }, "the saturation temperature");
  return saturation_at_t(T);
}

}  // namespace iapws2017
