// States given by other pairs than pressure and temperature: (T, rho), (p, h), (p, s), (p, x)
// and (T, x), two-phase inside the saturation curve and single-phase outside it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "iapws/formulation.h"
#include "iapws/ice.h"
#include "iapws/properties.h"
#include "iapws/range.h"
#include "iapws/root_finding.h"
#include "iapws/stable_state.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// The mixture of vapour mass fraction x of two coexisting phases: mass-weighted v, u, h, s;
// cv, cp and w only at x = 0 and x = 1, where the mixture is the one saturated phase.
StableState mixture(const Saturation& saturation, double x) {
  const State& f = saturation.liquid;
  const State& g = saturation.vapour;
  auto mean = [x](double liquid, double vapour) { return liquid + x * (vapour - liquid); };
  State s = x == 0.0 ? f : x == 1.0 ? g : State{};
  if (x != 0.0 && x != 1.0)
    s.cv = s.cp = s.w = s.dp_dT = s.dp_drho = s.du_drho = s.dh_drho = not_a_number;
  s.T = saturation.T;
  s.p = saturation.p;
  s.rho = 1.0 / mean(f.v(), g.v());
  s.u = mean(f.u, g.u);
  s.h = mean(f.h, g.h);
  s.s = mean(f.s, g.s);
  return {s, Phase::two_phase, x};
}

void require_quality(double x) {
  require_within(x, 0.0, 1.0, Quantity::vapour_fraction, "vapour mass fraction", "(mass fraction)");
}

// Saturation pressures, kPa, at the ends of the saturation range.
double lowest_saturation_pressure() {
  return saturation_curve_pressure(min_temperature);
}
double highest_saturation_pressure() {
  return saturation_curve_pressure(max_saturation_temperature);
}

// What a search at constant pressure looks for: a property of the state (h or s, rising with T
// at constant p), its derivative in T at constant p, and their names for an error message.
struct Target {
  double (*property)(const State&);
  double (*slope)(const State&);
  Quantity quantity;
  const char* name;
  const char* unit;
};

[[noreturn]] void refuse_target(ErrorKind kind, double p, double value, const Target& target,
                                const char* bound, double limit, double T) {
  throw Error(kind,
              std::string(target.name) + " " + message_number(value) + " " + target.unit +
                  " at p = " + message_number(p) + " kPa " + bound + " the fluid's " +
                  message_number(limit) + " " + target.unit + " at " + message_number(T) + " K",
              {target.quantity, value, limit});
}

double temperature_tolerance(double T) {
  return 4.0 * std::numeric_limits<double>::epsilon() * T;
}

// The single-phase state at pressure p (kPa) and a temperature between low and high (K) at
// which the target property equals value, by Newton steps in T from start. When the low end is
// a range limit (the melting or sublimation curve) it is evaluated first and a value below it is
// refused; a value beyond 825 K is refused after the search; an end on the saturation curve is
// known to lie below or above the value.
StableState single_phase_at(double p, double value, const Target& target, double low, double high,
                            bool low_is_limit, double start) {
  if (low_is_limit) {
    low *= 1.0 + 1e-12;  // just inside the fluid
    const StableState bottom = stable_state_pt(p, low);
    if (value < target.property(bottom.state))
      refuse_target(ErrorKind::solid, p, value, target, "below", target.property(bottom.state),
                    low);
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
  // A value above the fluid's at 825 K drives the search to that end without a root there.
  const double reached = target.property(state.state);
  if (!(std::abs(reached - value) <= 1e-9 * std::max(1.0, std::abs(value))))
    refuse_target(ErrorKind::out_of_range, p, value, target, "above",
                  target.property(stable_state_pt(p, high).state), high);
  return state;
}

// The state at p (kPa) where the target property equals value: two-phase between the saturated
// values, else on the liquid or vapour side of the saturation temperature, or across the whole
// range away from the saturation curve.
StableState state_at_pressure(double p, double value, const Target& target) {
  require_pressure(p);
  if (p >= lowest_saturation_pressure() && p <= highest_saturation_pressure()) {
    const Saturation saturation = saturation_at_p(p);
    const State& f = saturation.liquid;
    const State& g = saturation.vapour;
    const double liquid = target.property(f), vapour = target.property(g);
    if (value >= liquid && value <= vapour)
      return mixture(saturation, (value - liquid) / (vapour - liquid));
    // Start one tangent step from the saturated phase.
    if (value < liquid)
      return single_phase_at(p, value, target, lowest_fluid_temperature(p).T, saturation.T, true,
                             saturation.T + (value - liquid) / target.slope(f));
    return single_phase_at(p, value, target, saturation.T, max_temperature, false,
                           saturation.T + (value - vapour) / target.slope(g));
  }
  const double low = lowest_fluid_temperature(p).T;
  return single_phase_at(p, value, target, low, max_temperature, true,
                         0.5 * (low + max_temperature));
}

constexpr Target enthalpy_target = {[](const State& s) { return s.h; },
                                    [](const State& s) { return s.cp; }, Quantity::enthalpy,
                                    "enthalpy", "kJ/kg"};
constexpr Target entropy_target = {[](const State& s) { return s.s; },
                                   [](const State& s) { return s.cp / s.T; }, Quantity::entropy,
                                   "entropy", "kJ/(kg K)"};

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
  const State state = properties(residual, T, delta);
  if (!pressure_within_range(state.p))
    throw Error(ErrorKind::out_of_range,
                "T = " + message_number(T) + " K, rho = " + message_number(rho) +
                    " kg/m3: pressure " + message_number(state.p) + " kPa outside " +
                    message_number(min_pressure) + " to " + message_number(max_pressure) + " kPa",
                {Quantity::pressure, state.p, passed_limit(state.p, min_pressure, max_pressure)});
  const bool liquid = delta > 1.0;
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

StableState stable_state_ph(double p, double h) {
  return state_at_pressure(p, h, enthalpy_target);
}

StableState stable_state_ps(double p, double s) {
  return state_at_pressure(p, s, entropy_target);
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
