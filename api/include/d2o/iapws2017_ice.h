// The solid phases that bound the fluid of d2o/iapws2017.h from below: the sublimation curve of
// ice Ih (IAPWS R16-17(2018)) and the melting curves of ices Ih, III, V and VI (the IAPWS
// melting-curve equations for heavy water), the curves of a p-T diagram. T in K, p in kPa.
//
// A temperature outside a curve's range, or not finite, throws d2o::Error of kind
// temperature_out_of_range (invalid_argument when not finite) whose refusal() is the temperature
// and the limit it passed, for example "iapws2017: ice Ih melting temperature 250 K outside
// 254.415 to 276.969 K". The functions remember nothing and may be called from any thread.
#pragma once

#include "d2o/d2o.h"

// Every declaration below is part of the shared library's interface: exported from it.
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
namespace d2o::iapws2017 {

enum class Ice { Ih, III, V, VI };

// "Ih", "III", "V", "VI".
const char* ice_name(Ice ice);

// The ends of the curves, K: the sublimation curve from 210 K to the triple point 276.969 K, the
// melting curve of ice Ih from the triple point of ice Ih, ice III and liquid (254.415 K) to
// 276.969 K, and the upper melting curve from 254.415 K to 315 K: ice III to 258.661 K, ice V to
// 275.748 K, ice VI above.
inline constexpr double sublimation_min_temperature = 210.0;
inline constexpr double sublimation_max_temperature = 276.969;  // also of the ice Ih melting curve
inline constexpr double melting_min_temperature = 254.415;
inline constexpr double ice_iii_v_temperature = 258.661;
inline constexpr double ice_v_vi_temperature = 275.748;
inline constexpr double melting_max_temperature = 315.0;

// Sublimation pressure of ice Ih at T, kPa.
double sublimation_pressure(double T);

// Melting pressure of ice Ih at T, kPa.
double melting_pressure_ih(double T);

// The upper melting curve at T: the ice in equilibrium with the liquid there (III, V or VI) and
// its melting pressure, kPa.
struct Melting {
  Ice ice;
  double p;
};
Melting upper_melting(double T);

}  // namespace d2o::iapws2017
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif
