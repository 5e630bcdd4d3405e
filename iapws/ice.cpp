// Melting and sublimation curves of heavy water. T in K, p in kPa; theta = T / Tref.
#include "iapws/ice.h"

#include <cmath>
#include <limits>
#include <string>

#include "binary64/binary64.h"
#include "iapws/constants.h"
#include "iapws/error.h"
#include "iapws/range.h"
#include "iapws/root_finding.h"

namespace formulation2017 {
namespace {

// Sublimation of ice Ih: p = pt exp(a1 (1 - theta^t1) + a2 (1 - theta^t2)), Tref = Tt.
constexpr double sublimation_a1 = -13.14226, sublimation_t1 = -1.73;
constexpr double sublimation_a2 = 32.12969, sublimation_t2 = -1.42;

// Melting of ice Ih: p = pt (1 + a1 (1 - theta^t1) + a2 (1 - theta^t2)), Tref = Tt.
constexpr double ih_a1 = -30153.0, ih_t1 = 5.5;
constexpr double ih_a2 = 692503.0, ih_t2 = 8.2;

// Melting of ices III, V and VI: p = pref (1 - a (1 - theta^t)), the highest temperature of
// each curve, and its reference point.
struct UpperCurve {
  Ice ice;
  double high, Tref, pref, a, t;  // K, K, kPa, -, -
};
constexpr UpperCurve upper_curves[] = {
    {Ice::iii, 258.661, 254.415, 222410.0, 0.802871, 33.0},
    {Ice::v, 275.748, 258.661, 352190.0, 1.280388, 7.6},
    {Ice::vi, max_ice_temperature, 275.748, 634530.0, 1.276026, 4.0},
};

double upper_curve_pressure(const UpperCurve& c, double T) {
  return c.pref * (1.0 - c.a * (1.0 - binary64::pow(T / c.Tref, c.t)));
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The refusal of a solid state: "p = 1000000 kPa, T = 280 K is solid (ice VI): its melting
// pressure at 280 K is 685637.4963 kPa", with `bounds` after the colon, which names the
// sublimation and melting pressures given (NaN: not named); the pressure refused, beyond the
// curve pressure limit.
[[noreturn]] void refuse_solid(double p, double T, Ice ice, const std::string& bounds, double limit,
                               double p_sublimation, double p_melting) {
  throw Error("p = " + message_number(p) + " kPa, T = " + message_number(T) + " K is solid (ice " +
                  ice_name(ice) + "): " + bounds,
              SolidState{ice, bounds, T, p_sublimation, p_melting}, {Quantity::pressure, p, limit});
}

std::string curve_pressure(const char* curve, double T, double p) {
  return std::string("its ") + curve + " pressure at " + message_number(T) + " K is " +
         message_number(p) + " kPa";
}

// The temperature in [low, high] at which curve(T) = p, for a curve monotonic there.
template <class Curve>
double curve_temperature(Curve curve, double p, double low, double high) {
  const double f_low = curve(low) - p, f_high = curve(high) - p;
  if (f_low == 0.0) return low;
  if (f_high == 0.0) return high;
  if ((f_low < 0.0) == (f_high < 0.0)) return std::abs(f_low) < std::abs(f_high) ? low : high;
  return illinois_in_bracket([&](double T) { return curve(T) - p; }, low, f_low, high, f_high,
                             [](double T) { return 1e-14 * T; }, "a melting temperature");
}

}  // namespace

const char* ice_name(Ice ice) {
  switch (ice) {
    case Ice::ih:
      return "Ih";
    case Ice::iii:
      return "III";
    case Ice::v:
      return "V";
    case Ice::vi:
      return "VI";
  }
  return "";
}

double sublimation_pressure(double T) {
  const double theta = T / triple_point_temperature;
  return triple_point_pressure *
         binary64::exp(sublimation_a1 * (1.0 - binary64::pow(theta, sublimation_t1)) +
                       sublimation_a2 * (1.0 - binary64::pow(theta, sublimation_t2)));
}

double melting_pressure_ih(double T) {
  const double theta = T / triple_point_temperature;
  return triple_point_pressure * (1.0 + ih_a1 * (1.0 - binary64::pow(theta, ih_t1)) +
                                  ih_a2 * (1.0 - binary64::pow(theta, ih_t2)));
}

Melting upper_melting(double T) {
  for (const UpperCurve& c : upper_curves)
    if (T <= c.high || c.ice == Ice::vi) return {c.ice, upper_curve_pressure(c, T)};
  return {};
}

bool cold_fluid_is_liquid(double p, double T) {
  const double p_sublimation = sublimation_pressure(T);
  if (p <= p_sublimation) return false;
  if (T < min_liquid_temperature)
    refuse_solid(p, T, Ice::ih, curve_pressure("sublimation", T, p_sublimation), p_sublimation,
                 p_sublimation, kNone);
  const double p_ih = melting_pressure_ih(T);
  if (p < p_ih)
    refuse_solid(p, T, Ice::ih,
                 curve_pressure("sublimation", T, p_sublimation) + " and its melting pressure " +
                     message_number(p_ih) + " kPa",
                 p_sublimation, p_sublimation, p_ih);
  const Melting upper = upper_melting(T);
  if (p > upper.p)
    refuse_solid(p, T, upper.ice, curve_pressure("melting", T, upper.p), upper.p, kNone, upper.p);
  return true;
}

void require_below_ice_vi(double p, double T) {
  if (T > max_ice_temperature) return;
  const Melting upper = upper_melting(T);
  if (p > upper.p)
    refuse_solid(p, T, upper.ice, curve_pressure("melting", T, upper.p), upper.p, kNone, upper.p);
}

LowestFluid lowest_fluid_temperature(double p) {
  const double lowest = sublimation_pressure(min_vapour_temperature);
  require_within(p, lowest, max_pressure, Quantity::pressure, "pressure", "kPa");
  if (p < triple_point_pressure)
    return {curve_temperature(sublimation_pressure, p, min_vapour_temperature,
                              triple_point_temperature),
            Ice::ih};
  if (p <= melting_pressure_ih(min_liquid_temperature))
    return {
        curve_temperature(melting_pressure_ih, p, min_liquid_temperature, triple_point_temperature),
        Ice::ih};
  double low = min_liquid_temperature;
  for (const UpperCurve& c : upper_curves) {
    const auto curve = [&c](double T) { return upper_curve_pressure(c, T); };
    if (p <= curve(c.high) || c.ice == Ice::vi)
      return {curve_temperature(curve, p, low, c.high), c.ice};
    low = c.high;
  }
  return {};
}

bool fluid_accepts(double p, double T) {
  if (!(T >= min_vapour_temperature && T <= max_temperature)) return false;
  if (!(p >= min_pressure && p <= max_pressure)) return false;
  if (T < triple_point_temperature) {
    if (p <= sublimation_pressure(T)) return true;
    if (T < min_liquid_temperature || p < melting_pressure_ih(T)) return false;
  } else if (T > max_ice_temperature) {
    return true;
  }
  return p <= upper_melting(T).p;
}

LowestState lowest_state_temperature(double p) {
  require_pressure(p);
  if (p < sublimation_pressure(min_vapour_temperature)) return {min_vapour_temperature, false};
  // The curve's root is within about 1e-14 relative of the boundary; bisection on the doubles
  // between a temperature refused and one taken finds it exactly.
  const double curve = lowest_fluid_temperature(p).T;
  double low = curve * (1.0 - 1e-12), high = curve * (1.0 + 1e-12);
  if (low < min_vapour_temperature || fluid_accepts(p, low)) low = min_vapour_temperature;
  if (fluid_accepts(p, low)) return {low, true};
  if (!fluid_accepts(p, high)) high = max_temperature;
  for (;;) {
    const double middle = 0.5 * (low + high);
    if (middle <= low || middle >= high) return {high, true};
    (fluid_accepts(p, middle) ? high : low) = middle;
  }
}

}  // namespace formulation2017
