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

// The temperature, K, at which the expansion of the saturation pressure equals p (kPa), for p
// within the expansions' range (the caller checks): from an expansion of the inverse on each
// interval, in the logarithm of the pressure, interpolated once, on first use, at the
// expansion's own roots, to within a few units in the last place of the root.
double saturation_curve_temperature(double p);

}  // namespace formulation2017
