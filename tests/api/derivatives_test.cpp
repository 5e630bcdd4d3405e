// First partial derivatives, named coefficients and the slopes along the saturation curve against
// central differences of the formulation evaluated at 50 digits (tests/data, written by
// tests/tools/iapws2017_derivatives.py), and the refusals of derivative().
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <utility>

#include "d2o/iapws2017.h"
#include "tests/iapws/reference_csv.h"

namespace {

namespace modern = d2o::iapws2017;
using modern::Variable;

iapws2017_test::ReferenceCsv data(const char* name) {
  const auto csv = iapws2017_test::load_csv(std::string(TEST_DATA_DIR) + "/" + name);
  if (!csv) throw std::runtime_error(std::string("no ") + name);
  return *csv;
}

constexpr double kTolerance = 1e-9;  // relative

void expect_relative(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, kTolerance * std::abs(expected)) << what;
}

struct Named {
  const char* name;
  Variable variable;
};
constexpr Named kVariables[] = {{"p", Variable::p}, {"T", Variable::T}, {"rho", Variable::rho},
                                {"v", Variable::v}, {"u", Variable::u}, {"h", Variable::h},
                                {"s", Variable::s}};

Variable variable(const std::string& name) {
  for (const Named& v : kVariables)
    if (name == v.name) return v.variable;
  throw std::runtime_error("no variable " + name);
}

// Every quantity's derivative along every independent pair, at liquid, cold and anomalous
// liquid, dilute and dense vapour, near-critical, supercritical and high-pressure states; exact
// ones and zeros for the quantity varied and those held.
TEST(Derivatives, EveryFirstDerivativeAgreesWithTheCentralDifferences) {
  const auto csv = data("iapws2017-derivatives.csv");
  ASSERT_EQ(csv.rows.size(), 8u * 40u);
  for (std::size_t row = 0; row < csv.rows.size(); ++row) {
    const double p = csv.number(row, "p"), T = csv.number(row, "T");
    const modern::State state = modern::state_pt(p, T);
    const std::string b = csv.text(row, "b"), c = csv.text(row, "c");
    for (const Named& a : kVariables) {
      std::string what = std::string("(d") + a.name;
      what += "/d" + b + ")_" + c + " at p = " + csv.text(row, "p") +
              " kPa, T = " + csv.text(row, "T") + " K";
      expect_relative(modern::derivative(state, a.variable, variable(b), variable(c)),
                      csv.number(row, std::string("d") + a.name), what);
    }
  }
}

TEST(Derivatives, NamedCoefficientsOfEveryState) {
  const auto csv = data("iapws2017-coefficients.csv");
  for (std::size_t row = 0; row < csv.rows.size(); ++row) {
    const modern::State s = modern::state_pt(csv.number(row, "p"), csv.number(row, "T"));
    const std::string at = " at p = " + csv.text(row, "p") + " kPa, T = " + csv.text(row, "T");
    expect_relative(s.rho, csv.number(row, "rho"), "rho" + at);
    expect_relative(s.kappa_T, csv.number(row, "kappa_T"), "kappa_T" + at);
    expect_relative(s.alpha_p, csv.number(row, "alpha_p"), "alpha_p" + at);
    expect_relative(s.mu_JT, csv.number(row, "mu_JT"), "mu_JT" + at);
    expect_relative(s.isentropic_exponent, csv.number(row, "isentropic_exponent"),
                    "isentropic_exponent" + at);
    expect_relative(s.internal_pressure, csv.number(row, "internal_pressure"),
                    "internal_pressure" + at);
  }
}

// The slopes along the curve from the triple point to 640 K, and the saturation temperature at
// given pressures within its documented 1e-13 of the phase equilibrium.
TEST(Derivatives, AlongTheSaturationCurve) {
  const auto csv = data("iapws2017-saturation-derivatives.csv");
  for (std::size_t row = 0; row < csv.rows.size(); ++row) {
    const double T = csv.number(row, "T"), p = csv.number(row, "p");
    if (csv.text(row, "by") == "p") {
      EXPECT_NEAR(modern::saturation_temperature(p), T, 1e-13 * T) << p << " kPa";
      continue;
    }
    const modern::SaturationDerivatives d =
        modern::saturation_derivatives(modern::saturation_by_temperature(T));
    const std::string at = " at T = " + csv.text(row, "T") + " K";
    expect_relative(d.dp_dT, csv.number(row, "dp_dT"), "dp/dT" + at);
    expect_relative(d.drho_liquid_dT, csv.number(row, "drho_liquid_dT"), "drho'/dT" + at);
    expect_relative(d.drho_vapour_dT, csv.number(row, "drho_vapour_dT"), "drho''/dT" + at);
    expect_relative(d.dh_liquid_dp, csv.number(row, "dh_liquid_dp"), "dh'/dp" + at);
    expect_relative(d.dh_vapour_dp, csv.number(row, "dh_vapour_dp"), "dh''/dp" + at);
  }
}

// Across the range, liquid, vapour and supercritical, every derivative of every independent pair
// is a finite number, and none raises a floating-point flag.
TEST(Derivatives, FiniteAcrossTheRangeWithoutFloatingPointFlags) {
#if !defined(FE_DIVBYZERO)
  GTEST_SKIP() << "no floating-point exception flags on this platform";
#else
  std::feclearexcept(FE_ALL_EXCEPT);
  int states = 0;
  for (double T = 256.1; T <= 825.0; T += 23.7) {
    for (const double p : {1e-3, 1.0, 100.0, 3000.0, 21661.8, 1e5, 1.2e6}) {
      modern::State s;
      try {
        s = modern::state_pt(p, T);
      } catch (const d2o::Error&) {
        continue;  // solid
      }
      ++states;
      for (const Named& a : kVariables)
        for (const Named& b : kVariables)
          for (const Named& c : kVariables) {
            if (b.variable == c.variable ||
                (b.variable == Variable::rho && c.variable == Variable::v) ||
                (b.variable == Variable::v && c.variable == Variable::rho))
              continue;
            EXPECT_TRUE(std::isfinite(modern::derivative(s, a.variable, b.variable, c.variable)))
                << "(d" << a.name << "/d" << b.name << ")_" << c.name << " at p = " << p
                << " kPa, T = " << T << " K";
          }
    }
  }
  EXPECT_GT(states, 150);
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID));
#endif
}

d2o::Error refusal(const modern::State& s, Variable of, Variable wrt, Variable holding) {
  try {
    modern::derivative(s, of, wrt, holding);
  } catch (const d2o::Error& e) {
    return e;
  }
  ADD_FAILURE() << "not refused";
  return d2o::Error(d2o::ErrorKind::floating_point, "", 0, "", 0, "");
}

// A two-phase state has no single-phase derivative and no coefficients; its saturated ends have
// those of their phase. Quantities that cannot vary apart are refused whatever the state.
TEST(Derivatives, TwoPhaseStatesAndDependentQuantitiesAreRefused) {
  const modern::State mixture = modern::state_px(1000.0, 0.25);
  EXPECT_TRUE(std::isnan(mixture.kappa_T) && std::isnan(mixture.alpha_p) &&
              std::isnan(mixture.mu_JT) && std::isnan(mixture.isentropic_exponent) &&
              std::isnan(mixture.internal_pressure));
  const d2o::Error two_phase = refusal(mixture, Variable::h, Variable::p, Variable::T);
  EXPECT_EQ(two_phase.kind(), d2o::ErrorKind::no_phase);
  EXPECT_EQ(two_phase.refusal().quantity, d2o::Quantity::vapour_fraction);
  EXPECT_EQ(two_phase.refusal().value, 0.25);
  EXPECT_STREQ(two_phase.what(),
               "iapws2017: (dh/dp)_T of a two-phase state (x = 0.25): single-phase derivatives "
               "only; saturation_derivatives() gives the slopes along the saturation curve");

  const modern::Saturation saturation = modern::saturation_by_pressure(1000.0);
  for (const double x : {0.0, 1.0}) {
    const modern::State end = modern::state_px(1000.0, x);
    const modern::State& phase = x == 0.0 ? saturation.liquid : saturation.vapour;
    EXPECT_EQ(modern::derivative(end, Variable::h, Variable::p, Variable::s),
              modern::derivative(phase, Variable::h, Variable::p, Variable::s))
        << x;
    EXPECT_EQ(end.kappa_T, phase.kappa_T) << x;
  }

  const modern::State liquid = modern::state_pt(1000.0, 300.0);
  for (const auto& [wrt, holding] :
       {std::pair{Variable::rho, Variable::v}, std::pair{Variable::v, Variable::rho},
        std::pair{Variable::h, Variable::h}}) {
    const d2o::Error dependent = refusal(liquid, Variable::u, wrt, holding);
    EXPECT_EQ(dependent.kind(), d2o::ErrorKind::invalid_argument);
  }
  EXPECT_STREQ(refusal(liquid, Variable::u, Variable::rho, Variable::v).what(),
               "iapws2017: (du/drho)_v: rho cannot vary while v is held");
}

}  // namespace
