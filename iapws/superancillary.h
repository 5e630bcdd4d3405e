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

// The reduced density of the saturated liquid (or vapour) alone at T (K), as
// saturation_curve(T).delta_liquid (or .delta_vapour). Across the range the vapour's lies below 1
// and the liquid's above it (tested).
double saturation_curve_density(double T, bool liquid);

// Whether reduced density delta lies strictly between the saturated densities at T (K) within
// the expansions' range (the caller checks): delta < saturation_curve_density(T, true) for delta
// at or above 1, delta > saturation_curve_density(T, false) below it, mostly decided from a table
// of the curve's densities at nodes made on first use, without the expansion.
bool inside_saturation_curve(double T, double delta);

// The specific enthalpy and internal energy, kJ/kg, or the specific entropy, kJ/(kg K), of the
// saturated liquid and vapour at T (K) within the expansions' range (the caller checks), from
// expansions of their own (saturated_caloric_table.h), fitted to the phase equilibrium to about
// 1e-14 of their magnitude (at most 2.2e-11 kJ/kg and 4.4e-14 kJ/(kg K) at the check points).
// They agree with the formulation evaluated in double precision at saturation_curve(T) to within
// saturated_enthalpy_bound and saturated_entropy_bound. Remember nothing.
struct SaturatedValues {
  double liquid, vapour;
};
SaturatedValues saturated_enthalpy(double T);
SaturatedValues saturated_entropy(double T);
SaturatedValues saturated_internal_energy(double T);

// The reduced saturated densities and the saturated internal energies (kJ/kg) at T (K) within
// the expansions' range (the caller checks), each with its derivative in T (per K): the
// expansions' numbers to a few roundings, their derivatives the derivatives of the expansions.
// For Newton steps along an isochore through the two-phase region. Remembers nothing.
struct ValueAndSlope {
  double value, slope;
};
struct SaturatedDensitiesAndEnergies {
  ValueAndSlope delta_liquid, delta_vapour, u_liquid, u_vapour;
};
SaturatedDensitiesAndEnergies saturated_densities_and_energies(double T);

// Bounds, kJ/kg and kJ/(kg K), on the difference between those expansions and the formulation's
// double-precision values at the saturation states of saturation_curve(T): the expansions'
// deviation and the double-precision evaluation's rounding at the expanded densities, with a wide
// margin (the tests check that the difference stays below a hundredth of them).
inline constexpr double saturated_enthalpy_bound = 1e-6;  // also for the internal energy
inline constexpr double saturated_entropy_bound = 1e-9;

// The same values from the expansions' first eight terms alone, and a bound on what the other
// terms add anywhere on T's interval (at most 2.7e-5 kJ/kg, 4.2e-8 kJ/(kg K)): for deciding the
// phase away from the curve at half the cost. Remember nothing.
struct SaturatedEstimate {
  double liquid, vapour, bound;
};
SaturatedEstimate estimated_saturated_enthalpy(double T);
SaturatedEstimate estimated_saturated_entropy(double T);
SaturatedEstimate estimated_saturated_internal_energy(double T);

// The temperature, K, at which the expansion of the saturation pressure equals p (kPa), for p
// within the expansions' range (the caller checks): from an expansion of the inverse on each
// interval, in the logarithm of the pressure, interpolated once, on first use, at the
// expansion's own roots, to within a few units in the last place of the root.
double saturation_curve_temperature(double p);

// The same with ln p (binary64::log(p)) given, for callers that need it too.
double saturation_curve_temperature(double p, double log_p);

}  // namespace formulation2017
