// The transport properties that every IAPWS-2017 state of the public API carries: the states of
// tests/data/reference/iapws-d2o-transport.csv through state_pt and saturation_by_temperature
// (10 significant digits printed: 1e-9 relative, 1e-7 where a critical term matters), nu, a and
// Pr as identities, the two-phase states' NaN and surface tension, the industrial viscosity,
// and the flags of the ranges of validity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "d2o/iapws2017.h"
#include "tests/iapws/reference_csv.h"

namespace {

namespace modern = d2o::iapws2017;

// Whether a critical term moves the row's viscosity or conductivity by more than 1e-3.
bool critical_term_matters(const iapws2017_test::ReferenceCsv& csv, std::size_t row) {
  return std::fabs(csv.number(row, "mu_uPas") / csv.number(row, "mu_nocrit_uPas") - 1.0) > 1e-3 ||
         1.0 - csv.number(row, "lambda_nocrit_mWmK") / csv.number(row, "lambda_mWmK") > 1e-3;
}

void expect_relative(double value, double expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(value / expected, 1.0, tolerance) << what << ": " << value << " vs " << expected;
}

// nu = mu / rho, a = k / (rho cp), Pr = cp mu / k in the units of the State (mm2/s; the factors
// of uPa s, mW/(m K) and kJ/(kg K) cancel).
void expect_identities(const modern::State& s, const std::string& what) {
  expect_relative(s.nu, s.mu / s.rho, 1e-15, what + " nu");
  expect_relative(s.a, s.k / (s.rho * s.cp), 1e-15, what + " a");
  expect_relative(s.Pr, s.cp * s.mu / s.k, 1e-15, what + " Pr");
}

// Saturated liquid and vapour at T, and the single-phase states at (p, T) of the liquid, vapour
// and supercritical rows: mu with and without its critical term, k and sigma.
TEST(ApiTransportStates, ReferenceStatesThroughTheStateFunctions) {
  const auto csv = iapws2017_test::load_reference_csv("iapws-d2o-transport.csv");
  if (!csv) GTEST_SKIP() << "no iapws-d2o-transport.csv";
  int checked = 0;
  for (std::size_t row = 0; row < csv->rows.size(); ++row) {
    const std::string set = csv->text(row, "set");
    const double T = csv->number(row, "T_K");
    modern::State s{}, industrial{};
    double sigma = NAN;
    if (set == "sat-liquid" || set == "sat-vapour") {
      const modern::Saturation sat = modern::saturation_by_temperature(T);
      const modern::Saturation sat_industrial =
          modern::saturation_by_temperature(T, modern::ViscosityForm::industrial);
      s = set == "sat-liquid" ? sat.liquid : sat.vapour;
      industrial = set == "sat-liquid" ? sat_industrial.liquid : sat_industrial.vapour;
      sigma = sat.sigma;
      EXPECT_EQ(s.sigma, sat.sigma) << set << " " << T;
    } else if (set == "liquid" || set == "vapour" || set == "supercritical") {
      const double p = csv->number(row, "p_kPa");
      s = modern::state_pt(p, T);
      industrial = modern::state_pt(p, T, modern::ViscosityForm::industrial);
      EXPECT_TRUE(std::isnan(s.sigma)) << set << " " << T;
      EXPECT_EQ(s.mu_extrapolated,
                csv->text(row, "valid") == "lambda" || csv->text(row, "valid") == "none")
          << set << " " << T << " K, " << p << " kPa";
      EXPECT_EQ(s.k_extrapolated,
                csv->text(row, "valid") == "mu" || csv->text(row, "valid") == "none")
          << set << " " << T << " K, " << p << " kPa";
    } else {
      continue;
    }
    const std::string what = set + " at " + std::to_string(T) + " K";
    const double tolerance = critical_term_matters(*csv, row) ? 1e-7 : 1e-9;
    expect_relative(s.mu, csv->number(row, "mu_uPas"), tolerance, what + " mu");
    expect_relative(industrial.mu, csv->number(row, "mu_nocrit_uPas"), 1e-9, what + " mu2 = 1");
    expect_relative(s.k, csv->number(row, "lambda_mWmK"), tolerance, what + " k");
    // The industrial viscosity changes nothing else: k takes the full viscosity.
    EXPECT_EQ(industrial.k, s.k) << what;
    if (!std::isnan(sigma)) expect_relative(sigma, csv->number(row, "sigma_mNm"), 1e-9, what);
    expect_identities(s, what);
    ++checked;
  }
  // 22 saturated states, 44 single-phase ones.
  EXPECT_GE(checked, 60);
}

// A two-phase state has sigma at its saturation temperature and no mu, k, nu, a, Pr (as it has
// no cp); at x = 0 and x = 1 it is the saturated liquid or vapour, transport included.
TEST(ApiTransportStates, TwoPhaseStatesCarrySigmaAlone) {
  const modern::Saturation sat = modern::saturation_by_temperature(500.0);
  // R5-85(1994): 238 tau^1.25 (1 - 0.639 tau) mN/m, tau = 1 - 500 / 643.847.
  const double tau = 1.0 - 500.0 / 643.847;
  EXPECT_NEAR(sat.sigma, 238.0 * std::pow(tau, 1.25) * (1.0 - 0.639 * tau), 1e-12);
  const modern::State mixtures[] = {
      modern::state_tx(500.0, 0.25),
      modern::state_px(sat.p, 0.5),
      modern::state_ph(sat.p, 0.5 * (sat.liquid.h + sat.vapour.h)),
      modern::state_ps(sat.p, 0.5 * (sat.liquid.s + sat.vapour.s)),
      modern::state_trho(500.0, 2.0 / (1.0 / sat.liquid.rho + 1.0 / sat.vapour.rho)),
  };
  for (const modern::State& s : mixtures) {
    EXPECT_EQ(s.phase, modern::Phase::two_phase) << s.x;
    for (const double undefined : {s.mu, s.k, s.nu, s.a, s.Pr})
      EXPECT_TRUE(std::isnan(undefined)) << s.x;
    EXPECT_FALSE(s.mu_extrapolated || s.k_extrapolated) << s.x;
    EXPECT_NEAR(s.sigma, sat.sigma, 1e-9 * sat.sigma) << s.x;
  }
  const modern::State ends[][2] = {{modern::state_tx(500.0, 0.0), sat.liquid},
                                   {modern::state_tx(500.0, 1.0), sat.vapour}};
  for (const auto& [end, saturated] : ends) {
    expect_relative(end.mu, saturated.mu, 1e-12, "mu at x = " + std::to_string(end.x));
    expect_relative(end.k, saturated.k, 1e-12, "k at x = " + std::to_string(end.x));
    EXPECT_EQ(end.sigma, sat.sigma);
  }
  // sigma above the critical temperature is refused, not extrapolated; a supercritical state
  // has none.
  EXPECT_THROW(modern::surface_tension(644.0), d2o::Error);
  EXPECT_TRUE(std::isnan(modern::state_pt(25000.0, 700.0).sigma));
}

// The flags follow the ranges of validity: viscosity above the melting curve to 775 K at
// p <= 100 MPa, to 473 K at p <= 200 MPa, to 373 K at p <= 960 MPa; thermal conductivity to
// 825 K at p <= 250 MPa.
TEST(ApiTransportStates, ExtrapolationFlagsFollowTheRangesOfValidity) {
  struct Case {
    double p, T;  // kPa, K
    bool mu_extrapolated, k_extrapolated;
  };
  const Case cases[] = {
      {100.0, 300.0, false, false},   {100000.0, 775.0, false, false},
      {100000.0, 780.0, true, false}, {150000.0, 473.0, false, false},
      {150000.0, 500.0, true, false}, {250000.0, 373.0, false, false},
      {300000.0, 300.0, false, true}, {300000.0, 400.0, true, true},
      {1000.0, 800.0, true, false},   {900000.0, 300.0, false, true},
      {900000.0, 400.0, true, true},
  };
  for (const Case& c : cases) {
    const modern::State s = modern::state_pt(c.p, c.T);
    EXPECT_EQ(s.mu_extrapolated, c.mu_extrapolated) << c.p << " kPa, " << c.T << " K";
    EXPECT_EQ(s.k_extrapolated, c.k_extrapolated) << c.p << " kPa, " << c.T << " K";
    EXPECT_TRUE(std::isfinite(s.mu) && std::isfinite(s.k)) << c.p << " kPa, " << c.T << " K";
    expect_identities(s, std::to_string(c.p) + " kPa, " + std::to_string(c.T) + " K");
  }
}

}  // namespace
