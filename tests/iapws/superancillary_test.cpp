// The superancillary expansions against the formulation's phase-equilibrium conditions solved
// in double precision: at the expansions' saturation pressure the liquid and vapour roots of the
// equation are the expanded densities, and the two phases' Gibbs energies are equal.
#include "iapws/superancillary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "iapws/isotherm.h"

namespace formulation2017 {
namespace {

// Temperatures from the triple point to 0.1 mK below the critical point, closer together near
// the critical point, where the curve bends fastest.
std::vector<double> check_temperatures() {
  std::vector<double> temperatures;
  for (double T = min_temperature; T < 640.0; T += 1.37) temperatures.push_back(T);
  for (double gap = 4.0; gap > 1e-4; gap *= 0.7) temperatures.push_back(critical_temperature - gap);
  temperatures.push_back(max_saturation_temperature);
  return temperatures;
}

TEST(Superancillary, SolvesThePhaseEquilibriumToDoublePrecision) {
  for (const double T : check_temperatures()) {
    SCOPED_TRACE("T = " + std::to_string(T) + " K");
    const SaturationCurve curve = saturation_curve(T);
    const Isotherm isotherm(T);
    // The roots of p(delta) = psat on both branches. Near the critical point the isotherm is
    // flat and a root carries the pressure's rounding divided by its small slope: there the
    // Gibbs energies decide.
    if (T < 640.0) {
      EXPECT_NEAR(isotherm.density(curve.p, DensityRoot::liquid) / curve.delta_liquid, 1.0, 1e-12);
      EXPECT_NEAR(isotherm.density(curve.p, DensityRoot::vapour) / curve.delta_vapour, 1.0, 1e-12);
    }
    // Equal Gibbs energy g / (R T) (reduced_gibbs less a part in T alone), to the rounding of
    // terms of order ten.
    const Isotherm::Gibbs liquid = isotherm.gibbs(curve.delta_liquid);
    const Isotherm::Gibbs vapour = isotherm.gibbs(curve.delta_vapour);
    EXPECT_NEAR(liquid.reduced_gibbs, vapour.reduced_gibbs, 1e-12 * std::abs(vapour.reduced_gibbs));
    // Equal pressure: the vapour's Z = p / (rho R T) is insensitive to its density's rounding.
    const double p_vapour = vapour.z * curve.delta_vapour * critical_density * gas_constant * T;
    EXPECT_NEAR(p_vapour / curve.p, 1.0, 1e-12);
  }
}

// The inverse's temperature is the expansion's own root to a few units in the last place: the
// expansion's rounding, up to some 60 ulp of p at the low end of its widest intervals, moves its
// root by as much.
TEST(Superancillary, PressureInvertsToItsTemperature) {
  std::vector<double> temperatures = check_temperatures();
  for (double T = min_temperature; T < max_saturation_temperature; T += 0.0731)
    temperatures.push_back(T);
  for (const double T : temperatures) {
    const double p = saturation_curve_pressure(T);
    EXPECT_NEAR(saturation_curve_temperature(p), T,
                8.0 * std::numeric_limits<double>::epsilon() * T)
        << "T = " << T << " K";
  }
}

}  // namespace
}  // namespace formulation2017
