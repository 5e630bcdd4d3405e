// The solid phases around the fluid region of heavy water: the sublimation curve of ice Ih and
// the melting curves of ices Ih, III, V and VI (IAPWS R16-17(2018) for the sublimation curve;
// the IAPWS melting-curve equations for heavy water). They bound the formulation's range below
// the triple point, and from above up to 315 K.
#pragma once

#include "iapws/error.h"

namespace formulation2017 {

// Lowest temperature of the sublimation equation, K: the lowest vapour temperature evaluated.
inline constexpr double min_vapour_temperature = 210.0;
// Lowest temperature of the liquid, K: the triple point of ice Ih, ice III and liquid.
inline constexpr double min_liquid_temperature = 254.415;
// Highest temperature of the melting curve of ice VI, K; above it there is no ice in range.
inline constexpr double max_ice_temperature = 315.0;

// "Ih", "III", "V", "VI".
const char* ice_name(Ice ice);

// Sublimation pressure of ice Ih, kPa, at 210 K <= T <= 276.969 K.
double sublimation_pressure(double T);

// Melting pressure, kPa, at T (K) on the curve of ice Ih (254.415 K <= T <= 276.969 K), and on
// the upper melting curve: ice III to 258.661 K, ice V to 275.748 K, ice VI to 315 K.
double melting_pressure_ih(double T);
struct Melting {
  Ice ice;
  double p;  // kPa
};
Melting upper_melting(double T);

// Which fluid phase is stable at p (kPa) and T (K), 210 K <= T < 276.969 K: vapour up to the
// sublimation pressure, liquid between the melting curves. Elsewhere ErrorKind::solid naming
// the ice and its sublimation or melting pressure at T.
bool cold_fluid_is_liquid(double p, double T);

// ErrorKind::solid if p (kPa) at T (K) lies above the melting curve of ice VI (T <= 315 K).
void require_below_ice_vi(double p, double T);

// The lowest temperature, K, of the fluid at pressure p (kPa), and the ice below it: on the
// sublimation curve below the triple-point pressure (from its value at 210 K), else on the
// melting curve of ice Ih, III, V or VI. Error out_of_range below the sublimation pressure at
// 210 K or above 1200 MPa.
struct LowestFluid {
  double T;  // K
  Ice ice;
};
LowestFluid lowest_fluid_temperature(double p);

// Whether stable_state_pt takes p (kPa) and T (K): both within the range and p on the fluid side
// of the melting and sublimation curves. Throws nothing.
bool fluid_accepts(double p, double T);

// The lowest temperature, K, at which stable_state_pt takes p (kPa), to the double: T is taken
// and the double below it is not. At pressures below the sublimation pressure at 210 K no ice
// bounds the vapour and T is 210 K, the range's end (`on_ice` false). Error out_of_range outside
// the pressure range.
struct LowestState {
  double T;  // K
  bool on_ice;
};
LowestState lowest_state_temperature(double p);

}  // namespace formulation2017
