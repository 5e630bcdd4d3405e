// States given by the pressure and one of h, s, u. Two-phase between the saturated values at the
// pressure (where the start tables place the value clearly on one side, that branch is tried
// first; otherwise the phase decided by their expansions, the saturated states evaluated only
// near the curve and for the mixture); otherwise the single phase, by Newton steps on the two
// equations p(T, delta) = p and y(T, delta) = y at once from the point of the start tables
// (pressure_start.h), else from the saturated phase (or from a state of the isobar away from
// saturation), the partial derivatives from the Helmholtz energy. A state so found is kept when
// it is the root stable_state_pt would take at its temperature; otherwise, and where the steps do
// not converge, a bracketed search in T along the isobar, each step a stable_state_pt, decides,
// and gives the refusals.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "binary64/binary64.h"
#include "iapws/formulation.h"
#include "iapws/ice.h"
#include "iapws/mixture.h"
#include "iapws/pressure_start.h"
#include "iapws/properties.h"
#include "iapws/range.h"
#include "iapws/root_finding.h"
#include "iapws/stable_state.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

// Upper end of the reduced densities searched: above every liquid root in the range.
constexpr double highest_delta = 4.0;

// What a search at constant pressure looks for: a property of the state (rising with T at
// constant p), its partial derivatives in T at constant delta and in delta at constant T, an
// estimate of its slope in T along the isobar for the bracketed search, and its names for an
// error message.
struct Target {
  double (*property)(const State&);
  // The estimates of the property's expansions for the saturated liquid and vapour at T, and a
  // bound on the expansions' difference from the saturated states evaluated.
  SaturatedEstimate (*saturated)(double T);
  double saturated_bound;
  PressureTarget start_table;
  // d/dT at constant delta and d/d(delta) at constant T, from the state and its parts.
  std::pair<double, double> (*partials)(const StateWithParts&);
  double (*slope)(const State&);
  Quantity quantity;
  const char* name;
  const char* unit;
};

// The saturation pressures, kPa, at the ends of the curve, computed once.
double saturation_pressure_low() {
  static const double p = saturation_curve_pressure(min_temperature);
  return p;
}
double saturation_pressure_high() {
  static const double p = saturation_curve_pressure(max_saturation_temperature);
  return p;
}

// Whether the single-phase state at p (kPa), T (K) and reduced density delta, of stability
// (dp/drho)_T / (R T), is the one stable_state_pt takes at p and T; its side of the saturation
// curve (liquid or not) when it is. T_sat is the saturation temperature at p where the caller has
// it: a state farther from it than its rounding lies on its side of the curve, and only
// the saturated density of that side is evaluated.
std::optional<bool> stable_root_side(double p, double T, double delta, double stability,
                                     std::optional<double> T_sat) {
  if (!(stability > 0.0) || !fluid_accepts(p, T)) return std::nullopt;
  if (T >= critical_temperature) return false;
  // Between max_saturation_temperature and the critical point the sampled isotherm decides.
  if (T > max_saturation_temperature) return std::nullopt;
  if (T < superancillary_min_temperature())
    return delta < 1.0 ? std::optional(false) : std::nullopt;
  if (T_sat && T >= triple_point_temperature && std::abs(T - *T_sat) > 1e-12 * *T_sat) {
    const bool liquid = T < *T_sat;
    const double saturated = saturation_curve_density(T, liquid);
    if (liquid ? delta >= saturated : delta <= saturated) return liquid;
    return std::nullopt;
  }
  const SaturationCurve curve = saturation_curve(T);
  const bool liquid = T < triple_point_temperature ? cold_fluid_is_liquid(p, T) : p > curve.p;
  if (liquid ? delta >= curve.delta_liquid : delta <= curve.delta_vapour) return liquid;
  return std::nullopt;
}

// The box the Newton steps stay in.
struct Box {
  double T_low, T_high, delta_low, delta_high;
};

// The point (T, delta) of a Newton step and what the step needs there.
StateWithParts evaluate(double T, double delta) {
  return point_properties_with_parts(T, delta);
}

// The point of the start tables for the branch at p (kPa), of logarithm log_p, where the target
// property equals value, evaluated; nothing where the tables have none inside the box (near the
// critical point, where the steps from a point on its side would leave it).
std::optional<StateWithParts> table_start(bool liquid, double p, double log_p, double value,
                                          const Target& target, const Box& box) {
  const std::optional<StartPoint> start =
      pressure_start(liquid, target.start_table, p, log_p, value);
  if (!start || !(start->T > box.T_low && start->T < box.T_high) ||
      !(start->delta > box.delta_low && start->delta < box.delta_high))
    return std::nullopt;
  return evaluate(start->T, start->delta);
}

// The single-phase state at p (kPa) where the target property equals value, by Newton steps in
// (T, delta) from the point evaluated at `start`, inside the box; nothing when the steps leave no
// converged state of stable_state_pt's choice (T_sat as for stable_root_side). Once a step is below
// 1e-9 relative the next point is within the rounding of the root (the steps converge
// quadratically) and is taken unchecked.
std::optional<StableState> newton_at_pressure(double p, double value, const Target& target,
                                              StateWithParts point, const Box& box,
                                              std::optional<double> T_sat) {
  constexpr int max_steps = 16;
  bool last = false;
  for (int step = 0; step < max_steps; ++step) {
    const double T = point.state.T, delta = point.state.rho / critical_density;
    const Derivatives& r = point.residual;
    const double tau = critical_temperature / T;
    const double stability = 1.0 + 2.0 * delta * r.d + delta * delta * r.dd;
    // The pressure is known to a few roundings of its terms: where the isotherm is flat (near
    // the critical point) that bounds the density more than its own rounding.
    const double reduced_p = p / (critical_density * gas_constant * T);
    const double delta_noise =
        stability > 0.0 ? 16.0 * epsilon * (delta + reduced_p) / stability : 0.0;
    double dT = 0.0, d_delta = 0.0;
    if (!last) {
      const double p_delta = critical_density * gas_constant * T * stability;
      const double p_T =
          critical_density * delta * gas_constant * (1.0 + delta * r.d - delta * tau * r.dt);
      const auto [y_T, y_delta] = target.partials(point);
      const double fp = point.state.p - p, fy = target.property(point.state) - value;
      const double determinant = p_T * y_delta - p_delta * y_T;
      if (!(std::abs(determinant) > 0.0) || !std::isfinite(determinant)) return std::nullopt;
      dT = -(y_delta * fp - p_delta * fy) / determinant;
      d_delta = -(p_T * fy - y_T * fp) / determinant;
    }
    const auto within = [&](double relative) {
      return std::abs(dT) <= relative * T && std::abs(d_delta) <= relative * delta + delta_noise;
    };
    if (last || within(1e-13)) {
      const std::optional<bool> liquid = stable_root_side(p, T, delta, stability, T_sat);
      if (!liquid) return std::nullopt;
      State state = point.state;
      state.p = p;
      return StableState{state, fluid_phase(p, T, *liquid),
                         std::numeric_limits<double>::quiet_NaN()};
    }
    last = within(1e-9);
    // A step that would leave the box goes half way to its side.
    double share = 1.0;
    auto limit = [&share](double x, double dx, double low, double high) {
      if (x + dx > high) share = std::min(share, 0.5 * (high - x) / dx);
      if (x + dx < low) share = std::min(share, 0.5 * (low - x) / dx);
    };
    limit(T, dT, box.T_low, box.T_high);
    limit(delta, d_delta, box.delta_low, box.delta_high);
    if (!(share > 0.0)) return std::nullopt;
    last = last && share == 1.0;
    point = evaluate(T + share * dT, delta + share * d_delta);
  }
  return std::nullopt;
}

[[noreturn]] void refuse_target(ErrorKind kind, double p, double value, const Target& target,
                                const char* bound, double limit, double T) {
  throw Error(kind,
              std::string(target.name) + " " + message_number(value) + " " + target.unit +
                  " at p = " + message_number(p) + " kPa " + bound + " the fluid's " +
                  message_number(limit) + " " + target.unit + " at " + message_number(T) + " K",
              {target.quantity, value, limit});
}

double temperature_tolerance(double T) {
  return 4.0 * epsilon * T;
}

// The single-phase state at pressure p (kPa) and a temperature between low and high (K) at
// which the target property equals value, by a bracketed search in T from start, each step a
// stable_state_pt. When the low end is the lowest temperature the fluid has at p it is evaluated
// first and a value below its own is refused (`solid` says whether an ice or the range bounds
// it); so is the end at 825 K, and a value above its own refused; an end on the saturation curve
// is known to lie below or above the value.
StableState single_phase_at(double p, double value, const Target& target, double low, double high,
                            std::optional<bool> solid_below, double start) {
  if (solid_below) {
    const StableState bottom = stable_state_pt(p, low);
    const double lowest = target.property(bottom.state);
    if (value < lowest) {
      // Within the rounding of the lowest state's own value, that state.
      if (lowest - value <= target.slope(bottom.state) * temperature_tolerance(low)) return bottom;
      refuse_target(*solid_below ? ErrorKind::solid : ErrorKind::out_of_range, p, value, target,
                    "below", lowest, low);
    }
  }
  if (high == max_temperature) {
    const StableState top = stable_state_pt(p, high);
    const double highest = target.property(top.state);
    if (value > highest) {
      if (value - highest <= target.slope(top.state) * temperature_tolerance(high)) return top;
      refuse_target(ErrorKind::out_of_range, p, value, target, "above", highest, high);
    }
  }
  std::optional<StableState> last;
  const double T = newton_in_bracket(
      [&](double t) {
        last = stable_state_pt(p, t);
        return std::pair{target.property(last->state) - value, target.slope(last->state)};
      },
      low, high, std::clamp(start, low, high), temperature_tolerance, "the temperature");
  // The last state evaluated is the root's to its rounding when the last step was below the
  // tolerance; otherwise (a bisection ended the search) the root is evaluated.
  const StableState state =
      std::abs(T - last->state.T) <= temperature_tolerance(T) ? *last : stable_state_pt(p, T);
  // A search that ends without a root (the ends checked above, a fault) is refused.
  const double reached = target.property(state.state);
  if (!(std::abs(reached - value) <= 1e-9 * std::max(1.0, std::abs(value))))
    throw Error(ErrorKind::no_convergence, "no convergence for the temperature");
  return state;
}

// The liquid at p (kPa) below the saturation temperature T_sat (K) of the curve where the target
// property equals value, by Newton steps from `start`, else by the bracketed search.
StableState liquid_at_pressure(double p, double value, const Target& target, double T_sat,
                               const SaturationCurve& curve, const StateWithParts& start) {
  const Box box{min_vapour_temperature, T_sat, 0.9 * curve.delta_liquid, highest_delta};
  if (auto state = newton_at_pressure(p, value, target, start, box, T_sat)) return *state;
  // Below the triple-point pressure the liquid starts at the triple point (the fluid below it is
  // vapour there, whose values lie within the two-phase range).
  const LowestState lowest =
      p < triple_point_pressure ? LowestState{min_temperature, true} : lowest_state_temperature(p);
  return single_phase_at(
      p, value, target, lowest.T, T_sat, lowest.on_ice,
      start.state.T + (value - target.property(start.state)) / target.slope(start.state));
}

// The vapour at p (kPa) above the saturation temperature T_sat (K), as liquid_at_pressure.
StableState vapour_at_pressure(double p, double value, const Target& target, double T_sat,
                               const SaturationCurve& curve, const StateWithParts& start) {
  const Box box{T_sat, max_temperature, min_density / critical_density, curve.delta_vapour};
  if (auto state = newton_at_pressure(p, value, target, start, box, T_sat)) return *state;
  return single_phase_at(
      p, value, target, T_sat, max_temperature, std::nullopt,
      start.state.T + (value - target.property(start.state)) / target.slope(start.state));
}

// The state at p (kPa) where the target property equals value.
StableState state_at_pressure(double p, double value, const Target& target) {
  require_pressure(p);
  constexpr double lowest_delta = min_density / critical_density;
  // ln p, for the tables and the saturation temperature.
  const double log_p = binary64::log(p);
  if (p >= saturation_pressure_low() && p <= saturation_pressure_high()) {
    // Where the tables place the value clearly on one side of the curve, from their point on that
    // branch with no saturation temperature: stable_root_side keeps only the stable state at the
    // root's own temperature (a guess on the wrong side ends on a metastable root, or without one).
    if (const auto guess = pressure_start_off_curve(target.start_table, p, log_p, value)) {
      const Box box{min_vapour_temperature, max_temperature, lowest_delta, highest_delta};
      if (auto state = newton_at_pressure(
              p, value, target, evaluate(guess->point.T, guess->point.delta), box, std::nullopt))
        return *state;
    }
    // saturation_temperature_at_p(p).
    const double T_sat = std::clamp(saturation_curve_temperature(p, log_p), min_temperature,
                                    max_saturation_temperature);
    // The expansions of the saturated values decide the phase where the value lies beyond their
    // bound of both (and that of the estimates); within it the saturated states evaluated do, as
    // in the mixture.
    const SaturatedEstimate expanded = target.saturated(T_sat);
    const double band = target.saturated_bound + expanded.bound;
    const bool liquid_side = value < expanded.liquid - band;
    const bool vapour_side = value > expanded.vapour + band;
    // The single phase from the tables' point, its steps kept on its side of the saturation
    // temperature (the other branch has no state of its value there); else from the saturated
    // phase, its steps kept off the other branch's densities too.
    if (liquid_side || vapour_side) {
      const Box box = liquid_side ? Box{min_vapour_temperature, T_sat, lowest_delta, highest_delta}
                                  : Box{T_sat, max_temperature, lowest_delta, highest_delta};
      if (const auto start = table_start(liquid_side, p, log_p, value, target, box))
        if (auto state = newton_at_pressure(p, value, target, *start, box, T_sat)) return *state;
    }
    const SaturationCurve curve = saturation_curve(T_sat);
    // The saturated phases, evaluated only where needed.
    std::optional<ResidualIsotherm> residual;
    const auto saturated = [&](double delta) {
      if (!residual) residual.emplace(critical_temperature / T_sat);
      return properties_with_parts(*residual, T_sat, delta);
    };
    if (liquid_side)
      return liquid_at_pressure(p, value, target, T_sat, curve, saturated(curve.delta_liquid));
    if (vapour_side)
      return vapour_at_pressure(p, value, target, T_sat, curve, saturated(curve.delta_vapour));
    // The saturation state of saturation_at_p, the vapour evaluated only when needed.
    const StateWithParts f = saturated(curve.delta_liquid);
    Saturation saturation{T_sat, p, f.state, {}};
    saturation.liquid.p = p;
    const double liquid = target.property(saturation.liquid);
    if (value < liquid) return liquid_at_pressure(p, value, target, T_sat, curve, f);
    const StateWithParts g = saturated(curve.delta_vapour);
    saturation.vapour = g.state;
    saturation.vapour.p = p;
    const double vapour = target.property(saturation.vapour);
    if (value <= vapour) return mixture(saturation, (value - liquid) / (vapour - liquid));
    return vapour_at_pressure(p, value, target, T_sat, curve, g);
  }
  // Away from the saturation curve: from the tables' point (the vapour's below it, the liquid's
  // above); without one, above it, where the value lies below that of the saturated liquid at
  // the top of the curve (a dense state), from that liquid; otherwise from the ideal gas at 500 K
  // below it, from the state at 700 K above it.
  const Box box{min_vapour_temperature, max_temperature, lowest_delta, highest_delta};
  const bool low_pressure = p < saturation_pressure_low();
  const auto start = [&] {
    if (auto point = table_start(!low_pressure, p, log_p, value, target, box)) return *point;
    // Evaluated once, on first use.
    static const StateWithParts dense = evaluate(
        max_saturation_temperature, saturation_curve(max_saturation_temperature).delta_liquid);
    if (!low_pressure && value < target.property(dense.state)) return dense;
    const double T_start = low_pressure ? 500.0 : 700.0;
    const double delta_start = low_pressure
                                   ? p / (critical_density * gas_constant * T_start)
                                   : stable_state_pt(p, T_start).state.rho / critical_density;
    return evaluate(T_start, delta_start);
  };
  if (auto state = newton_at_pressure(p, value, target, start(), box, std::nullopt)) return *state;
  const LowestState lowest = lowest_state_temperature(p);
  return single_phase_at(p, value, target, lowest.T, max_temperature, lowest.on_ice,
                         0.5 * (lowest.T + max_temperature));
}

// The partial derivatives in T at constant delta and in delta at constant T of h, s and u:
// h_T = cv + R (1 + delta phir_d - delta tau phir_dt), h_delta = R T (phir_d + delta phir_dd +
// tau phir_dt); s_T = cv / T, s_delta = -R (1 / delta + phir_d - tau phir_dt); u_T = cv,
// u_delta = R T tau phir_dt.
std::pair<double, double> enthalpy_partials(const StateWithParts& point) {
  const State& s = point.state;
  const Derivatives& r = point.residual;
  const double delta = s.rho / critical_density, tau = critical_temperature / s.T;
  return {s.cv + gas_constant * (1.0 + delta * r.d - delta * tau * r.dt),
          gas_constant * s.T * (r.d + delta * r.dd + tau * r.dt)};
}
std::pair<double, double> entropy_partials(const StateWithParts& point) {
  const State& s = point.state;
  const Derivatives& r = point.residual;
  const double delta = s.rho / critical_density, tau = critical_temperature / s.T;
  return {s.cv / s.T, -gas_constant * (1.0 / delta + r.d - tau * r.dt)};
}
std::pair<double, double> energy_partials(const StateWithParts& point) {
  const State& s = point.state;
  const double tau = critical_temperature / s.T;
  return {s.cv, gas_constant * s.T * tau * point.residual.dt};
}

constexpr Target enthalpy_target = {[](const State& s) { return s.h; },
                                    estimated_saturated_enthalpy,
                                    saturated_enthalpy_bound,
                                    PressureTarget::enthalpy,
                                    enthalpy_partials,
                                    [](const State& s) { return s.cp; },
                                    Quantity::enthalpy,
                                    "enthalpy",
                                    "kJ/kg"};
constexpr Target entropy_target = {[](const State& s) { return s.s; },
                                   estimated_saturated_entropy,
                                   saturated_entropy_bound,
                                   PressureTarget::entropy,
                                   entropy_partials,
                                   [](const State& s) { return s.cp / s.T; },
                                   Quantity::entropy,
                                   "entropy",
                                   "kJ/(kg K)"};
// du/dT along an isobar is cp - p (dv/dT)_p; cv, near it, steers the bracketed search.
constexpr Target energy_target = {[](const State& s) { return s.u; },
                                  estimated_saturated_internal_energy,
                                  saturated_enthalpy_bound,
                                  PressureTarget::internal_energy,
                                  energy_partials,
                                  [](const State& s) { return s.cv; },
                                  Quantity::internal_energy,
                                  "internal energy",
                                  "kJ/kg"};

}  // namespace

StableState stable_state_ph(double p, double h) {
  return state_at_pressure(p, h, enthalpy_target);
}

StableState stable_state_ps(double p, double s) {
  return state_at_pressure(p, s, entropy_target);
}

StableState stable_state_pu(double p, double u) {
  return state_at_pressure(p, u, energy_target);
}

}  // namespace formulation2017
