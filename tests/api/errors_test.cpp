// Failures as exceptions: each call the program would end with its fatal report throws d2o::Error
// with that report's code, message and status (from the program's catalogue) and the diagnostic
// lines before it, the kind of failure and its reason in words, and the library goes on: the next
// call of the same function is right, and a failed call leaves nothing remembered.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>

#include "console/fatal_catalogue.h"
#include "d2o/d2o.h"

namespace {

using console::FatalCondition;
using d2o::ErrorKind;
namespace fatal = console::fatal;

// The no-guess message and the list-directed line of P and T (fixed notation, 7 decimals,
// right-aligned in 17 columns after one blank).
std::string no_guess(const std::string& values) {
  return "*** NO GUESS IN RHOD2O SUBR ***  P(KPa),T(K)=\n" + values;
}

std::string temperature_out_of_range(const std::string& T) {
  return "*** TEMP." + T + " DEG. K OUT OF RANGE IN PSD2O ***";
}

constexpr const char* kAboveCurve =
    " is above the saturation curve's upper end, the critical temperature 643\\.89 K";
constexpr const char* kBelowCurve = " is below the saturation curve's lower end, 276\\.949 K";

struct FailingCall {
  const char* what;
  std::function<float()> fail;   // a call the program ends with a fatal report
  std::function<float()> valid;  // a valid call of the same function
  const FatalCondition& condition;
  std::string diagnostic;
  ErrorKind kind;
  std::string reason;  // what(), as a regular expression
};

const FailingCall kFailingCalls[] = {
    {"saturation pressure above the curve", [] { return d2o::saturation_pressure(700.0f); },
     [] { return d2o::saturation_pressure(500.0f); }, fatal::ln_of_non_positive,
     temperature_out_of_range("   700.00"), ErrorKind::temperature_out_of_range,
     std::string("temperature 700 K") + kAboveCurve},
    {"saturation pressure just above the critical temperature",
     [] { return d2o::saturation_pressure(643.8901f); },
     [] { return d2o::saturation_pressure(643.89f); }, fatal::negative_real_power, "",
     ErrorKind::temperature_out_of_range, std::string("temperature 643\\.8901 K") + kAboveCurve},
    {"saturation temperature of zero pressure", [] { return d2o::saturation_temperature(0.0f); },
     [] { return d2o::saturation_temperature(100.0f); }, fatal::ln_of_non_positive, "",
     ErrorKind::pressure_out_of_range, "pressure 0 kPa is not above 0"},
    // First estimate 643.89 / (1 - ln(0.5 / 21660) / 7.85) = 272.829 K.
    {"saturation temperature below the curve", [] { return d2o::saturation_temperature(0.5f); },
     [] { return d2o::saturation_temperature(1.0f); }, fatal::ln_of_non_positive,
     temperature_out_of_range("   272.83"), ErrorKind::pressure_out_of_range,
     std::string("pressure 0\\.5 kPa is off the saturation curve: its saturation temperature "
                 "estimate 272\\.8[0-9]* K") +
         kBelowCurve},
    // First estimate 643.89 / (1 - ln(30000 / 21660) / 7.85) = 671.764 K.
    {"saturation row above the critical pressure",
     [] { return d2o::saturation_row_by_pressure(30000.0f).temperature; },
     [] { return d2o::saturation_row_by_pressure(20000.0f).temperature; },
     fatal::ln_of_non_positive, temperature_out_of_range("   671.76"),
     ErrorKind::pressure_out_of_range,
     std::string("pressure 30000 kPa is off the saturation curve: its saturation temperature "
                 "estimate 671\\.7[0-9]* K") +
         kAboveCurve},
    {"density above the highest pressure", [] { return d2o::density(21700.0f, 600.0f); },
     [] { return d2o::density(20000.0f, 600.0f); }, fatal::sqrt_of_negative,
     no_guess("     21700.0000000       600.0000000"), ErrorKind::pressure_out_of_range,
     "pressure 21700 kPa is above the tables' highest pressure, 21660\\.1 kPa"},
    {"internal energy above the highest temperature",
     [] { return d2o::internal_energy(1000.0f, 1100.0f); },
     [] { return d2o::internal_energy(1000.0f, 500.0f); }, fatal::sqrt_of_negative,
     no_guess("      1000.0000000      1100.0000000"), ErrorKind::temperature_out_of_range,
     "temperature 1100 K is above the tables' highest temperature, 1073\\.16 K"},
    {"enthalpy above the saturation curve's temperatures",
     [] { return d2o::enthalpy(1000.0f, 700.0f); }, [] { return d2o::enthalpy(1000.0f, 600.0f); },
     fatal::ln_of_non_positive, temperature_out_of_range("   700.00"),
     ErrorKind::temperature_out_of_range, std::string("temperature 700 K") + kAboveCurve},
    {"entropy at zero pressure", [] { return d2o::entropy(0.0f, 400.0f); },
     [] { return d2o::entropy(1000.0f, 400.0f); }, fatal::sqrt_of_negative,
     no_guess("          .0000000       400.0000000"), ErrorKind::pressure_out_of_range,
     "pressure 0 kPa is not above 0"},
    {"single-phase row below the saturation curve's temperatures",
     [] { return d2o::single_phase_row(1000.0f, 270.0f).volume; },
     [] { return d2o::single_phase_row(1000.0f, 300.0f).volume; }, fatal::ln_of_non_positive,
     temperature_out_of_range("   270.00"), ErrorKind::temperature_out_of_range,
     std::string("temperature 270 K") + kBelowCurve},
    // 21660 * 1.00001 = 21660.2169 kPa, above the 21660.1 kPa of the density solver.
    {"saturated liquid at the critical temperature",
     [] { return d2o::saturated_liquid_enthalpy(643.89f); },
     [] { return d2o::saturated_liquid_enthalpy(600.0f); }, fatal::sqrt_of_negative,
     no_guess("     21660.2200000       643.8900000"), ErrorKind::no_starting_density,
     "the density solver has no starting density at 21660\\.21[0-9]* kPa and 643\\.89 K, the "
     "pressure just above saturation that the saturated liquid needs: it is above the solver's "
     "highest pressure, 21660\\.1 kPa"},
    // The correlation would extrapolate: refused as the saturation curve refuses it.
    {"saturated vapour below the saturation curve",
     [] { return d2o::saturated_vapour_volume(250.0f); },
     [] { return d2o::saturated_vapour_volume(300.0f); }, fatal::ln_of_non_positive,
     temperature_out_of_range("   250.00"), ErrorKind::temperature_out_of_range,
     std::string("temperature 250 K") + kBelowCurve},
    // Near the critical point the trial volume turns negative.
    {"density where the iteration does not converge",
     [] { return d2o::density(21638.0f, 643.81f); }, [] { return d2o::density(20000.0f, 600.0f); },
     fatal::sqrt_of_negative,
     "*** NO CONVERGENCE IN RHOD2O SUBR ***  P(KPa),T(K)=\n     21638.0000000       643.8100000",
     ErrorKind::no_convergence,
     "the density iteration does not converge at 21638 kPa and 643\\.81 K"},
    // Not a number: no routine is asked.
    {"saturation pressure of a NaN",
     [] { return d2o::saturation_pressure(std::numeric_limits<float>::quiet_NaN()); },
     [] { return d2o::saturation_pressure(500.0f); }, fatal::real_indefinite, "",
     ErrorKind::invalid_argument, "temperature nan K is not a finite number"},
    {"density at an infinite pressure",
     [] { return d2o::density(std::numeric_limits<float>::infinity(), 500.0f); },
     [] { return d2o::density(1000.0f, 500.0f); }, fatal::real_indefinite, "",
     ErrorKind::invalid_argument, "pressure inf kPa is not a finite number"},
};

TEST(ApiErrors, ThrowTheReportAndTheCauseAndLeaveTheLibraryUsable) {
  for (const FailingCall& call : kFailingCalls) {
    SCOPED_TRACE(call.what);
    const float before = call.valid();
    try {
      call.fail();
      ADD_FAILURE() << "no exception";
    } catch (const d2o::Error& error) {
      EXPECT_EQ(error.code(), call.condition.code);
      EXPECT_EQ(error.message(), call.condition.message);
      EXPECT_EQ(error.status(), call.condition.status);
      EXPECT_EQ(error.diagnostic(), call.diagnostic);
      EXPECT_EQ(error.kind(), call.kind) << d2o::to_string(error.kind());
      EXPECT_TRUE(std::regex_match(error.what(), std::regex(call.reason)))
          << error.what() << "\n  does not match\n"
          << call.reason;
    }
    EXPECT_EQ(call.valid(), before);
  }
}

// Every refusal says as numbers what it refused: the quantity, the value and the limit it passed
// (the limits those of the routines and of the formulation's documented range; NaN for none).
TEST(ApiErrors, RefusalsCarryTheQuantityItsValueAndTheLimit) {
  using d2o::Quantity;
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void()> call;
    Quantity quantity;
    double value, limit;
    double tolerance;  // of both: 0 for exact, else for the numbers a computation reached
  };
  const Case cases[] = {
      {"legacy T above the curve", [] { d2o::saturation_pressure(700.0f); }, Quantity::temperature,
       700.0, 643.89f, 0.0},
      {"legacy T just above the critical temperature", [] { d2o::saturation_pressure(643.8901f); },
       Quantity::temperature, 643.8901f, 643.89f, 0.0},
      {"legacy P of zero", [] { d2o::saturation_temperature(0.0f); }, Quantity::pressure, 0.0, 0.0,
       0.0},
      // 643.89 / (1 - ln(0.5 / 21660) / 7.85) = 272.829 K, below 276.949 K.
      {"legacy P below the curve: its temperature estimate",
       [] { d2o::saturation_temperature(0.5f); }, Quantity::temperature, 272.829, 276.949f, 0.01},
      {"legacy P above the density solver's", [] { d2o::density(21700.0f, 600.0f); },
       Quantity::pressure, 21700.0, 21660.1f, 0.0},
      {"legacy T above the density solver's", [] { d2o::internal_energy(1000.0f, 1100.0f); },
       Quantity::temperature, 1100.0, 1073.16f, 0.0},
      // 21660 * 1.00001 kPa, the pressure just above saturation the liquid needs.
      {"legacy liquid at the critical temperature", [] { d2o::saturated_liquid_enthalpy(643.89f); },
       Quantity::pressure, 21660.2166, 21660.1f, 0.01},
      {"legacy no convergence", [] { d2o::density(21638.0f, 643.81f); }, Quantity::none, kNone,
       kNone, 0.0},
      {"legacy infinite P", [] { d2o::density(kInf, 500.0f); }, Quantity::pressure, kInf, kNone,
       0.0},
      {"IAPWS-2017 p below 1e-140 kPa", [] { d2o::iapws2017::state_pt(1e-150, 633.15); },
       Quantity::pressure, 1e-150, 1e-140, 0.0},
      {"IAPWS-2017 saturation above 0.1 mK below Tc",
       [] { d2o::iapws2017::saturation_by_temperature(700.0); }, Quantity::temperature, 700.0,
       643.847 - 1e-4, 0.0},
      {"IAPWS-2017 x above 1", [] { d2o::iapws2017::state_px(100.0, 1.5); },
       Quantity::vapour_fraction, 1.5, 1.0, 0.0},
      {"IAPWS-2017 x not a number", [] { d2o::iapws2017::state_tx(400.0, kNone); },
       Quantity::vapour_fraction, kNone, kNone, 0.0},
      {"IAPWS-2017 density below 1e-150 kg/m3", [] { d2o::iapws2017::state_trho(300.0, 1e-200); },
       Quantity::density, 1e-200, 1e-150, 0.0},
      // The melting pressure of ice VI at 280 K, as the release's equation gives it.
      {"IAPWS-2017 solid", [] { d2o::iapws2017::state_pt(1e6, 280.0); }, Quantity::pressure, 1e6,
       685637.4963, 1e-3},
      {"IAPWS-2017 surface tension above Tc", [] { d2o::iapws2017::surface_tension(700.0); },
       Quantity::temperature, 700.0, 643.847, 0.0},
  };
  auto same = [](double a, double b, double tolerance) {
    return (std::isnan(a) && std::isnan(b)) || a == b || std::abs(a - b) <= tolerance;
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const d2o::Error& error) {
      const d2o::Refusal& r = error.refusal();
      EXPECT_EQ(r.quantity, c.quantity) << c.what << ": " << d2o::to_string(r.quantity);
      EXPECT_TRUE(same(r.value, c.value, c.tolerance)) << c.what << ": value " << r.value;
      EXPECT_TRUE(same(r.limit, c.limit, c.tolerance)) << c.what << ": limit " << r.limit;
    }
  }
}

// The density solver and the entropy start with remembered arguments 0 and 0: on a fresh thread
// a first call with P = 0 and T = 0 must be refused like any other pressure not above 0, not
// answered from those zeros.
TEST(ApiErrors, NoAnswerFromTheStartingZeros) {
  const std::function<float(float, float)> functions[] = {d2o::density, d2o::internal_energy,
                                                          d2o::enthalpy, d2o::entropy};
  for (const auto& property : functions) {
    std::thread fresh([&] {
      try {
        property(0.0f, 0.0f);
        ADD_FAILURE() << "answered P = 0, T = 0";
      } catch (const d2o::Error& error) {
        EXPECT_EQ(error.code(), fatal::sqrt_of_negative.code);
        EXPECT_EQ(error.kind(), ErrorKind::pressure_out_of_range);
        EXPECT_EQ(error.diagnostic(), no_guess("          .0000000          .0000000"));
      }
    });
    fresh.join();
  }
}

TEST(ApiErrors, AreRuntimeErrors) {
  EXPECT_THROW(d2o::saturation_pressure(0.0f), std::runtime_error);
}

// The density solver stores P and T before its range test, and the entropy stores them before
// the density is found: after a failure at some P and T, a call at the same P and T must fail
// again instead of answering with the density or entropy of the call before.
TEST(ApiErrors, FailedCallLeavesNothingRemembered) {
  const std::function<float(float, float)> functions[] = {d2o::density, d2o::entropy};
  for (const auto& property : functions) {
    const float valid = property(20000.0f, 600.0f);
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        property(21700.0f, 600.0f);
        ADD_FAILURE() << "attempt " << attempt << " returned";
      } catch (const d2o::Error& error) {
        EXPECT_EQ(error.code(), fatal::sqrt_of_negative.code);
      }
    }
    EXPECT_EQ(property(20000.0f, 600.0f), valid);
  }
}

}  // namespace
