// The words of a stop that no table reaches end to end: the floating-point conditions of the
// legacy arithmetic, worded by their codes alone, the other failures of either library in its
// own words, and the three curves a solid state names, from the error's data.
#include "cli/failure_cause.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using d2o::ErrorKind;

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// An error of the legacy library as its report gives it.
d2o::Error legacy(ErrorKind kind, std::uint16_t code, const char* message) {
  return d2o::Error(kind, "words", code, message, 0, "");
}

// An error of IAPWS-2017: code 0, its message as what().
d2o::Error iapws(ErrorKind kind, const std::string& reason, const d2o::Solid& solid = {}) {
  const std::string message = "iapws2017: " + reason;
  return d2o::Error(kind, message, 0, message, 0, "", {d2o::Quantity::pressure, 1e6, 5e5}, solid);
}

TEST(FailureCause, FromTheErrorsDataAlone) {
  const cli::TableRequest request;  // saturation-t
  const struct {
    d2o::Error error;
    const char* words;
  } cases[] = {
      {legacy(ErrorKind::floating_point, 2100, "REAL divide by zero "),
       "makes the property calculation divide by zero"},
      {legacy(ErrorKind::floating_point, 2101, "REAL math overflow "),
       "makes the property calculation overflow"},
      {legacy(ErrorKind::floating_point, 2136, "REAL Indefinite (uninitialized or previous error)"),
       "makes the property calculation invalid"},
      {legacy(ErrorKind::floating_point, 2103, "EXP argument range "),
       "stops the property library: EXP argument range (error 2103)"},
      {iapws(ErrorKind::no_convergence, "the density did not converge"),
       "stops the IAPWS-2017 formulation: the density did not converge"},
      {iapws(ErrorKind::no_phase, "no vapour at 300 K"),
       "stops the IAPWS-2017 formulation: no vapour at 300 K"},
      // A solid state a flash found, without the curves: its own words.
      {iapws(ErrorKind::solid_phase, "h = 1 kJ/kg at 1000 kPa is below the fluid's"),
       "stops the IAPWS-2017 formulation: h = 1 kJ/kg at 1000 kPa is below the fluid's"},
      {iapws(ErrorKind::solid_phase, "solid", {d2o::Ice::ih, 250.0, 0.0651, kNone}),
       "is solid (ice Ih): its sublimation pressure at 250 K is 0.0651 kPa"},
      {iapws(ErrorKind::solid_phase, "solid", {d2o::Ice::ih, 263.15, 0.19, 152137.1}),
       "is solid (ice Ih): its sublimation pressure at 263.15 K is 0.19 kPa and its melting "
       "pressure 152137.1 kPa"},
      {iapws(ErrorKind::solid_phase, "solid", {d2o::Ice::v, 270.0, kNone, 526031.3982611549}),
       "is solid (ice V): its melting pressure at 270 K is 526031.3983 kPa"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cli::failure_cause(c.error, request, 100), c.words) << c.error.what();
}

}  // namespace
