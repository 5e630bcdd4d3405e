// States given by the density and the internal energy, and by the enthalpy and the entropy.
//
// (rho, u): along an isochore u rises with T, by cv in the single phase and through the
// two-phase region too, so one temperature has it. A table of the mixtures' energies along the
// isochores and the saturated expansions find it first where it lies well inside the saturation
// curve. Otherwise Newton steps in T on the equation at the density find it when it lies outside
// the curve; when they end inside it the state is two-phase, and the temperature whose mixture
// of that density has u is searched between the ends of the isochore's stretch inside the curve.
//
// (h, s): along an isentrope h rises with p (dh = v dp at constant s, in the two-phase region
// too), so the search in ln p of the state (p, s) whose h is the one given finds the one state
// of the isentrope with that h.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "binary64/binary64.h"
#include "iapws/formulation.h"
#include "iapws/hermite.h"
#include "iapws/ice.h"
#include "iapws/isochore_search.h"
#include "iapws/mixture.h"
#include "iapws/properties.h"
#include "iapws/range.h"
#include "iapws/reduced_helmholtz.h"
#include "iapws/root_finding.h"
#include "iapws/stable_state.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

double temperature_tolerance(double T) {
  return 4.0 * epsilon * T;
}

// Whether reduced density delta at T (K) lies strictly between the saturated densities.
bool inside_saturation(double T, double delta) {
  if (!(T >= min_temperature && T <= max_saturation_temperature)) return false;
  // The vapour's density lies below 1 and the liquid's above: only the one on delta's side.
  return inside_saturation_curve(T, delta);
}

// The temperature, K, at which the isochore of reduced density delta meets the saturation curve
// between 290 K (near the liquid's density maximum) and max_saturation_temperature, interpolated
// linearly in a table of the saturated densities made on first use; NaN where it does not meet
// it there.
double tabulated_crossing(double delta) {
  constexpr int n = 64;
  constexpr double T_low = 290.0;
  struct Table {
    std::array<double, n> T, liquid, vapour;  // the liquid's falling, the vapour's rising in T
  };
  static const Table table = [] {
    Table t{};
    for (int k = 0; k < n; ++k) {
      t.T[k] = T_low + (max_saturation_temperature - T_low) * k / (n - 1);
      const SaturationCurve curve = saturation_curve(t.T[k]);
      t.liquid[k] = curve.delta_liquid;
      t.vapour[k] = curve.delta_vapour;
    }
    return t;
  }();
  const auto interpolate = [&](const std::array<double, n>& densities, int k) {
    const double share = (delta - densities[k]) / (densities[k + 1] - densities[k]);
    return table.T[k] + share * (table.T[k + 1] - table.T[k]);
  };
  constexpr double none = std::numeric_limits<double>::quiet_NaN();
  if (delta >= 1.0) {
    if (!(delta < table.liquid[0] && delta > table.liquid[n - 1])) return none;
    const int k = static_cast<int>(
        std::upper_bound(table.liquid.begin(), table.liquid.end(), delta, std::greater<>()) -
        table.liquid.begin() - 1);
    return interpolate(table.liquid, k);
  }
  if (!(delta > table.vapour[0] && delta < table.vapour[n - 1])) return none;
  const int k = static_cast<int>(std::upper_bound(table.vapour.begin(), table.vapour.end(), delta) -
                                 table.vapour.begin() - 1);
  return interpolate(table.vapour, k);
}

// The temperature, K, from which the steps along the isochore of reduced density delta start:
// where the isochore meets the saturation curve (its single-phase states lie above that
// temperature), for a vapour isochore no lower than 500 K, and 500 K where it does not meet the
// curve between 290 K and the critical point.
double isochore_start(double delta) {
  constexpr double default_start = 500.0;
  const double crossing = tabulated_crossing(delta);
  if (std::isnan(crossing)) return default_start;
  return delta >= 1.0 ? crossing : std::max(default_start, crossing);
}

// How far reduced density delta lies inside the saturation curve at T (K), between
// triple_point_temperature and max_saturation_temperature: positive inside, zero or negative
// outside.
double depth_inside(double T, double delta) {
  const SaturationCurve curve = saturation_curve(T);
  return std::min(delta - curve.delta_vapour, curve.delta_liquid - delta);
}

// Half the width, K, of the first bracket of a crossing about its tabulated temperature.
constexpr double crossing_bracket = 0.05;

// The temperature between inside (where the isochore delta is inside the saturation curve) and
// outside (where it is not) at which it crosses the curve, on the inside: within tolerance (K)
// of the crossing, or with a tolerance of zero the last double inside. Regula falsi on the
// depth inside to the tolerance or a few roundings, then the last doubles one by one.
double saturation_crossing(double delta, double inside, double outside, double tolerance) {
  const auto depth = [&](double t) { return depth_inside(t, delta); };
  // The bracket narrowed to crossing_bracket about the tabulated crossing at the ends where the
  // depth there has the sign of that end's.
  double a = inside, b = outside;
  double depth_a = std::numeric_limits<double>::quiet_NaN(), depth_b = depth_a;
  if (const double guess = tabulated_crossing(delta); (guess - inside) * (outside - guess) > 0.0) {
    const double near_inside = guess + std::copysign(crossing_bracket, inside - guess);
    const double near_outside = guess + std::copysign(crossing_bracket, outside - guess);
    if ((near_inside - inside) * (outside - near_inside) > 0.0) {
      if (const double d = depth(near_inside); d > 0.0) a = near_inside, depth_a = d;
    }
    if ((near_outside - inside) * (outside - near_outside) > 0.0) {
      if (const double d = depth(near_outside); d <= 0.0) b = near_outside, depth_b = d;
    }
  }
  if (std::isnan(depth_a)) depth_a = depth(a);
  if (std::isnan(depth_b)) depth_b = depth(b);
  // The search takes its bracket with the lower end first (inside lies above outside where the
  // isochore enters the curve from below).
  const auto within_tolerance = [&](double t) {
    return std::max(tolerance, temperature_tolerance(t));
  };
  const double T = a < b ? illinois_in_bracket(depth, a, depth_a, b, depth_b, within_tolerance,
                                               "the saturation crossing")
                         : illinois_in_bracket(depth, b, depth_b, a, depth_a, within_tolerance,
                                               "the saturation crossing");
  if (tolerance > 0.0) {
    if (inside_saturation(T, delta)) return T;
    const double nearer = T + std::copysign(tolerance, inside - T);
    return inside_saturation(nearer, delta) ? nearer : inside;
  }
  // Towards the inside to the first double inside, then towards the outside while the next one
  // is inside too.
  double last_inside = T;
  while (last_inside != inside && !inside_saturation(last_inside, delta))
    last_inside = std::nextafter(last_inside, inside);
  for (double next = std::nextafter(last_inside, outside);
       next != outside && inside_saturation(next, delta); next = std::nextafter(next, outside))
    last_inside = next;
  return last_inside;
}

// The two-phase state of density rho (kg/m3) at T (K).
StableState mixture_at(double T, double rho) {
  const Saturation saturation = saturation_at_t(T);
  const double x =
      (1.0 / rho - saturation.liquid.v()) / (saturation.vapour.v() - saturation.liquid.v());
  return mixture(saturation, x);
}

[[noreturn]] void refuse_energy(double rho, double u, const char* bound, double limit, double T,
                                ErrorKind kind) {
  throw Error(kind,
              "internal energy " + message_number(u) + " kJ/kg at rho = " + message_number(rho) +
                  " kg/m3 " + bound + " the fluid's " + message_number(limit) + " kJ/kg at " +
                  message_number(T) + " K",
              {Quantity::internal_energy, u, limit});
}

// The ends, K, of the stretch of the isochore of reduced density delta inside the saturation
// curve from the triple point up, the isochore inside it at T_inside (K): each inside the curve,
// within tolerance (K) of its crossing, or with a tolerance of zero the last double inside.
std::pair<double, double> stretch_inside(double delta, double T_inside, double tolerance) {
  const double low = inside_saturation(min_temperature, delta)
                         ? min_temperature
                         : saturation_crossing(delta, T_inside, min_temperature, tolerance);
  const double high =
      inside_saturation(max_saturation_temperature, delta)
          ? max_saturation_temperature
          : saturation_crossing(delta, T_inside, max_saturation_temperature, tolerance);
  return {low, high};
}

// The two-phase state of density rho (kg/m3) and internal energy u (kJ/kg), the isochore inside
// the saturation curve at T_inside (K).
StableState two_phase_rhou(double rho, double u, double T_inside) {
  const auto [low, high] = stretch_inside(rho / critical_density, T_inside, 0.0);
  const StableState bottom = mixture_at(low, rho), top = mixture_at(high, rho);
  if (u < bottom.state.u) refuse_energy(rho, u, "below", bottom.state.u, low, ErrorKind::solid);
  if (u > top.state.u) refuse_energy(rho, u, "above", top.state.u, high, ErrorKind::out_of_range);
  if (u == bottom.state.u) return bottom;
  if (u == top.state.u) return top;
  std::optional<StableState> last;
  const double T = illinois_in_bracket(
      [&](double t) {
        last = mixture_at(t, rho);
        return last->state.u - u;
      },
      low, bottom.state.u - u, high, top.state.u - u, temperature_tolerance, "the temperature");
  return T == last->state.T ? *last : mixture_at(T, rho);
}

// The internal energy, kJ/kg, of the mixture of density rho (kg/m3) at T (K) from the
// expansions of the saturated densities and internal energies: within saturated_enthalpy_bound
// of the formulation's mixture (in fact within about 1e-10 kJ/kg).
double expanded_mixture_energy(double T, double rho) {
  const SaturationCurve curve = saturation_curve(T);
  const SaturatedValues energy = saturated_internal_energy(T);
  const double v_liquid = 1.0 / (curve.delta_liquid * critical_density);
  const double v_vapour = 1.0 / (curve.delta_vapour * critical_density);
  const double x = (1.0 / rho - v_liquid) / (v_vapour - v_liquid);
  return energy.liquid + x * (energy.vapour - energy.liquid);
}

// The internal energy, kJ/kg, of the mixture of density rho (kg/m3) at T (K) from the
// expansions, as expanded_mixture_energy (to a few roundings), with its derivative in T along the
// isochore, kJ/(kg K).
std::pair<double, double> expanded_mixture_energy_with_slope(double T, double rho) {
  const SaturatedDensitiesAndEnergies curve = saturated_densities_and_energies(T);
  // v = 1 / (delta rho_c), dv/dT = -v ddelta/dT / delta.
  const double v_liquid = 1.0 / (curve.delta_liquid.value * critical_density);
  const double v_vapour = 1.0 / (curve.delta_vapour.value * critical_density);
  const double dv_liquid = -v_liquid * curve.delta_liquid.slope / curve.delta_liquid.value;
  const double dv_vapour = -v_vapour * curve.delta_vapour.slope / curve.delta_vapour.value;
  const double x = (1.0 / rho - v_liquid) / (v_vapour - v_liquid);
  const double dx = -(dv_liquid + x * (dv_vapour - dv_liquid)) / (v_vapour - v_liquid);
  const double gap = curve.u_vapour.value - curve.u_liquid.value;
  return {curve.u_liquid.value + x * gap,
          curve.u_liquid.slope + x * (curve.u_vapour.slope - curve.u_liquid.slope) + dx * gap};
}

// The formulation's mixture of density rho (kg/m3) with internal energy u (kJ/kg) by Newton
// steps in T from T (K), slope the expansions' du/dT there, kJ/(kg K): from the expansions' root
// (their error, about 1e-10 kJ/kg, over the slope) one step leaves the rounding, and the first
// mixture has u in most cases. Nothing where a step leaves (low, high) (K), the isochore inside
// the curve between them, or if three steps do not reach u.
std::optional<StableState> mixture_with_energy(double rho, double u, double T, double slope,
                                               double low, double high) {
  for (int step = 0; step < 3; ++step) {
    const StableState state = mixture_at(T, rho);
    const double miss = state.state.u - u;
    // The temperature to a few roundings (the quality near the critical point moves by 1e-12
    // over 1e-14 of T), u to the rounding of its terms.
    if (std::abs(miss) <= slope * temperature_tolerance(T) + 4.0 * epsilon * std::abs(u))
      return state;
    T -= miss / slope;
    if (!(T > low && T < high)) return std::nullopt;
  }
  return std::nullopt;
}

// The temperature, K, from which Newton steps on the expanded mixture energy of specific volume
// v (m3/kg) equal to u (kJ/kg) start, with the nodes about it: the mixture's energy along any
// isochore is a(T) + v b(T), b the saturated phases' difference in u over their difference in v
// and a the liquid's u less its v times b, tabulated with their slopes from the expansions on
// first use at temperatures evenly spaced from the triple point to max_saturation_temperature;
// between the nodes where the isochore is inside the curve and the energies hold u, the root of
// the cubic Hermite interpolant of a + v b. Nothing elsewhere.
struct TabulatedStart {
  double T, low, high;
};
std::optional<TabulatedStart> tabulated_mixture_temperature(double v, double u) {
  constexpr int coarse = 8, n = 16 * coarse + 1;
  struct Table {
    std::array<double, n> T, a, b, da, db, v_liquid, v_vapour;
    double u_above;  // above every saturated phase's energy, so above every mixture's
  };
  static const Table table = [] {
    Table t{};
    for (int k = 0; k < n; ++k) {
      const double T =
          min_temperature + (max_saturation_temperature - min_temperature) * k / (n - 1);
      const SaturatedDensitiesAndEnergies curve = saturated_densities_and_energies(T);
      const double v_liquid = 1.0 / (curve.delta_liquid.value * critical_density);
      const double v_vapour = 1.0 / (curve.delta_vapour.value * critical_density);
      const double dv_liquid = -v_liquid * curve.delta_liquid.slope / curve.delta_liquid.value;
      const double dv_vapour = -v_vapour * curve.delta_vapour.slope / curve.delta_vapour.value;
      const double b = (curve.u_vapour.value - curve.u_liquid.value) / (v_vapour - v_liquid);
      const double db =
          ((curve.u_vapour.slope - curve.u_liquid.slope) - b * (dv_vapour - dv_liquid)) /
          (v_vapour - v_liquid);
      t.T[k] = T;
      t.a[k] = curve.u_liquid.value - v_liquid * b;
      t.b[k] = b;
      t.da[k] = curve.u_liquid.slope - dv_liquid * b - v_liquid * db;
      t.db[k] = db;
      t.v_liquid[k] = v_liquid;
      t.v_vapour[k] = v_vapour;
      t.u_above = std::max({t.u_above, curve.u_liquid.value, curve.u_vapour.value});
    }
    // Between nodes 2.9 K apart the saturated energies rise above their largest node value by
    // less than 0.01 kJ/kg (where their slope in T vanishes, about u''_TT (1.45 K)^2 / 2).
    t.u_above += 1.0;
    return t;
  }();
  // A mixture's energy lies between its phases': above them all there is none.
  if (!(u < table.u_above)) return std::nullopt;
  const auto energy = [&](int k) { return table.a[k] + v * table.b[k]; };
  // The first node whose energy is not below u (the energies rise with T inside the curve; the
  // nodes found are checked): the coarse nodes below u counted, each independent of the others,
  // then bisection between two of them.
  if (!(energy(0) < u && u < energy(n - 1))) return std::nullopt;
  int below = 0;
  for (int k = coarse; k < n - 1; k += coarse) below += energy(k) < u;
  int first = below * coarse, last = first + coarse;
  // A root inside the curve has the isochore inside at one of the two coarse nodes about it (at
  // the lower where the stretch inside ends above it, at the upper where it begins below it).
  const auto inside = [&](int k) { return v > table.v_liquid[k] && v < table.v_vapour[k]; };
  if (!(inside(first) || inside(last))) return std::nullopt;
  while (last - first > 1) {
    const int middle = (first + last) / 2;
    (energy(middle) < u ? first : last) = middle;
  }
  if (!(inside(first) && inside(last) && energy(first) < u && u <= energy(last)))
    return std::nullopt;
  // The Hermite cubic in the share of the interval from the values and slopes at the two nodes.
  const double h = table.T[last] - table.T[first];
  const double t =
      hermite_inverse(energy(first), energy(last), h * (table.da[first] + v * table.db[first]),
                      h * (table.da[last] + v * table.db[last]), u, 3);
  return TabulatedStart{table.T[first] + t * h, table.T[first], table.T[last]};
}

// The two-phase state of density rho (kg/m3) and internal energy u (kJ/kg) from the tabulated
// start: Newton steps on the expansions until a step is below 1e-6 K (the next would be below
// 1e-14 K), then Newton steps on the formulation's mixtures with the expansions' slope. Nothing
// where the steps leave the nodes' interval, where the isochore is not inside the curve for the
// width of the expansions' margin about the root (the state's u then lies well inside the
// mixtures' energies at the ends of its stretch inside the curve), or if three steps on the
// mixtures do not reach u.
std::optional<StableState> two_phase_rhou_from_table(double rho, double u) {
  const std::optional<TabulatedStart> start = tabulated_mixture_temperature(1.0 / rho, u);
  if (!start) return std::nullopt;
  double T = start->T, slope = 0.0;
  for (int step = 0;; ++step) {
    if (step == 8) return std::nullopt;
    const auto [energy, energy_slope] = expanded_mixture_energy_with_slope(T, rho);
    if (!(energy_slope > 0.0)) return std::nullopt;
    slope = energy_slope;
    const double change = (energy - u) / slope;
    T -= change;
    if (!(T >= start->low && T <= start->high)) return std::nullopt;
    if (std::abs(change) < 1e-6) break;
  }
  const double width = 100.0 * saturated_enthalpy_bound / slope;
  const double delta = rho / critical_density;
  if (!(inside_saturation(T - width, delta) && inside_saturation(T + width, delta)))
    return std::nullopt;
  return mixture_with_energy(rho, u, T, slope, T - width, T + width);
}

// The two-phase state of density rho (kg/m3) and internal energy u (kJ/kg), the isochore inside
// the saturation curve at T_inside (K), where u lies inside the expanded mixtures' energies at
// the ends of the isochore's stretch inside the curve by more than their bound: Newton steps in
// T on the expansions from the chord between those ends to the expansions' root, then Newton
// steps on the formulation's mixtures with the expansions' slope there. Nothing elsewhere, or
// if three steps do not reach u.
std::optional<StableState> two_phase_rhou_by_expansions(double rho, double u, double T_inside) {
  // The ends to 1e-6 K: the search needs only a bracket inside the stretch.
  const auto [low, high] = stretch_inside(rho / critical_density, T_inside, 1e-6);
  const double margin = 100.0 * saturated_enthalpy_bound;
  const double u_low = expanded_mixture_energy(low, rho),
               u_high = expanded_mixture_energy(high, rho);
  if (!(u > u_low + margin && u < u_high - margin)) return std::nullopt;
  double slope = 0.0;  // du/dT of the mixture at the steps' last point
  const double T = newton_in_bracket(
      [&](double t) {
        const auto [energy, energy_slope] = expanded_mixture_energy_with_slope(t, rho);
        slope = energy_slope;
        return std::pair{energy - u, energy_slope};
      },
      low, high, low + (high - low) * (u - u_low) / (u_high - u_low), temperature_tolerance,
      "the temperature");
  if (!(slope > 0.0)) return std::nullopt;
  return mixture_with_energy(rho, u, T, slope, low, high);
}

// The single-phase state of the isochore of reduced density delta (residual part given) found at
// T (K) for internal energy u (kJ/kg): single_phase_trho's, except that a root below the lowest
// liquid temperature by no more than the search's rounding (2e-13 of T) whose state there has u to
// that rounding is that state (the corner where ice Ih, ice III and the liquid meet).
StableState single_phase_rhou(const ResidualIsochore& residual, double T, double delta,
                              const State& state, double u) {
  const double rho = delta * critical_density;
  if (T < min_liquid_temperature && T >= min_liquid_temperature * (1.0 - 2e-13)) {
    const State lowest = properties(residual, min_liquid_temperature, delta);
    if (std::abs(lowest.u - u) <=
        lowest.cv * 2e-13 * min_liquid_temperature + 4.0 * epsilon * std::abs(u))
      return single_phase_trho(min_liquid_temperature, rho, lowest);
  }
  return single_phase_trho(T, rho, state);
}

}  // namespace

StableState stable_state_rhou(double rho, double u) {
  require_density(rho);
  // A mixture whose temperature the table and the expansions find well inside the curve is the
  // state (u rises along the isochore: no other state has u).
  if (const std::optional<StableState> mixture = two_phase_rhou_from_table(rho, u)) return *mixture;
  const double delta = rho / critical_density;
  // From the triple point up the isochore's states rise in u through the two-phase stretch
  // and beyond it: a root there outside the saturation curve is the state.
  // Inside the curve, where u lies between the mixtures' at the ends of the isochore's stretch
  // inside it, the state is the mixture.
  // The root's temperature tells which: its state is evaluated only outside the curve.
  const ResidualIsochore residual(delta);
  if (const std::optional<IsochoreTemperature> found = isochore_temperature(residual, delta, u);
      found && found->T >= min_temperature) {
    if (!inside_saturation(found->T, delta)) {
      if (const std::optional<State> root = isochore_state(residual, *found, delta, u))
        return single_phase_rhou(residual, root->T, delta, *root, u);
    } else if (const std::optional<StableState> mixture =
                   two_phase_rhou_by_expansions(rho, u, found->T)) {
      return *mixture;
    }
  }
  // Otherwise Newton steps on whole states decide, as below.
  std::optional<State> last;
  const double T = newton_in_bracket(
      [&](double t) {
        last = properties(residual, t, delta);
        return std::pair{last->u - u, last->cv};
      },
      min_vapour_temperature, max_temperature, isochore_start(delta),
      [](double t) { return 1e-13 * t; }, "the temperature");
  // The state last evaluated is within 1e-13 of the root: its own.
  const State state = std::abs(T - last->T) <= 1e-13 * T ? *last : properties(residual, T, delta);
  const bool reached = std::abs(state.u - u) <= state.cv * 2e-13 * T + 4.0 * epsilon * std::abs(u);
  // Below the triple point, or without a root of the equation, the mixtures from the triple
  // point up decide when the isochore starts inside the curve.
  if (reached && inside_saturation(T, delta)) return two_phase_rhou(rho, u, T);
  if (!(reached && T >= min_temperature) && inside_saturation(min_temperature, delta) &&
      u >= mixture_at(min_temperature, rho).state.u)
    return two_phase_rhou(rho, u, min_temperature);
  if (!reached) {
    const bool below = u < state.u;
    refuse_energy(rho, u, below ? "below" : "above", state.u, T, ErrorKind::out_of_range);
  }
  return single_phase_rhou(residual, T, delta, state, u);
}

StableState stable_state_hs(double h, double s) {
  // The last state evaluated, and of those the one nearest to h (the root at an end of the
  // range lies next to pressures where s is refused).
  std::optional<StableState> last, nearest;
  const auto residual = [&](double x) {
    // exp(log(p)) of a pressure at an end of the range may fall a rounding outside it.
    const double p = std::clamp(binary64::exp(x), min_pressure, max_pressure);
    try {
      last = stable_state_ps(p, s);
    } catch (const Error& error) {
      if (error.kind() == ErrorKind::no_convergence) throw;
      // s below the fluid's at p: the fluid's lowest entropy, on the melting and sublimation
      // curves, falls with the pressure up to the triple point of ice Ih, ice III and the
      // liquid and rises beyond it, so the isentrope lies towards that point's pressure; s
      // above the fluid's at 825 K: at lower pressures.
      last.reset();
      const bool below = s < error.refused().limit;
      return std::pair{below && p < melting_pressure_ih(min_liquid_temperature) ? -1.0 : 1.0, 0.0};
    }
    if (!nearest || std::abs(last->state.h - h) < std::abs(nearest->state.h - h)) nearest = last;
    return std::pair{last->state.h - h, p / last->state.rho};
  };
  // The pressures from 100 kPa up or down, a few decades apart, until h is passed: the bracket
  // of the search.
  constexpr double probes[] = {min_pressure, 1e-100, 1e-60,  1e-30,   1e-10, 1e-4, 0.01,
                               1.0,          100.0,  2000.0, 20000.0, 1e5,   4e5,  max_pressure};
  constexpr int start = 8;  // 100 kPa
  double low = binary64::log(min_pressure), high = binary64::log(max_pressure);
  double x = binary64::log(probes[start]);
  const bool rising = residual(x).first < 0.0;
  for (int i = start + (rising ? 1 : -1); i >= 0 && i < static_cast<int>(std::size(probes));
       i += rising ? 1 : -1) {
    (rising ? low : high) = x;
    x = binary64::log(probes[i]);
    if ((residual(x).first < 0.0) != rising) {
      (rising ? high : low) = x;
      break;
    }
  }
  const double log_p = newton_in_bracket(
      residual, low, high, x,
      [&](double log_p) {
        // The pressure is known to the rounding of h over dh/dp = v, ln p to its own rounding.
        const double rounding = 1e-15 + 4.0 * epsilon * std::abs(log_p);
        if (!last) return rounding + 1e-14;
        const double slope = last->state.p / last->state.rho;
        return rounding + 16.0 * epsilon * (std::abs(h) + 1.0) / slope;
      },
      "the pressure");
  const double p = binary64::exp(log_p);
  std::optional<StableState> state = last && last->state.p == p ? last : std::nullopt;
  if (!state) {
    try {
      state = stable_state_ps(p, s);
    } catch (const Error& error) {
      if (error.kind() == ErrorKind::no_convergence) throw;
    }
  }
  if (nearest && (!state || std::abs(nearest->state.h - h) < std::abs(state->state.h - h)))
    state = nearest;
  if (!state || !(std::abs(state->state.h - h) <= 1e-11 * std::max(1.0, std::abs(h))))
    throw Error(ErrorKind::out_of_range,
                "no state of enthalpy " + message_number(h) + " kJ/kg and entropy " +
                    message_number(s) + " kJ/(kg K) in the range",
                {Quantity::enthalpy, h});
  return *state;
}

}  // namespace formulation2017
