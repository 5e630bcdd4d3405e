// The stable states found from the superancillary densities against the sampled isotherm, an
// independent search (every branch sampled, the roots compared by Gibbs energy), across the
// range; the bound the liquid searches rely on; and the melting and sublimation curves against
// their check values.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "iapws/density_roots.h"
#include "iapws/ice.h"
#include "iapws/isotherm.h"
#include "iapws/properties.h"
#include "iapws/reduced_helmholtz.h"
#include "tests/iapws/reference_csv.h"

namespace formulation2017 {
namespace {

double gibbs(const State& s) {
  return s.h - s.T * s.s;
}

std::optional<State> sampled_root(const Isotherm& isotherm, double p, DensityRoot phase) {
  try {
    return isotherm.state(isotherm.density(p, phase));
  } catch (const Error& e) {
    if (e.kind() != ErrorKind::no_root) throw;
    return std::nullopt;
  }
}

TEST(StableState, AgreesWithTheSampledIsothermAcrossTheRange) {
  int compared = 0;
  for (double T = min_temperature; T <= max_temperature; T += 3.7) {
    const Isotherm isotherm(T);
    for (const double p : {0.01, 0.5, 1.0, 3.0, 50.0, 900.0, 5000.0, 15000.0, 20000.0, 21500.0,
                           23000.0, 60000.0, 3e5, 1.1e6}) {
      const std::string what = "p = " + std::to_string(p) + " kPa, T = " + std::to_string(T);
      if (T <= max_ice_temperature && p > upper_melting(T).p) continue;
      const std::optional<State> vapour = sampled_root(isotherm, p, DensityRoot::vapour);
      const std::optional<State> liquid = sampled_root(isotherm, p, DensityRoot::liquid);
      ASSERT_TRUE(vapour || liquid) << what;
      const State expected = !liquid                           ? *vapour
                             : !vapour                         ? *liquid
                             : gibbs(*liquid) < gibbs(*vapour) ? *liquid
                                                               : *vapour;
      const StableState found = stable_state_pt(p, T);
      EXPECT_NEAR(found.state.rho / expected.rho, 1.0, 1e-12) << what;
      EXPECT_NEAR(found.state.h, expected.h, 1e-9 * std::max(1.0, std::abs(expected.h))) << what;
      EXPECT_EQ(found.phase == Phase::liquid,
                T < critical_temperature && expected.rho > critical_density)
          << what;
      ++compared;
    }
  }
  EXPECT_GT(compared, 1500);
}

// Above the critical temperature the side of the critical density a root lies on is read from a
// table of the critical isochore's pressure: within a tenth of its stated error of the equation
// between its temperatures and at them; the states at pressures inside and just outside that error
// of it (where the table decides alone) are the one root, on its side of the critical density, the
// pressure of their density that of the equation to its rounding.
TEST(StableState, TheCriticalIsochoreDecidesTheSideOfASupercriticalRoot) {
  for (double T = critical_temperature; T <= max_temperature; T += 0.731) {
    const double exact = pressure(critical_density, T);
    EXPECT_NEAR(critical_isochore_pressure(T), exact, 0.1 * critical_isochore_error * exact)
        << "T = " << T;
    for (const double share : {-3e-6, -1.01e-6, -1e-8, 0.0, 1e-8, 1.01e-6, 3e-6}) {
      const double p = exact * (1.0 + share);
      const std::string what = "p = " + std::to_string(p) + " kPa, T = " + std::to_string(T);
      const State found = stable_state_pt(p, T).state;
      EXPECT_NEAR(pressure(found.rho, T), p, 1e-12 * found.rho * gas_constant * T) << what;
      if (share != 0.0) {
        EXPECT_EQ(found.rho > critical_density, share > 0.0) << what;
      }
    }
  }
}

// Above the critical temperature the density search starts from a table of the isotherms,
// closest near the critical point: at its ends and between its columns the states are the
// sampled isotherm's roots.
TEST(StableState, SupercriticalStatesFromTheTablesStart) {
  for (const double T : {critical_temperature, critical_temperature + 1e-7, 643.85, 644.9, 645.0,
                         661.2, 700.0, 824.99, max_temperature}) {
    const Isotherm isotherm(T);
    for (const double p : {1e-3, 100.0, 15000.0, 21661.8, 22000.0, 25000.0, 1e5, 6e5, 1.2e6}) {
      const std::string what = "p = " + std::to_string(p) + " kPa, T = " + std::to_string(T);
      const State expected = isotherm.state(isotherm.density(p, DensityRoot::vapour));
      const State found = stable_state_pt(p, T).state;
      // The density to 1e-12 and to what 1e-12 of p moves it on the flat isotherms near the
      // critical point.
      EXPECT_NEAR(found.rho, expected.rho, 1e-12 * (expected.rho + p / expected.dp_drho)) << what;
      EXPECT_NEAR(pressure(found.rho, T), p, 1e-12 * found.rho * gas_constant * T) << what;
    }
  }
}

// The density searches end on the equation's root to a few roundings, not merely to the 1e-12
// of the comparisons above: against the roots in 50-digit arithmetic of the states of
// iapws2017-coefficients.csv (liquid, vapour, supercritical, near the critical point, cold and
// compressed), within 32 roundings of rho and what the rounding of the pressure residual (of
// order delta + p / (rho_c R T)) moves the root where the isotherm is flat.
TEST(StableState, DensitiesAreTheRootsToAFewRoundings) {
  const std::optional<iapws2017_test::ReferenceCsv> csv =
      iapws2017_test::load_csv(std::string(IAPWS_REFERENCE_DIR) + "/../iapws2017-coefficients.csv");
  if (!csv) GTEST_SKIP() << "no iapws2017-coefficients.csv";
  ASSERT_GE(csv->rows.size(), 8u);
  constexpr double eps = std::numeric_limits<double>::epsilon();
  for (std::size_t k = 0; k < csv->rows.size(); ++k) {
    const double p = csv->number(k, "p"), T = csv->number(k, "T"), rho = csv->number(k, "rho");
    const State found = stable_state_pt(p, T).state;
    const double delta = rho / critical_density, target = p / (critical_density * gas_constant * T);
    const double stability = found.dp_drho / (gas_constant * T);
    const double noise = critical_density * 4.0 * eps * (delta + target) / stability;
    EXPECT_NEAR(found.rho, rho, 32.0 * eps * rho + noise) << "p = " << p << " kPa, T = " << T;
  }
}

// The vapour's search starts from the second virial expansion: its slope of phir at zero density
// is the limit of phir_d of the whole sum, at every temperature of the range (phir_d moves by
// about 2 C delta from it, C of order 1 to 1e3 near the lowest temperatures).
TEST(StableState, ZeroDensitySlopeIsTheLimitOfPhirD) {
  for (double T = min_vapour_temperature; T <= max_temperature; T += 7.3) {
    const ResidualIsotherm residual(critical_temperature / T);
    const double limit = residual.at(1e-10).d;
    EXPECT_NEAR(residual.zero_density_slope(), limit, 1e-6 * std::abs(limit)) << "T = " << T;
  }
}

// The liquid and supercritical searches end at delta = 4: above 1200 MPa on every isotherm of
// the liquid's range.
TEST(StableState, DensityFourIsAboveTheHighestPressureOnEveryIsotherm) {
  for (double T = min_liquid_temperature; T <= max_temperature; T += 0.5) {
    const double delta = 4.0;
    const Derivatives r = residual_part(delta, critical_temperature / T);
    const double p = delta * critical_density * gas_constant * T * compressibility(delta, r);
    EXPECT_GT(p, max_pressure) << "T = " << T;
    EXPECT_GT(stability(delta, r), 0.0) << "T = " << T;
  }
}

TEST(IceCurves, ReproduceTheirCheckValues) {
  const auto csv = iapws2017_test::load_reference_csv("iapws2017-d2o-melting-sublimation.csv");
  ASSERT_TRUE(csv);
  for (std::size_t i = 0; i < csv->rows.size(); ++i) {
    const double T = csv->number(i, "T_K"), expected = csv->number(i, "p_kPa");
    const std::string& ice = csv->text(i, "ice");
    const std::string what = csv->text(i, "curve") + " " + ice + " at " + csv->text(i, "T_K");
    double p;
    if (csv->text(i, "curve") == "sublimation") {
      p = sublimation_pressure(T);
    } else if (ice == "Ih") {
      p = melting_pressure_ih(T);
    } else {
      const Melting upper = upper_melting(T);
      EXPECT_EQ(ice_name(upper.ice), ice) << what;
      p = upper.p;
    }
    // Ten significant digits printed.
    EXPECT_NEAR(p / expected, 1.0, 1e-9) << what;
    // And back: the lowest fluid temperature of a pressure on a melting curve above the
    // triple-point pressure is the curve's temperature.
    if (csv->text(i, "curve") == "melting" && expected > triple_point_pressure &&
        expected <= max_pressure) {
      const LowestFluid lowest = lowest_fluid_temperature(expected);
      // At the triple point of two ices and the liquid either ice may be named.
      if (T != 258.661 && T != 275.748) {
        EXPECT_EQ(ice_name(lowest.ice), ice) << what;
      }
      EXPECT_NEAR(lowest.T, T, 1e-6) << what;
    }
  }
}

// Like the branch searches, the stable states and the other pairs leave no division-by-zero,
// overflow or invalid-operation flag, refusals included.
TEST(StableState, NoFloatingPointFlagsRaised) {
#if !defined(FE_DIVBYZERO)
  GTEST_SKIP() << "no floating-point exception flags on this platform";
#else
  std::feclearexcept(FE_ALL_EXCEPT);
  for (double T = 205.0; T <= 830.0; T += 6.1) {
    for (const double p : {1e-4, 0.3, 1.0, 100.0, 21661.8, 1e5, 7e5, 1.2e6}) {
      try {
        const StableState s = stable_state_pt(p, T);
        stable_state_ph(p, s.state.h);
        stable_state_ps(p, s.state.s);
        stable_state_pu(p, s.state.u);
        stable_state_trho(T, s.state.rho);
      } catch (const Error&) {
      }
    }
    for (const double rho : {1e-3, 300.0, 700.0, 1500.0}) {
      try {
        stable_state_trho(T, rho);
      } catch (const Error&) {
      }
    }
  }
  for (const double h : {-500.0, 100.0, 2000.0, 9000.0}) {
    try {
      stable_state_ph(1000.0, h);
    } catch (const Error&) {
    }
  }
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID));
#endif
}

}  // namespace
}  // namespace formulation2017
