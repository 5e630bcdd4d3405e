// Failures as exceptions: each call the program would end with its fatal report throws d2o::Error
// with that report's code and message and the diagnostic lines before it, and the library goes
// on: the next call of the same function is right, and a failed call leaves nothing remembered.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "d2o/d2o.h"

namespace {

constexpr const char* kLn = "LN of non-positive argument ";
constexpr const char* kSqrt = "SQRT of negative argument ";
constexpr const char* kPower = "negative REAL to REAL power ";

// The no-guess message and the list-directed line of P and T (fixed notation, 7 decimals,
// right-aligned in 17 columns after one blank).
std::string no_guess(const std::string& values) {
  return "*** NO GUESS IN RHOD2O SUBR ***  P(KPa),T(K)=\n" + values;
}

std::string temperature_out_of_range(const std::string& T) {
  return "*** TEMP." + T + " DEG. K OUT OF RANGE IN PSD2O ***";
}

struct FailingCall {
  const char* what;
  std::function<float()> fail;   // a call the program ends with a fatal report
  std::function<float()> valid;  // a valid call of the same function
  std::uint16_t code;
  const char* message;
  std::string diagnostic;
};

const FailingCall kFailingCalls[] = {
    {"saturation pressure above the curve", [] { return d2o::saturation_pressure(700.0f); },
     [] { return d2o::saturation_pressure(500.0f); }, 2105, kLn,
     temperature_out_of_range("   700.00")},
    {"saturation pressure just above the critical temperature",
     [] { return d2o::saturation_pressure(643.8901f); },
     [] { return d2o::saturation_pressure(643.89f); }, 2133, kPower, ""},
    {"saturation temperature of zero pressure", [] { return d2o::saturation_temperature(0.0f); },
     [] { return d2o::saturation_temperature(100.0f); }, 2105, kLn, ""},
    // First estimate 643.89 / (1 - ln(0.5 / 21660) / 7.85) = 272.829 K.
    {"saturation temperature below the curve", [] { return d2o::saturation_temperature(0.5f); },
     [] { return d2o::saturation_temperature(1.0f); }, 2105, kLn,
     temperature_out_of_range("   272.83")},
    // First estimate 643.89 / (1 - ln(30000 / 21660) / 7.85) = 671.764 K.
    {"saturation row above the critical pressure",
     [] { return d2o::saturation_row_by_pressure(30000.0f).temperature; },
     [] { return d2o::saturation_row_by_pressure(20000.0f).temperature; }, 2105, kLn,
     temperature_out_of_range("   671.76")},
    {"density above the highest pressure", [] { return d2o::density(21700.0f, 600.0f); },
     [] { return d2o::density(20000.0f, 600.0f); }, 2104, kSqrt,
     no_guess("     21700.0000000       600.0000000")},
    {"internal energy above the highest temperature",
     [] { return d2o::internal_energy(1000.0f, 1100.0f); },
     [] { return d2o::internal_energy(1000.0f, 500.0f); }, 2104, kSqrt,
     no_guess("      1000.0000000      1100.0000000")},
    {"enthalpy above the saturation curve's temperatures",
     [] { return d2o::enthalpy(1000.0f, 700.0f); }, [] { return d2o::enthalpy(1000.0f, 600.0f); },
     2105, kLn, temperature_out_of_range("   700.00")},
    {"entropy at zero pressure", [] { return d2o::entropy(0.0f, 400.0f); },
     [] { return d2o::entropy(1000.0f, 400.0f); }, 2104, kSqrt,
     no_guess("          .0000000       400.0000000")},
    {"single-phase row below the saturation curve's temperatures",
     [] { return d2o::single_phase_row(1000.0f, 270.0f).volume; },
     [] { return d2o::single_phase_row(1000.0f, 300.0f).volume; }, 2105, kLn,
     temperature_out_of_range("   270.00")},
    // 21660 * 1.00001 = 21660.2169 kPa, above the 21660.1 kPa of the density solver.
    {"saturated liquid at the critical temperature",
     [] { return d2o::saturated_liquid_enthalpy(643.89f); },
     [] { return d2o::saturated_liquid_enthalpy(600.0f); }, 2104, kSqrt,
     no_guess("     21660.2200000       643.8900000")},
    // The correlation would extrapolate: refused as the saturation curve refuses it.
    {"saturated vapour below the saturation curve",
     [] { return d2o::saturated_vapour_volume(250.0f); },
     [] { return d2o::saturated_vapour_volume(300.0f); }, 2105, kLn,
     temperature_out_of_range("   250.00")},
};

TEST(ApiErrors, ThrowTheReportAndLeaveTheLibraryUsable) {
  for (const FailingCall& call : kFailingCalls) {
    SCOPED_TRACE(call.what);
    const float before = call.valid();
    try {
      call.fail();
      ADD_FAILURE() << "no exception";
    } catch (const d2o::Error& error) {
      EXPECT_EQ(error.code(), call.code);
      EXPECT_EQ(error.message(), call.message);
      EXPECT_STREQ(error.what(), call.message);
      EXPECT_EQ(error.status(), 0);
      EXPECT_EQ(error.diagnostic(), call.diagnostic);
    }
    EXPECT_EQ(call.valid(), before);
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
        EXPECT_EQ(error.code(), 2104);
      }
    }
    EXPECT_EQ(property(20000.0f, 600.0f), valid);
  }
}

}  // namespace
