// First partial derivatives of a state of the IAPWS-2017 formulation in closed form, from its
// slopes in temperature and density (State::dp_dT, dp_drho, du_drho, dh_drho, cv): for a, b, c
// among p, T, rho, v, u, h, s, the Jacobian ratio over (T, rho)
//   (da/db)_c = (a_T c_rho - a_rho c_T) / (b_T c_rho - b_rho c_T),
// x_T and x_rho being the derivatives of x in T at constant rho and in rho at constant T; the
// named coefficients of a state; and the slopes along the saturation curve, by
// Clausius-Clapeyron from the states of the two phases. Units those of formulation.h (kPa, K,
// kg/m3, m3/kg, kJ/kg, kJ/(kg K)). Nothing is remembered.
#pragma once

#include "iapws/formulation.h"

namespace formulation2017 {

// The quantities a derivative is of, with respect to, and holds constant.
enum class Variable { p, T, rho, v, u, h, s };

// "p", "T", "rho", "v", "u", "h", "s".
const char* variable_name(Variable variable);

// True unless b and c are the same quantity or rho and v, which fix each other: the pairs that
// can be held and varied.
bool independent(Variable b, Variable c);

// (d of / d with_respect_to) at constant holding, with_respect_to and holding independent (the
// caller checks), in the units of the two quantities (for example (dh/dp)_T in (kJ/kg)/kPa).
// NaN for a mixture of two phases, whose slopes are NaN.
double partial_derivative(const State& s, Variable of, Variable with_respect_to, Variable holding);

// The named coefficients of a state: isothermal compressibility kappa_T = (1/rho)(drho/dp)_T,
// 1/MPa; isobaric expansivity alpha_p = -(1/rho)(drho/dT)_p, 1/K; Joule-Thomson coefficient
// mu_JT = (dT/dp)_h, K/MPa; isentropic exponent (rho/p)(dp/drho)_s; internal pressure (du/dv)_T,
// MPa. NaN for a mixture of two phases.
struct Coefficients {
  double kappa_T, alpha_p, mu_JT, isentropic_exponent, internal_pressure;
};
Coefficients coefficients(const State& s);

// The slopes of a state of temperature, density, pressure and cv s.T, s.rho, s.p, s.cv whose
// named coefficients are c (the inverse of coefficients()), written into s.
void set_slopes(State& s, const Coefficients& c);

// The slopes along the saturation curve: dp/dT (kPa/K) = (h'' - h') / (T (v'' - v')), the
// saturated densities' drho'/dT and drho''/dT (kg/(m3 K)) and enthalpies' dh'/dp and dh''/dp
// ((kJ/kg)/kPa), each phase's change along the curve (d/dT)_p + (d/dp)_T dp/dT.
struct SaturationSlopes {
  double dp_dT, drho_liquid_dT, drho_vapour_dT, dh_liquid_dp, dh_vapour_dp;
};
SaturationSlopes saturation_slopes(const Saturation& saturation);

}  // namespace formulation2017
