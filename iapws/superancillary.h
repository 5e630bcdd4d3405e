// Superancillary functions of the IAPWS-2017 formulation: the saturation pressure and the
// saturated densities as Chebyshev expansions in temperature (superancillary_table.h), fitted to
// the formulation's own phase equilibrium to about 1e-13 relative by iapws/fit/
// fit_superancillary.py. Below the triple point they continue the liquid-vapour equilibrium into
// its metastable part, which gives the density searches of cold liquid and vapour their brackets.
#pragma once

namespace formulation2017 {

// Temperatures, K, at the ends of the expansions' range.
double superancillary_min_temperature();
double superancillary_max_temperature();

// The saturation pressure, kPa, and the reduced densities rho / critical_density of the
// coexisting liquid and vapour.
struct SaturationCurve {
  double p, delta_liquid, delta_vapour;
};

// The curve at T (K) within the expansions' range (the caller checks). Remembers nothing.
SaturationCurve saturation_curve(double T);

// The saturation pressure, kPa, alone at T (K), as saturation_curve(T).p.
double saturation_curve_pressure(double T);

// The temperature, K, at which the expansion of the saturation pressure equals p (kPa), for
// p between its values at T_low and T_high (K), both within the expansions' range (the caller
// checks).
double saturation_curve_temperature(double p, double T_low, double T_high);

}  // namespace formulation2017
