// Density roots of the IAPWS-2017 formulation started from the superancillary saturation curve:
// a bracketed Newton iteration of a few steps, without sampling the isotherm. Each root is
// vouched for before it is returned (a pressure residual at the rounding of the equation, and a
// rising isotherm there); when it cannot be, the caller falls back to the sampled isotherm
// (isotherm.h), so no root is ever wrong.
#pragma once

#include <optional>

#include "iapws/reduced_helmholtz.h"
#include "iapws/superancillary.h"

namespace formulation2017 {

// Reduced density of the liquid root at pressure p (kPa) on the isotherm of T (K) whose
// residual part is given, searched above the saturated liquid's reduced density of the curve at
// T (p above its saturation pressure). Remembers nothing but a table of the saturated liquid's
// stability made on first use.
std::optional<double> liquid_density(const ResidualIsotherm& residual, double T, double p,
                                     const SaturationCurve& curve);

// Reduced density of the vapour root at p (kPa) below delta_vapour, the saturated vapour's
// reduced density or another bound below the vapour spinodal (p below the saturation pressure).
std::optional<double> vapour_density(const ResidualIsotherm& residual, double T, double p,
                                     double delta_vapour);

// Reduced density of the one root at p (kPa) at or above the critical temperature. Remembers
// nothing but a table of the critical isochore's pressure made on first use.
std::optional<double> supercritical_density(const ResidualIsotherm& residual, double T, double p);

// The pressure, kPa, of the critical isochore (rho = critical_density) at T (K) from the critical
// temperature to max_temperature, from that table (cubic in T through the pressures and slopes of
// two temperatures), and the relative error it is known to keep (tested against the equation).
double critical_isochore_pressure(double T);
inline constexpr double critical_isochore_error = 1e-6;

}  // namespace formulation2017
