// Density roots from the saturation curve: Newton steps on Z delta = p / (rho_c R T), corrected
// by the curvature of the last two slopes (Halley's step), kept inside a bracket by
// halley_in_bracket.
#include "iapws/density_roots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "iapws/constants.h"
#include "iapws/error.h"
#include "iapws/hermite.h"
#include "iapws/properties.h"
#include "iapws/root_finding.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

// Upper end of every liquid and supercritical search: at delta = 4 the pressure exceeds the
// range's 1200 MPa on every isotherm from the lowest liquid temperature up (tested).
constexpr double highest_delta = 4.0;

// Pressure residual accepted at a root, relative to rho R T: the iteration converges to the
// rounding of the equation (about 1e-15); a root that misses this by far is no root.
constexpr double residual_tolerance = 1e-9;

constexpr double epsilon = std::numeric_limits<double>::epsilon();

double relative_tolerance(double x) {
  return 4.0 * epsilon * std::abs(x);
}

// A bound on the error left by Halley's step s from x1 with the secant's curvature, from the
// cubic through the residual f and its slope m at the last two evaluations x0 and x1: about
// (c2^2 + |c3|) s^3 + |f'' - secant| / (2 m1) s^2 with c2 = secant / (2 m1), c3 = f''' / (6 m1),
// f''' the cubic's and |f'' - secant| twice the secant's distance from the cubic's second
// derivative at x1 (the secant's error is of order f''' h / 2, the cubic's of order
// f'''' h^2); each with the share of the rounding of f (of order x + target) and of m (of order
// its terms, m_terms) that the divided differences magnify. Infinite where it cannot be said.
double halley_step_error(double x0, double f0, double m0, double x1, double f1, double m1,
                         double secant, double target, double m_terms, double s) {
  const double h = x1 - x0, h_abs = std::abs(h), inv_h = 1.0 / h;
  const double difference = (f1 - f0) * inv_h;
  const double f_noise = 4.0 * epsilon * (std::abs(x1) + std::abs(x0) + 2.0 * target) * inv_h;
  const double m_noise = 4.0 * epsilon * (std::abs(m0) + m_terms);
  const double second = (2.0 * m0 + 4.0 * m1 - 6.0 * difference) * inv_h;
  const double third = 6.0 * (m0 + m1 - 2.0 * difference) * inv_h * inv_h;
  const double f_share = std::abs(f_noise * inv_h), m_share = std::abs(m_noise * inv_h);
  const double third_bound = std::abs(third) + 12.0 * (f_share + m_share) / h_abs;
  const double curvature_error = 2.0 * std::abs(second - secant) + 6.0 * (f_share + m_share);
  const double c2 = secant / (2.0 * m1);
  const double error =
      ((c2 * c2 + third_bound / (6.0 * m1)) * s + curvature_error / (2.0 * m1)) * s * s;
  return std::isfinite(error) && x0 != x1 ? error : std::numeric_limits<double>::infinity();
}

// The root of delta Z(delta) = target in [low, high] from start; nothing if the iteration ends
// off a root or on a falling part of the isotherm.
std::optional<double> root(const ResidualIsotherm& residual, double target, double low, double high,
                           double start) {
  double last_stability = 0.0, last_residual = 0.0, last_delta = 0.0;
  // The evaluation before the last (its delta, residual and stability) and the size of the
  // stability's terms at the last.
  double previous_delta = 0.0, previous_residual = 0.0, previous_stability = 0.0;
  double stability_terms = 0.0;
  // The slope's own slope from the last two evaluations (zero before the second).
  double curvature = 0.0;
  int evaluations = 0;
  double delta;
  try {
    delta = halley_in_bracket(
        [&](double x) {
          // delta Z = delta (1 + delta phir_d) and its slope, the stability of properties.h.
          const ResidualIsotherm::DensityDerivatives r = residual.density_derivatives(x);
          const double stability = 1.0 + 2.0 * x * r.d + x * x * r.dd;
          curvature = evaluations > 0 && x != last_delta
                          ? (stability - last_stability) / (x - last_delta)
                          : 0.0;
          if (!std::isfinite(curvature)) curvature = 0.0;
          ++evaluations;
          previous_delta = last_delta;
          previous_residual = last_residual;
          previous_stability = last_stability;
          last_delta = x;
          last_stability = stability;
          last_residual = x * (1.0 + x * r.d) - target;
          stability_terms = 1.0 + std::abs(2.0 * x * r.d) + x * x * std::abs(r.dd);
          return std::tuple{last_residual, last_stability, curvature};
        },
        low, high, start,
        [&](double x) {
          // The residual is known to a few roundings of its terms, of order x + target: where
          // the isotherm is flat (near the critical point) that limits the root more than the
          // rounding of x itself.
          const double noise = 4.0 * epsilon * (std::abs(x) + target);
          const double rounding =
              relative_tolerance(x) + (last_stability > 0.0 ? noise / last_stability : 0.0);
          // A Newton step s leaves an error of about c s^2, c = f'' / (2 f'); the corrected
          // step less: a step whose next one would be below the rounding ends the search.
          if (!(last_stability > 0.0)) return rounding;
          const double c = std::abs(curvature) / (2.0 * last_stability);
          if (!(c > 0.0 && c < 1e300)) return rounding;
          const double newton = std::max(rounding, std::sqrt(relative_tolerance(x) / (4.0 * c)));
          const double step = std::abs(x - last_delta);
          if (step <= newton) return newton;
          // Halley's step, taken where its correction is below one half, leaves less: a step
          // whose bound is below half the rounding ends the search too.
          const bool halley =
              std::abs(0.5 * last_residual * curvature) < 0.5 * last_stability * last_stability;
          return halley && halley_step_error(previous_delta, previous_residual, previous_stability,
                                             last_delta, last_residual, last_stability, curvature,
                                             target, stability_terms, step) <= 0.5 * rounding
                     ? step
                     : newton;
        },
        "the density");
  } catch (const Error&) {
    return std::nullopt;
  }
  // The last evaluation is within a few roundings of the root: its slope is the root's, and its
  // residual plus the last step's worth of slope bounds the root's.
  const double miss = std::abs(last_residual) - last_stability * std::abs(delta - last_delta);
  if (!(last_stability > 0.0) || !(miss <= residual_tolerance * delta)) return std::nullopt;
  return delta;
}

double reduced_target(double T, double p) {
  return p / (critical_density * gas_constant * T);
}

// The saturated liquid's table: 256 temperatures over the superancillary's range.
constexpr int saturated_liquid_points = 256;

// The stability (dp/drho at constant T over R T) of the saturated liquid at T (K) within the
// superancillary's range, interpolated linearly in a table made on first use: the slope of the
// first step of a liquid's density search.
double saturated_liquid_stability(double T) {
  const double low = superancillary_min_temperature(), high = max_saturation_temperature;
  const double step = (high - low) / (saturated_liquid_points - 1);
  static const std::array<double, saturated_liquid_points> table = [&] {
    std::array<double, saturated_liquid_points> t{};
    for (int k = 0; k < saturated_liquid_points; ++k) {
      const double temperature = low + step * k;
      const double delta = saturation_curve(temperature).delta_liquid;
      const ResidualIsotherm::DensityDerivatives r =
          ResidualIsotherm(critical_temperature / temperature).density_derivatives(delta);
      t[k] = 1.0 + 2.0 * delta * r.d + delta * delta * r.dd;
    }
    return t;
  }();
  const double position = std::clamp((T - low) / step, 0.0, saturated_liquid_points - 1.0);
  const int k = std::min(static_cast<int>(position), saturated_liquid_points - 2);
  return table[k] + (position - k) * (table[k + 1] - table[k]);
}

// A point of an isotherm in the start tables: p (kPa) and dp/ddelta.
struct IsothermPoint {
  double p, slope;
};

// The point a share of the way from a to b (linear interpolation between two temperatures).
IsothermPoint between(const IsothermPoint& a, const IsothermPoint& b, double share) {
  return {a.p + share * (b.p - a.p), a.slope + share * (b.slope - a.slope)};
}

// The row position (first + fraction) at which p (kPa) lies on one isotherm tabulated at rows of
// even spacing in delta, at(i) its point at row i and p rising from row first to row last: the
// two rows whose p enclose p found by bisection, and between them the cubic through their p and
// slopes solved for p by Newton steps from the straight line. Nothing where p lies outside the
// rows' pressures.
template <class At>
std::optional<double> row_root(const At& at, int first, int last, double row_step, double p) {
  int low = first, high = last;
  if (!(p < at(high).p) || !(p >= at(low).p)) return std::nullopt;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (at(middle).p <= p ? low : high) = middle;
  }
  const IsothermPoint a = at(low), b = at(high);
  const double x = hermite_inverse(a.p, b.p, a.slope * row_step, b.slope * row_step, p, 3);
  return low + x;
}

// The point at reduced density delta of the isotherm whose residual part is given, scale =
// rho_c R T (kPa).
IsothermPoint isotherm_point(const ResidualIsotherm& residual, double scale, double delta) {
  const ResidualIsotherm::DensityDerivatives r = residual.density_derivatives(delta);
  return {scale * delta * (1.0 + delta * r.d),
          scale * (1.0 + 2.0 * delta * r.d + delta * delta * r.dd)};
}

// The compressed liquid's table: p and dp/ddelta at delta = 1, 1.05, ..., 4 and at 64
// temperatures evenly spaced from the superancillary's lowest to max_saturation_temperature,
// each column from its first row above the saturated liquid.
constexpr int liquid_rows = 61, liquid_columns = 64;
constexpr double liquid_first_row = 1.0, liquid_row_step = 0.05;

// The reduced density at p (kPa) on the isotherm of T (K) in the superancillary's range, from
// that table made on first use: p and its slope interpolated linearly in T between the two
// nearest columns, over the rows above the saturated liquid of the colder one. The start of a
// liquid's density search, within about 1e-4 of the root; nothing where p lies below those
// rows (near the saturation pressure).
std::optional<double> compressed_liquid_start(double T, double p) {
  struct Table {
    double low, step;
    std::array<int, liquid_columns> first;  // the first row above the saturated liquid
    std::array<std::array<IsothermPoint, liquid_rows>, liquid_columns> points;
  };
  static const Table table = [] {
    Table t{};
    t.low = superancillary_min_temperature();
    t.step = (max_saturation_temperature - t.low) / (liquid_columns - 1);
    for (int j = 0; j < liquid_columns; ++j) {
      const double temperature = t.low + t.step * j;
      const ResidualIsotherm residual(critical_temperature / temperature);
      const double scale = critical_density * gas_constant * temperature;
      const double saturated = saturation_curve(temperature).delta_liquid;
      t.first[j] = std::min(
          static_cast<int>(std::floor((saturated - liquid_first_row) / liquid_row_step)) + 1,
          liquid_rows - 1);
      for (int i = 0; i < liquid_rows; ++i)
        t.points[j][i] = isotherm_point(residual, scale, liquid_first_row + liquid_row_step * i);
    }
    return t;
  }();
  const double position = std::clamp((T - table.low) / table.step, 0.0, liquid_columns - 1.0);
  const int j = std::min(static_cast<int>(position), liquid_columns - 2);
  const double share = position - j;
  const auto at = [&](int i) { return between(table.points[j][i], table.points[j + 1][i], share); };
  const std::optional<double> row =
      row_root(at, table.first[j], liquid_rows - 1, liquid_row_step, p);
  if (!row) return std::nullopt;
  return liquid_first_row + liquid_row_step * *row;
}

// The critical isochore's table: 128 temperatures from critical_temperature to max_temperature.
constexpr int critical_isochore_points = 128;
constexpr double critical_isochore_step =
    (max_temperature - critical_temperature) / (critical_isochore_points - 1);

}  // namespace

double critical_isochore_pressure(double T) {
  // p and its slope in T at each temperature: p = rho R T (1 + phir_d), dp/dT = rho R (1 + phir_d
  // - tau phir_dt) at delta = 1.
  struct Point {
    double p, dp_dT;
  };
  static const std::array<Point, critical_isochore_points> table = [] {
    std::array<Point, critical_isochore_points> t{};
    for (int k = 0; k < critical_isochore_points; ++k) {
      const double temperature = critical_temperature + critical_isochore_step * k;
      const double tau = critical_temperature / temperature;
      const Derivatives r = ResidualIsotherm(tau).at(1.0);
      t[k] = {critical_density * gas_constant * temperature * (1.0 + r.d),
              critical_density * gas_constant * (1.0 + r.d - tau * r.dt)};
    }
    return t;
  }();
  // The cubic through the two nearest points with their slopes.
  const double position = std::clamp((T - critical_temperature) / critical_isochore_step, 0.0,
                                     critical_isochore_points - 1.0);
  const int k = std::min(static_cast<int>(position), critical_isochore_points - 2);
  const Point& a = table[k];
  const Point& b = table[k + 1];
  return hermite(a.p, b.p, critical_isochore_step * a.dp_dT, critical_isochore_step * b.dp_dT,
                 position - k);
}

std::optional<double> liquid_density(const ResidualIsotherm& residual, double T, double p,
                                     const SaturationCurve& curve) {
  // Well above the saturation pressure from the compressed liquid's table. Near it a Newton step
  // from the saturated liquid with its tabulated slope overshoots the root on the convex liquid
  // branch; the steps after approach it from above.
  const double target = reduced_target(T, p);
  if (const std::optional<double> start = compressed_liquid_start(T, p);
      start && *start > curve.delta_liquid && *start < highest_delta)
    return root(residual, target, curve.delta_liquid, highest_delta, *start);
  const double slope = saturated_liquid_stability(T);
  const double start = curve.delta_liquid + (target - reduced_target(T, curve.p)) / slope;
  return root(residual, target, curve.delta_liquid, highest_delta,
              slope > 0.0 && start > curve.delta_liquid && start < highest_delta
                  ? start
                  : curve.delta_liquid);
}

std::optional<double> vapour_density(const ResidualIsotherm& residual, double T, double p,
                                     double delta_vapour) {
  // From the root of the second virial expansion delta (1 + B delta) = target (B the slope of
  // phir at zero density), or where it has none from the ideal gas (Z = 1), from which the steps
  // approach the root from below on the concave vapour branch.
  const double target = reduced_target(T, p);
  const double discriminant = 1.0 + 4.0 * residual.zero_density_slope() * target;
  const double virial = discriminant > 0.0 ? 2.0 * target / (1.0 + std::sqrt(discriminant)) : 0.0;
  return root(residual, target, 0.0, delta_vapour,
              virial > 0.0 && virial < delta_vapour ? virial : std::min(target, delta_vapour));
}

// The supercritical isotherms' table: p (kPa) and dp/ddelta at delta = 0, 0.05, ..., 4 and at 61
// temperatures from critical_temperature to max_temperature, evenly spaced in sqrt(T - Tc) (closer
// near the critical point, where the isotherms change fastest).
constexpr int supercritical_rows = 81, supercritical_columns = 61;
constexpr double supercritical_row_step = 0.05;
constexpr double supercritical_span = max_temperature - critical_temperature;

// The temperature of column j, K.
double supercritical_column(int j) {
  const double share = static_cast<double>(j) / (supercritical_columns - 1);
  return critical_temperature + supercritical_span * share * share;
}

// The reduced density at p (kPa) on the isotherm of T (K) from critical_temperature to
// max_temperature, from the table made on first use: p and its slope interpolated linearly in T,
// the two rows whose p enclose p found by bisection, and between them the cubic through their p
// and slopes solved for p. The start of the density search, within about 1e-3 of the root.
double supercritical_start(double T, double p) {
  using Table = std::array<std::array<IsothermPoint, supercritical_rows>, supercritical_columns>;
  static const Table table = [] {
    Table t{};
    for (int j = 0; j < supercritical_columns; ++j) {
      const double temperature = supercritical_column(j);
      const ResidualIsotherm residual(critical_temperature / temperature);
      const double scale = critical_density * gas_constant * temperature;
      t[j][0] = {0.0, scale};
      for (int i = 1; i < supercritical_rows; ++i)
        t[j][i] = isotherm_point(residual, scale, supercritical_row_step * i);
    }
    return t;
  }();
  const double position =
      std::clamp(std::sqrt(std::max(T - critical_temperature, 0.0) / supercritical_span) *
                     (supercritical_columns - 1),
                 0.0, supercritical_columns - 1.0);
  const int j = std::min(static_cast<int>(position), supercritical_columns - 2);
  const double share =
      (T - supercritical_column(j)) / (supercritical_column(j + 1) - supercritical_column(j));
  const auto at = [&](int i) { return between(table[j][i], table[j + 1][i], share); };
  const std::optional<double> delta =
      row_root(at, 0, supercritical_rows - 1, supercritical_row_step, p);
  return delta ? supercritical_row_step * *delta : highest_delta;
}

std::optional<double> supercritical_density(const ResidualIsotherm& residual, double T, double p) {
  // The pressure of the critical isochore says on which side of the critical density the root
  // lies (from its table where p lies clear of it, from the equation within the table's error of
  // it), and the steps search that side from the table's start, or where that falls outside it
  // from the side from which they approach the root without overshooting (the isotherm bends
  // upwards above about the critical density and downwards below it: the dense side from the
  // critical density, the dilute side from the ideal gas).
  const double target = reduced_target(T, p);
  const double tabulated = critical_isochore_pressure(T);
  const double at_critical = std::abs(p - tabulated) > critical_isochore_error * tabulated
                                 ? p < tabulated ? 1.0 : -1.0
                                 : 1.0 + residual.density_derivatives(1.0).d - target;
  if (at_critical == 0.0) return 1.0;
  // The steps from the table's start where it lies on the root's side.
  const double start = supercritical_start(T, p);
  if (at_critical < 0.0)
    return root(residual, target, 1.0, highest_delta,
                start > 1.0 && start < highest_delta ? start : 1.0);
  return root(residual, target, 0.0, 1.0,
              start > 0.0 && start < 1.0 ? start : std::min(target, 1.0));
}

}  // namespace formulation2017
