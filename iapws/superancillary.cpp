// Evaluation and inversion of the superancillary expansions.
#include "iapws/superancillary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "binary64/binary64.h"
#include "iapws/root_finding.h"
#include "iapws/superancillary_table.h"

namespace formulation2017 {
namespace {

using Coefficients = std::array<double, superancillary_degree + 1>;

// The interval that holds T: the first whose upper end is not below T (the last for T above).
const SuperancillaryInterval& interval_of(double T) {
  const auto end = std::end(superancillary_intervals) - 1;
  return *std::lower_bound(
      std::begin(superancillary_intervals), end, T,
      [](const SuperancillaryInterval& interval, double t) { return interval.high < t; });
}

double reduced_argument(const SuperancillaryInterval& interval, double T) {
  return (2.0 * T - interval.low - interval.high) / (interval.high - interval.low);
}

// sum_k c_k T_k(x) by Clenshaw's recurrence.
double chebyshev(const Coefficients& c, double x) {
  double b1 = 0.0, b2 = 0.0;
  for (int k = superancillary_degree; k >= 1; --k) {
    const double b0 = 2.0 * x * b1 - b2 + c[k];
    b2 = b1;
    b1 = b0;
  }
  return x * b1 - b2 + c[0];
}

// The series and its derivative in x, by the forward recurrences of T_k and T_k'.
std::pair<double, double> chebyshev_with_slope(const Coefficients& c, double x) {
  double t0 = 1.0, t1 = x, d0 = 0.0, d1 = 1.0;
  double value = c[0] + c[1] * x, slope = c[1];
  for (int k = 2; k <= superancillary_degree; ++k) {
    const double t2 = 2.0 * x * t1 - t0;
    const double d2 = 2.0 * t1 + 2.0 * x * d1 - d0;
    value += c[k] * t2;
    slope += c[k] * d2;
    t0 = t1;
    t1 = t2;
    d0 = d1;
    d1 = d2;
  }
  return {value, slope};
}

}  // namespace

double superancillary_min_temperature() {
  return std::begin(superancillary_intervals)->low;
}

double superancillary_max_temperature() {
  return (std::end(superancillary_intervals) - 1)->high;
}

SaturationCurve saturation_curve(double T) {
  const SuperancillaryInterval& interval = interval_of(T);
  const double x = reduced_argument(interval, T);
  return {chebyshev(interval.p, x), chebyshev(interval.delta_liquid, x),
          chebyshev(interval.delta_vapour, x)};
}

double saturation_curve_pressure(double T) {
  const SuperancillaryInterval& interval = interval_of(T);
  return chebyshev(interval.p, reduced_argument(interval, T));
}

double saturation_curve_temperature(double p, double T_low, double T_high) {
  // ln p is nearly linear in 1/T: the start interpolates between the ends.
  const double p_low = saturation_curve_pressure(T_low);
  const double p_high = saturation_curve_pressure(T_high);
  const double share = binary64::log(p / p_low) / binary64::log(p_high / p_low);
  const double start = 1.0 / (1.0 / T_low + share * (1.0 / T_high - 1.0 / T_low));
  // f(T) = ln(psat(T) / p), rising with T.
  return newton_in_bracket(
      [p](double T) {
        const SuperancillaryInterval& interval = interval_of(T);
        const auto [value, slope] = chebyshev_with_slope(interval.p, reduced_argument(interval, T));
        return std::pair{binary64::log(value / p),
                         slope * 2.0 / (interval.high - interval.low) / value};
      },
      T_low, T_high, std::clamp(start, T_low, T_high),
      [](double T) { return 4.0 * std::numeric_limits<double>::epsilon() * T; },
      "the saturation temperature");
}

}  // namespace formulation2017
