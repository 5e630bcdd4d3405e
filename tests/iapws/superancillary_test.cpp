// The superancillary expansions against the formulation's phase-equilibrium conditions solved
// in double precision: at the expansions' saturation pressure the liquid and vapour roots of the
// equation are the expanded densities, and the two phases' Gibbs energies are equal. The
// expansions of the saturated h, s and u against the equilibrium solved in 50 digits and against
// the formulation evaluated at the expanded saturation states.
#include "iapws/superancillary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "iapws/isotherm.h"
#include "tests/iapws/reference_csv.h"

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
// Each saturated density alone is the curve's, and the vapour's lies below the critical density
// and the liquid's above it at every temperature of the range (whether a density lies inside the
// curve is read from the one on its side).
TEST(Superancillary, EachDensityAloneIsTheCurvesOnItsSideOfOne) {
  const double low = superancillary_min_temperature(), high = superancillary_max_temperature();
  for (int k = 0; k <= 20000; ++k) {
    const double T = k == 20000 ? high : low + (high - low) * k / 20000.0;
    const SaturationCurve curve = saturation_curve(T);
    EXPECT_EQ(saturation_curve_density(T, true), curve.delta_liquid) << T;
    EXPECT_EQ(saturation_curve_density(T, false), curve.delta_vapour) << T;
    EXPECT_GT(curve.delta_liquid, 1.0) << T;
    EXPECT_LT(curve.delta_vapour, 1.0) << T;
  }
}

// Whether a density lies inside the curve is the expansion's own answer, for densities at the
// saturated ones, a rounding either side and clear of them, at temperatures over the range (the
// table's nodes among them, and the liquid below its density maximum); and the saturated vapour's
// density rises with T, the liquid's falls from 300 K up, on a grid finer than the table's.
TEST(Superancillary, InsideTheCurveIsTheExpansionsAnswer) {
  const double low = superancillary_min_temperature(), high = superancillary_max_temperature();
  double last_liquid = 0.0, last_vapour = 0.0;
  for (int k = 0; k <= 40000; ++k) {
    const double T = k == 40000 ? high : low + (high - low) * k / 40000.0;
    const double liquid = saturation_curve_density(T, true);
    const double vapour = saturation_curve_density(T, false);
    if (k > 0) {
      EXPECT_GT(vapour, last_vapour) << T;
      if (T > 300.0 + (high - low) / 40000.0) EXPECT_LT(liquid, last_liquid) << T;
    }
    last_liquid = liquid, last_vapour = vapour;
    for (const double at : {liquid, vapour}) {
      for (const double delta : {at, std::nextafter(at, 0.0), std::nextafter(at, 4.0),
                                 at * (1.0 - 1e-12), at * (1.0 + 1e-12), at * (1.0 - 1e-9),
                                 at * (1.0 + 1e-9), at * 0.999, at * 1.001, at * 0.5, at * 2.0}) {
        const bool expected = delta >= 1.0 ? delta < liquid : delta > vapour;
        EXPECT_EQ(inside_saturation_curve(T, delta), expected) << T << " K, delta " << delta;
      }
    }
  }
}

// The densities and energies with their slopes are the expansions' values to a few roundings,
// and the slopes their central differences (over 1e-4 K, whose error here is below 1e-6 of the
// slope) up to 643 K, short of the critical point's steep stretch.
TEST(Superancillary, DensitiesAndEnergiesWithSlopesAreTheExpansionsAndTheirDerivatives) {
  constexpr double h = 1e-4;
  for (double T = superancillary_min_temperature() + h; T < 643.0; T += 0.3719) {
    const SaturatedDensitiesAndEnergies both = saturated_densities_and_energies(T);
    const SaturationCurve curve = saturation_curve(T);
    const SaturatedValues u = saturated_internal_energy(T);
    const SaturationCurve curve_below = saturation_curve(T - h),
                          curve_above = saturation_curve(T + h);
    const SaturatedValues u_below = saturated_internal_energy(T - h),
                          u_above = saturated_internal_energy(T + h);
    const struct {
      const char* name;
      ValueAndSlope found;
      double value, below, above;
    } cases[] = {
        {"delta_liquid", both.delta_liquid, curve.delta_liquid, curve_below.delta_liquid,
         curve_above.delta_liquid},
        {"delta_vapour", both.delta_vapour, curve.delta_vapour, curve_below.delta_vapour,
         curve_above.delta_vapour},
        {"u_liquid", both.u_liquid, u.liquid, u_below.liquid, u_above.liquid},
        {"u_vapour", both.u_vapour, u.vapour, u_below.vapour, u_above.vapour},
    };
    for (const auto& c : cases) {
      EXPECT_NEAR(c.found.value, c.value, 1e-14 * std::abs(c.value)) << c.name << " at " << T;
      const double difference = (c.above - c.below) / (2.0 * h);
      EXPECT_NEAR(c.found.slope, difference, 1e-6 * std::abs(difference) + 1e-9)
          << c.name << " at " << T;
    }
  }
}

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

// Each saturated-phase expansion, its 50-digit check values' columns and their tolerance (kJ/kg or
// kJ/(kg K)): the fit's deviation at the check points and a few roundings of the series.
struct CaloricExpansion {
  SaturatedValues (*values)(double T);
  const char *liquid_column, *vapour_column;
  double tolerance;
  double bound;
  double State::*member;
};
const CaloricExpansion caloric_expansions[] = {
    {saturated_enthalpy, "hf_kJkg", "hg_kJkg", 3e-11, saturated_enthalpy_bound, &State::h},
    {saturated_entropy, "sf_kJkgK", "sg_kJkgK", 6e-14, saturated_entropy_bound, &State::s},
    {saturated_internal_energy, "uf_kJkg", "ug_kJkg", 3e-11, saturated_enthalpy_bound, &State::u},
};

TEST(SaturatedCaloric, MatchesThePhaseEquilibriumInFiftyDigits) {
  const auto csv = iapws2017_test::load_reference_csv("iapws2017-d2o-saturated-caloric.csv");
  ASSERT_TRUE(csv) << "check values not found";
  ASSERT_GE(csv->rows.size(), 10u);
  for (std::size_t row = 0; row < csv->rows.size(); ++row) {
    const double T = csv->number(row, "T_K");
    SCOPED_TRACE("T = " + csv->text(row, "T_K") + " K");
    for (const CaloricExpansion& expansion : caloric_expansions) {
      const SaturatedValues values = expansion.values(T);
      EXPECT_NEAR(values.liquid, csv->number(row, expansion.liquid_column), expansion.tolerance)
          << expansion.liquid_column;
      EXPECT_NEAR(values.vapour, csv->number(row, expansion.vapour_column), expansion.tolerance)
          << expansion.vapour_column;
    }
  }
}

// The bounds the phase decisions rely on, with a margin of a hundred: at every temperature of the
// curve, between and at the intervals' ends, the expansions against the formulation's own
// saturated states.
TEST(SaturatedCaloric, StaysWithinItsBoundOfTheFormulation) {
  std::vector<double> temperatures = check_temperatures();
  for (double T = min_temperature; T < max_saturation_temperature; T += 0.2113)
    temperatures.push_back(T);
  for (const double T : temperatures) {
    const State liquid = saturated_state_at_t(T, DensityRoot::liquid);
    const State vapour = saturated_state_at_t(T, DensityRoot::vapour);
    for (const CaloricExpansion& expansion : caloric_expansions) {
      const SaturatedValues values = expansion.values(T);
      EXPECT_NEAR(values.liquid, liquid.*expansion.member, 0.01 * expansion.bound)
          << expansion.liquid_column << " at T = " << T << " K";
      EXPECT_NEAR(values.vapour, vapour.*expansion.member, 0.01 * expansion.bound)
          << expansion.vapour_column << " at T = " << T << " K";
    }
  }
}

}  // namespace
}  // namespace formulation2017
