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
#include "iapws/saturated_caloric_table.h"
#include "iapws/superancillary_table.h"

namespace formulation2017 {
namespace {

using Coefficients = std::array<double, superancillary_degree + 1>;
static_assert(saturated_caloric_degree == superancillary_degree);

// The interval of a table that holds T: the first whose upper end is not below T (the last for T
// above).
template <typename Interval, std::size_t n>
const Interval& interval_of(const Interval (&intervals)[n], double T) {
  return *std::lower_bound(std::begin(intervals), std::end(intervals) - 1, T,
                           [](const Interval& interval, double t) { return interval.high < t; });
}

template <typename Interval>
double reduced_argument(const Interval& interval, double T) {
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

// The first `terms` terms of the two series a and b at x, each by Clenshaw's recurrence as
// chebyshev() (the same numbers with all the terms), side by side.
SaturatedValues chebyshev_pair_first(const Coefficients& a, const Coefficients& b, int terms,
                                     double x) {
  double a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
  for (int k = terms - 1; k >= 1; --k) {
    const double a0 = 2.0 * x * a1 - a2 + a[k];
    const double b0 = 2.0 * x * b1 - b2 + b[k];
    a2 = a1;
    a1 = a0;
    b2 = b1;
    b1 = b0;
  }
  return {x * a1 - a2 + a[0], x * b1 - b2 + b[0]};
}

// The values at T of the interval's whole expansions `liquid` and `vapour`.
SaturatedValues saturated_pair(double T, Coefficients SaturatedCaloricInterval::*liquid,
                               Coefficients SaturatedCaloricInterval::*vapour) {
  const SaturatedCaloricInterval& interval = interval_of(saturated_caloric_intervals, T);
  return chebyshev_pair_first(interval.*liquid, interval.*vapour, superancillary_degree + 1,
                              reduced_argument(interval, T));
}

// The terms of the saturated values' estimates, and on each interval bounds on the difference
// between an estimate and its whole expansion, for h, s and u (the liquid's or the vapour's, the
// larger): the sum of the magnitudes of the other coefficients (|T_k(x)| <= 1), and the roundings
// of the two recurrences, each within 16 units of the last place of the sum of the magnitudes of
// all the coefficients.
constexpr int estimate_terms = 8;
struct TailBounds {
  double h, s, u;
};
constexpr double tail(const Coefficients& c) {
  double rest = 0.0, all = 0.0;
  for (int k = 0; k <= superancillary_degree; ++k) {
    const double magnitude = c[k] < 0.0 ? -c[k] : c[k];
    all += magnitude;
    if (k >= estimate_terms) rest += magnitude;
  }
  return rest + 32.0 * std::numeric_limits<double>::epsilon() * all;
}
constexpr auto tail_bounds = [] {
  std::array<TailBounds, std::size(saturated_caloric_intervals)> bounds{};
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const SaturatedCaloricInterval& interval = saturated_caloric_intervals[i];
    bounds[i] = {std::max(tail(interval.h_liquid), tail(interval.h_vapour)),
                 std::max(tail(interval.s_liquid), tail(interval.s_vapour)),
                 std::max(tail(interval.u_liquid), tail(interval.u_vapour))};
  }
  return bounds;
}();

// The estimates at T of the interval's expansions `liquid` and `vapour`, with the interval's
// `bound`.
SaturatedEstimate estimated_pair(double T, Coefficients SaturatedCaloricInterval::*liquid,
                                 Coefficients SaturatedCaloricInterval::*vapour,
                                 double TailBounds::*bound) {
  const SaturatedCaloricInterval& interval = interval_of(saturated_caloric_intervals, T);
  const auto [l, v] = chebyshev_pair_first(interval.*liquid, interval.*vapour, estimate_terms,
                                           reduced_argument(interval, T));
  return {l, v,
          tail_bounds[static_cast<std::size_t>(&interval - saturated_caloric_intervals)].*bound};
}

// sum_k c_k T_k(x) by Clenshaw's recurrence written with one multiplication and one addition on
// the chain from one step to the next (c_k - b2 is formed beside it): the expansions of the
// inverse, evaluated where a call waits for nothing else.
double chebyshev_short_chain(const Coefficients& c, double x) {
  const double two_x = 2.0 * x;
  double b1 = 0.0, b2 = 0.0;
  for (int k = superancillary_degree; k >= 1; --k) {
    const double b0 = (c[k] - b2) + two_x * b1;
    b2 = b1;
    b1 = b0;
  }
  return (c[0] - b2) + x * b1;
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

// The caloric expansions' intervals are the curve's: one reduced argument serves both.
constexpr bool same_intervals() {
  if (std::size(saturated_caloric_intervals) != std::size(superancillary_intervals)) return false;
  for (std::size_t i = 0; i < std::size(superancillary_intervals); ++i) {
    if (saturated_caloric_intervals[i].low != superancillary_intervals[i].low ||
        saturated_caloric_intervals[i].high != superancillary_intervals[i].high)
      return false;
  }
  return true;
}
static_assert(same_intervals());

// The inverse of the pressure's expansion on one interval: its reduced argument x as an
// expansion in y = (ln p - log_centre) * scale, -1 <= y <= 1 between the interval's pressures.
// Its error is below the rounding of the expansion it inverts.
struct InverseInterval {
  double p_high;  // kPa, the pressure at the interval's upper end
  double log_centre, scale;
  Coefficients x;
};

using InverseTable = std::array<InverseInterval, std::size(superancillary_intervals)>;

// The x in [-1, 1] at which the interval's expansion of the pressure has the logarithm log_p:
// bracketed Newton steps on ln p(x) - log_p, which rises with x.
double root_in_interval(const SuperancillaryInterval& interval, double log_p) {
  return newton_in_bracket(
      [&interval, log_p](double x) {
        const auto [value, slope] = chebyshev_with_slope(interval.p, x);
        return std::pair{binary64::log(value) - log_p, slope / value};
      },
      -1.0, 1.0, 0.0, [](double) { return std::numeric_limits<double>::epsilon(); },
      "the saturation temperature");
}

// The Chebyshev points y_j = cos(pi (j + 1/2) / 17), j = 0 to 16, of an expansion of degree 16,
// correctly rounded.
static_assert(superancillary_degree == 16);
constexpr std::array<double, 17> chebyshev_points = {
    0.9957341762950345,   0.961825643172819,   0.8951632913550623,
    0.7980172272802395,   0.6736956436465572,  0.5264321628773558,
    0.3612416661871529,   0.18374951781657034, 0.0,
    -0.18374951781657034, -0.3612416661871529, -0.5264321628773558,
    -0.6736956436465572,  -0.7980172272802395, -0.8951632913550623,
    -0.961825643172819,   -0.9957341762950345};

// The inverse on each interval, interpolating the roots at the Chebyshev points: the
// coefficients c_k = (2 / 17) sum_j x_j T_k(y_j), c_0 halved, T_k by its recurrence.
InverseTable make_inverse_table() {
  constexpr int n = superancillary_degree;
  InverseTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SuperancillaryInterval& interval = superancillary_intervals[i];
    InverseInterval& inverse = table[i];
    inverse.p_high = chebyshev(interval.p, 1.0);
    const double log_low = binary64::log(chebyshev(interval.p, -1.0));
    const double log_high = binary64::log(inverse.p_high);
    inverse.log_centre = 0.5 * (log_low + log_high);
    inverse.scale = 2.0 / (log_high - log_low);
    Coefficients sums{};
    for (const double y : chebyshev_points) {
      const double x = root_in_interval(interval, inverse.log_centre + y / inverse.scale);
      double t0 = 1.0, t1 = y;
      sums[0] += x;
      sums[1] += x * y;
      for (int k = 2; k <= n; ++k) {
        const double t2 = 2.0 * y * t1 - t0;
        sums[k] += x * t2;
        t0 = t1;
        t1 = t2;
      }
    }
    for (int k = 0; k <= n; ++k) inverse.x[k] = (k == 0 ? 1.0 : 2.0) * sums[k] / (n + 1);
  }
  return table;
}

const InverseTable& inverse_table() {
  static const InverseTable table = make_inverse_table();
  return table;
}

}  // namespace

double superancillary_min_temperature() {
  return std::begin(superancillary_intervals)->low;
}

double superancillary_max_temperature() {
  return (std::end(superancillary_intervals) - 1)->high;
}

SaturationCurve saturation_curve(double T) {
  const SuperancillaryInterval& interval = interval_of(superancillary_intervals, T);
  const double x = reduced_argument(interval, T);
  return {chebyshev(interval.p, x), chebyshev(interval.delta_liquid, x),
          chebyshev(interval.delta_vapour, x)};
}

double saturation_curve_pressure(double T) {
  const SuperancillaryInterval& interval = interval_of(superancillary_intervals, T);
  return chebyshev(interval.p, reduced_argument(interval, T));
}

double saturation_curve_density(double T, bool liquid) {
  const SuperancillaryInterval& interval = interval_of(superancillary_intervals, T);
  return chebyshev(liquid ? interval.delta_liquid : interval.delta_vapour,
                   reduced_argument(interval, T));
}

namespace {

// The saturated densities at nodes 0.36 K apart over the expansions' range, for bounds on them
// between two nodes: the vapour's rises with T everywhere, the liquid's falls from 300 K up
// (above its density maximum, near 284 K). Made on first use (2 x 1025 evaluations).
constexpr int curve_nodes = 1025;
constexpr double liquid_falling_from = 300.0;  // K

struct CurveNodes {
  double low, inverse_step;
  std::array<double, curve_nodes> liquid, vapour;
};

const CurveNodes& curve_nodes_table() {
  static const CurveNodes table = [] {
    CurveNodes t{};
    const double low = superancillary_min_temperature(), high = superancillary_max_temperature();
    t.low = low;
    t.inverse_step = (curve_nodes - 1) / (high - low);
    for (int k = 0; k < curve_nodes; ++k) {
      const double T = k == curve_nodes - 1 ? high : low + (high - low) * k / (curve_nodes - 1);
      t.liquid[k] = saturation_curve_density(T, true);
      t.vapour[k] = saturation_curve_density(T, false);
    }
    return t;
  }();
  return table;
}

}  // namespace

bool inside_saturation_curve(double T, double delta) {
  const CurveNodes& t = curve_nodes_table();
  const int k = std::clamp(static_cast<int>((T - t.low) * t.inverse_step), 0, curve_nodes - 2);
  // Between nodes k and k + 1 the density on delta's side lies between its values there; a
  // delta clear of both by 1e-12 (far beyond the expansions' rounding, which is all that could
  // make them not monotonic) is decided by them, any other by the expansion itself.
  constexpr double clear = 1e-12;
  if (delta >= 1.0) {
    if (T >= liquid_falling_from) {
      if (delta < t.liquid[k + 1] * (1.0 - clear)) return true;
      if (delta > t.liquid[k] * (1.0 + clear)) return false;
    }
    return delta < saturation_curve_density(T, true);
  }
  if (delta > t.vapour[k + 1] * (1.0 + clear)) return true;
  if (delta < t.vapour[k] * (1.0 - clear)) return false;
  return delta > saturation_curve_density(T, false);
}

SaturatedValues saturated_enthalpy(double T) {
  return saturated_pair(T, &SaturatedCaloricInterval::h_liquid,
                        &SaturatedCaloricInterval::h_vapour);
}

SaturatedValues saturated_entropy(double T) {
  return saturated_pair(T, &SaturatedCaloricInterval::s_liquid,
                        &SaturatedCaloricInterval::s_vapour);
}

SaturatedValues saturated_internal_energy(double T) {
  return saturated_pair(T, &SaturatedCaloricInterval::u_liquid,
                        &SaturatedCaloricInterval::u_vapour);
}

SaturatedDensitiesAndEnergies saturated_densities_and_energies(double T) {
  const SuperancillaryInterval& curve = interval_of(superancillary_intervals, T);
  const SaturatedCaloricInterval& caloric =
      saturated_caloric_intervals[static_cast<std::size_t>(&curve - superancillary_intervals)];
  const double x = reduced_argument(curve, T);
  const double dx_dT = 2.0 / (curve.high - curve.low);
  // T_k(x) and T_k'(x) by their forward recurrences, once for the four series.
  std::array<double, superancillary_degree + 1> t{}, d{};
  t[0] = 1.0, t[1] = x, d[0] = 0.0, d[1] = 1.0;
  for (int k = 2; k <= superancillary_degree; ++k) {
    t[k] = 2.0 * x * t[k - 1] - t[k - 2];
    d[k] = 2.0 * t[k - 1] + 2.0 * x * d[k - 1] - d[k - 2];
  }
  const auto series = [&](const Coefficients& c) {
    double value = 0.0, slope = 0.0;
    for (int k = superancillary_degree; k >= 0; --k) {
      value += c[k] * t[k];
      slope += c[k] * d[k];
    }
    return ValueAndSlope{value, slope * dx_dT};
  };
  return {series(curve.delta_liquid), series(curve.delta_vapour), series(caloric.u_liquid),
          series(caloric.u_vapour)};
}

SaturatedEstimate estimated_saturated_enthalpy(double T) {
  return estimated_pair(T, &SaturatedCaloricInterval::h_liquid, &SaturatedCaloricInterval::h_vapour,
                        &TailBounds::h);
}

SaturatedEstimate estimated_saturated_entropy(double T) {
  return estimated_pair(T, &SaturatedCaloricInterval::s_liquid, &SaturatedCaloricInterval::s_vapour,
                        &TailBounds::s);
}

SaturatedEstimate estimated_saturated_internal_energy(double T) {
  return estimated_pair(T, &SaturatedCaloricInterval::u_liquid, &SaturatedCaloricInterval::u_vapour,
                        &TailBounds::u);
}

double saturation_curve_temperature(double p) {
  return saturation_curve_temperature(p, binary64::log(p));
}

double saturation_curve_temperature(double p, double log_p) {
  const InverseTable& table = inverse_table();
  // The interval whose pressures hold p: the first whose upper end is not below p.
  const auto inverse = std::lower_bound(
      table.begin(), table.end() - 1, p,
      [](const InverseInterval& interval, double q) { return interval.p_high < q; });
  const SuperancillaryInterval& interval =
      superancillary_intervals[static_cast<std::size_t>(inverse - table.begin())];
  const double x =
      chebyshev_short_chain(inverse->x, (log_p - inverse->log_centre) * inverse->scale);
  return 0.5 * (interval.low + interval.high) + 0.5 * x * (interval.high - interval.low);
}

}  // namespace formulation2017
