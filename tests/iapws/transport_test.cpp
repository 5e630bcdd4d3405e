// The transport properties of heavy water against tests/data/reference/iapws-d2o-transport.csv:
// the releases' verification values (IAPWS R17-20 Tables 3 and 4, R18-21 Tables 3 and 4, R5-85
// Table 1) to half a unit in their last printed digit, and the file's other states, computed
// independently at 40 digits and printed to 10, to 1e-9 relative (1e-7 where a critical term
// matters, where the releases pin the values down to about 1e-8 only). Also the ranges of
// validity, the derived quantities and the refusals.
#include "iapws/transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "iapws/surface_tension.h"
#include "iapws/thermal_conductivity.h"
#include "iapws/viscosity.h"
#include "tests/iapws/reference_csv.h"

namespace formulation2017 {
namespace {

using iapws2017_test::load_reference_csv;
using iapws2017_test::ReferenceCsv;

const ReferenceCsv& transport_reference() {
  static const ReferenceCsv csv = [] {
    auto loaded = load_reference_csv("iapws-d2o-transport.csv");
    return loaded ? *loaded : ReferenceCsv{};
  }();
  return csv;
}

bool is_verification(const ReferenceCsv& csv, std::size_t row) {
  return csv.text(row, "set").rfind("verification", 0) == 0;
}

// Half a unit in the last digit of a printed decimal number.
double half_unit_of(const std::string& printed) {
  const std::size_t point = printed.find('.');
  const int decimals = point == std::string::npos ? 0 : int(printed.size() - point - 1);
  return 0.5 * std::pow(10.0, -decimals);
}

TEST(Transport, ReproducesEveryVerificationValueOfTheReleases) {
  const ReferenceCsv& csv = transport_reference();
  if (csv.rows.empty()) GTEST_SKIP() << "no iapws-d2o-transport.csv";
  int checked = 0;
  for (std::size_t row = 0; row < csv.rows.size(); ++row) {
    if (!is_verification(csv, row)) continue;
    const std::string& property = csv.text(row, "release_property");
    const std::string& printed = csv.text(row, "release_value");
    const bool critical = csv.text(row, "release_includes_critical") == "yes";
    const double T = csv.number(row, "T_K");
    double value;
    if (property == "sigma") {
      value = surface_tension(T);
    } else {
      const double rho = csv.number(row, "rho_kgm3");
      value = property == "mu"
                  ? viscosity(T, rho, critical ? ViscosityForm::full : ViscosityForm::industrial)
                  : thermal_conductivity(T, rho);
    }
    EXPECT_NEAR(value, std::stod(printed), half_unit_of(printed))
        << csv.text(row, "set") << " " << property << " at T = " << T << " K";
    ++checked;
  }
  EXPECT_EQ(checked, 45);
}

// Relative tolerance of a row: 1e-7 where a critical term exceeds 1e-3 of its property.
double tolerance_of(const ReferenceCsv& csv, std::size_t row) {
  const double mu_ratio = csv.number(row, "mu_uPas") / csv.number(row, "mu_nocrit_uPas");
  const double k_share =
      1.0 - csv.number(row, "lambda_nocrit_mWmK") / csv.number(row, "lambda_mWmK");
  return std::abs(mu_ratio - 1.0) > 1e-3 || k_share > 1e-3 ? 1e-7 : 1e-9;
}

void expect_relative(double value, double expected, double tolerance, const std::string& what) {
  EXPECT_LE(std::abs(value / expected - 1.0), tolerance)
      << what << ": " << value << " against " << expected;
}

TEST(Transport, ReproducesTheReferenceStates) {
  const ReferenceCsv& csv = transport_reference();
  if (csv.rows.empty()) GTEST_SKIP() << "no iapws-d2o-transport.csv";
  int states = 0;
  for (std::size_t row = 0; row < csv.rows.size(); ++row) {
    const double T = csv.number(row, "T_K");
    const std::string where = csv.text(row, "set") + " T = " + csv.text(row, "T_K") +
                              " K, rho = " + csv.text(row, "rho_kgm3");
    if (!csv.text(row, "sigma_mNm").empty())
      expect_relative(surface_tension(T), csv.number(row, "sigma_mNm"), 1e-9, where + " sigma");
    if (csv.text(row, "mu_uPas").empty()) continue;
    const double rho = csv.number(row, "rho_kgm3");
    const double tolerance = tolerance_of(csv, row);
    expect_relative(viscosity(T, rho), csv.number(row, "mu_uPas"), tolerance, where + " mu");
    expect_relative(viscosity(T, rho, ViscosityForm::industrial), csv.number(row, "mu_nocrit_uPas"),
                    1e-9, where + " mu industrial");
    expect_relative(thermal_conductivity(T, rho), csv.number(row, "lambda_mWmK"), tolerance,
                    where + " lambda");
    expect_relative(thermal_conductivity_background(T, rho), csv.number(row, "lambda_nocrit_mWmK"),
                    1e-9, where + " lambda0 lambda1");
    ++states;
  }
  EXPECT_EQ(states, 25 + 72);
}

// The states the file gives by (p, T), solved for their density by state_pt: the way a (p, T)
// state gets its transport properties.
TEST(Transport, StatesSolvedFromPressureAndTemperature) {
  const ReferenceCsv& csv = transport_reference();
  if (csv.rows.empty()) GTEST_SKIP() << "no iapws-d2o-transport.csv";
  int states = 0;
  for (std::size_t row = 0; row < csv.rows.size(); ++row) {
    const std::string& set = csv.text(row, "set");
    if (set != "liquid" && set != "vapour" && set != "supercritical") continue;
    const double T = csv.number(row, "T_K"), p = csv.number(row, "p_kPa");
    const Transport t =
        transport(state_pt(p, T, set == "vapour" ? DensityRoot::vapour : DensityRoot::liquid),
                  ViscosityForm::full);
    const std::string where = set + " " + csv.text(row, "T_K") + " K, " + csv.text(row, "p_kPa");
    const double tolerance = tolerance_of(csv, row);
    expect_relative(t.mu, csv.number(row, "mu_uPas"), tolerance, where + " mu");
    expect_relative(t.k, csv.number(row, "lambda_mWmK"), tolerance, where + " lambda");
    ++states;
  }
  EXPECT_EQ(states, 27 + 11 + 8);
}

TEST(Transport, FlagsStatesOutsideTheRangesOfValidity) {
  const ReferenceCsv& csv = transport_reference();
  if (csv.rows.empty()) GTEST_SKIP() << "no iapws-d2o-transport.csv";
  for (std::size_t row = 0; row < csv.rows.size(); ++row) {
    if (csv.text(row, "mu_uPas").empty()) continue;
    const double T = csv.number(row, "T_K"), rho = csv.number(row, "rho_kgm3");
    const std::string& valid = csv.text(row, "valid");
    const bool mu_valid = valid == "both" || valid == "mu";
    const bool k_valid = valid == "both" || valid == "lambda";
    const double p = csv.number(row, "p_kPa");
    EXPECT_EQ(viscosity_in_range(T, p), mu_valid) << T << " K, " << p << " kPa";
    EXPECT_EQ(thermal_conductivity_in_range(T, p), k_valid) << T << " K, " << p << " kPa";
    if (rho == 0.0) continue;
    const Transport t = transport_rho_t(rho, T);
    EXPECT_EQ(t.mu_extrapolated, !mu_valid) << T << " K, " << rho << " kg/m3";
    EXPECT_EQ(t.k_extrapolated, !k_valid) << T << " K, " << rho << " kg/m3";
  }
}

// The edges of the ranges, in kPa and K: each limit holds up to and including its value.
TEST(Transport, RangeLimitsOfTheReleases) {
  struct Case {
    double T, p;
    bool mu, k;
  };
  constexpr Case cases[] = {
      {775.0, 1.0e5, true, true},
      {775.01, 1.0e5, false, true},
      {775.0, 1.0001e5, false, true},
      {473.0, 2.0e5, true, true},
      {473.01, 2.0e5, false, true},
      {373.0, 2.5e5, true, true},
      {373.01, 2.5e5, false, true},
      {825.0, 2.5e5, false, true},
      {825.01, 1.0, false, false},
      {300.0, 2.5001e5, true, false},
      {373.0, 9.6e5, true, false},
      {373.0, 9.6001e5, false, false},
      // At 300 K the liquid freezes to ice VI at 959.2036 MPa.
      {300.0, 9.59e5, true, false},
      {300.0, 9.593e5, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viscosity_in_range(c.T, c.p), c.mu) << c.T << " K, " << c.p << " kPa";
    EXPECT_EQ(thermal_conductivity_in_range(c.T, c.p), c.k) << c.T << " K, " << c.p << " kPa";
  }
}

TEST(Transport, IceViMeltingPressureOfTheReferenceTable) {
  const auto csv = load_reference_csv("iapws2017-d2o-melting-sublimation.csv");
  if (!csv) GTEST_SKIP() << "no iapws2017-d2o-melting-sublimation.csv";
  int checked = 0;
  for (std::size_t row = 0; row < csv->rows.size(); ++row) {
    if (csv->text(row, "ice") != "VI") continue;
    const double T = csv->number(row, "T_K");
    expect_relative(ice_vi_melting_pressure(T), csv->number(row, "p_kPa"), 1e-9,
                    "ice VI at " + csv->text(row, "T_K") + " K");
    ++checked;
  }
  EXPECT_GT(checked, 3);
}

// nu = mu / rho, a = k / (rho cp), Pr = cp mu / k, with the state's cp.
TEST(Transport, DerivedQuantitiesFollowFromMuKAndTheState) {
  struct Case {
    double T, rho;
  };
  constexpr Case cases[] = {{300.0, 1104.0}, {600.0, 55.42}, {645.0, 356.0}, {800.0, 239.9}};
  for (const Case& c : cases) {
    const State s = state_rho_t(c.rho, c.T);
    const Transport t = transport_rho_t(c.rho, c.T);
    EXPECT_DOUBLE_EQ(t.mu, viscosity(c.T, c.rho));
    EXPECT_DOUBLE_EQ(t.k, thermal_conductivity(c.T, c.rho));
    EXPECT_DOUBLE_EQ(t.nu, t.mu / c.rho);
    EXPECT_DOUBLE_EQ(t.a, t.k / (c.rho * s.cp));
    EXPECT_DOUBLE_EQ(t.Pr, s.cp * t.mu / t.k);
    EXPECT_DOUBLE_EQ(transport_rho_t(c.rho, c.T, ViscosityForm::industrial).mu,
                     viscosity(c.T, c.rho, ViscosityForm::industrial));
  }
  // Liquid at 300 K: nu about 0.95 mm2/s (1044.6 uPa s over 1104 kg/m3), Pr about 7.
  const Transport liquid = transport_rho_t(1104.0, 300.0);
  EXPECT_NEAR(liquid.nu, 0.946, 0.001);
  EXPECT_NEAR(liquid.Pr, 7.2, 0.3);
}

// Up to xi = 0.03021806692 nm the viscosity's critical function Y comes from its expansion in
// small xi; the closed form beyond must meet it there (within its own rounding, about 1 % of
// Y ~ 8e-9 there). Y = ln(mu2) / 0.068 is recovered to about 1e-7 of itself.
TEST(Transport, ViscosityCriticalTermIsContinuousWhereItsExpansionEnds) {
  const double end = 0.03021806692;
  const double below = std::log(viscosity_critical_factor(end)) / 0.068;
  const double above = std::log(viscosity_critical_factor(std::nextafter(end, 1.0))) / 0.068;
  EXPECT_GT(below, 5e-9);
  EXPECT_NEAR(above, below, 0.02 * below);
  EXPECT_EQ(viscosity_critical_factor(0.0), 1.0);
  EXPECT_GT(viscosity_critical_factor(0.1), viscosity_critical_factor(end));
}

// Inside the two-phase region at 600 K the equation's continuation is unstable: dp/drho < 0 at
// 200 and 500 kg/m3, and on a spurious loop at 356 kg/m3 dp/drho > 0 but cv < 0. No critical
// term there: it would take a negative cp.
TEST(Transport, NoCriticalTermsInTheUnstableRegion) {
  for (double rho : {200.0, 356.0, 500.0}) {
    const State s = state_rho_t(rho, 600.0);
    ASSERT_TRUE(s.cv <= 0.0 || s.cp <= 0.0) << rho << " kg/m3 is not unstable";
    EXPECT_EQ(viscosity(600.0, rho), viscosity(600.0, rho, ViscosityForm::industrial)) << rho;
    EXPECT_EQ(thermal_conductivity(600.0, rho), thermal_conductivity_background(600.0, rho)) << rho;
  }
}

TEST(Transport, SurfaceTensionEndsAtTheCriticalTemperature) {
  EXPECT_EQ(surface_tension(643.847), 0.0);
  constexpr double refused[] = {643.8470001, 700.0, 0.0, -1.0,
                                std::numeric_limits<double>::quiet_NaN()};
  for (double T : refused) {
    try {
      surface_tension(T);
      ADD_FAILURE() << "sigma at " << T << " K not refused";
    } catch (const Error& error) {
      EXPECT_EQ(error.kind(), ErrorKind::out_of_range);
    }
  }
}

TEST(Transport, RefusesStatesOutsideTheEquationOfState) {
  struct Case {
    double T, rho;
  };
  constexpr Case refused[] = {{270.0, 1000.0},
                              {830.0, 0.0},
                              {300.0, -1.0},
                              {300.0, std::numeric_limits<double>::infinity()},
                              {300.0, 1500.0}};  // above 1200 MPa
  for (const Case& c : refused) {
    for (int property = 0; property < 2; ++property) {
      try {
        property == 0 ? viscosity(c.T, c.rho) : thermal_conductivity(c.T, c.rho);
        ADD_FAILURE() << c.T << " K, " << c.rho << " kg/m3 not refused";
      } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::out_of_range);
      }
    }
  }
}

}  // namespace
}  // namespace formulation2017
