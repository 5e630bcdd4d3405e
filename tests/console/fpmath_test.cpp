// The checked elementary functions on the extended type and the report of pending conditions:
// each domain or range error ends the run with its code, a condition is raised only by an
// operation that is performed, and the pending conditions are reported 2100 before 2101 before
// 2136.
#include "console/fpmath.h"

#include <gtest/gtest.h>

#include <functional>

#include "console_session.h"
#include "extended/conditions.h"

namespace {

using console::Extended;
using console_test::ConsoleSession;
using console_test::fatal_exit_of;

double value_of(Extended x) {
  return static_cast<double>(x);
}

TEST(CheckedFunctions, ComputeWithoutConditionsInTheirDomain) {
  ConsoleSession session;
  struct Case {
    const char* what;
    std::function<double()> compute;
    double expected;
  };
  const Case cases[] = {
      // A positive power of 0 is 0: the division of the negative powers is not performed.
      {"0^1.9", [] { return value_of(console::checked_pow(Extended(0), Extended(1.9))); }, 0.0},
      {"5^0", [] { return value_of(console::checked_pow(Extended(5), Extended(0))); }, 1.0},
      {"0^0", [] { return value_of(console::checked_pow(Extended(0), Extended(0))); }, 1.0},
      {"4^0.5", [] { return value_of(console::checked_pow(Extended(4), Extended(0.5))); }, 2.0},
      {"(-2)^3", [] { return value_of(console::checked_pow(Extended(-2), Extended(3))); }, -8.0},
      {"(-2)^2", [] { return value_of(console::checked_pow(Extended(-2), Extended(2))); }, 4.0},
      {"2^10", [] { return value_of(console::int_pow(Extended(2), 10)); }, 1024.0},
      {"2^-2", [] { return value_of(console::int_pow(Extended(2), -2)); }, 0.25},
      {"3^0", [] { return value_of(console::int_pow(Extended(3), 0)); }, 1.0},
      {"ln 1", [] { return value_of(console::checked_log(Extended(1))); }, 0.0},
      {"sqrt 0", [] { return value_of(console::checked_sqrt(Extended(0))); }, 0.0},
      {"exp 0 to float", [] { return double{console::checked_exp_float(Extended(0))}; }, 1.0},
      // Underflow is no error: e^-200 is 0 in 32 bits.
      {"exp -200 to float", [] { return double{console::checked_exp_float(Extended(-200))}; }, 0.0},
  };
  for (const Case& c : cases) {
    extended::take();
    const auto exit = fatal_exit_of([&] { EXPECT_EQ(c.compute(), c.expected) << c.what; });
    EXPECT_FALSE(exit.has_value()) << c.what << " ended the run with " << exit->code;
    EXPECT_EQ(extended::pending(), 0u) << c.what;
  }
}

TEST(CheckedFunctions, EndTheRunWithTheirCodes) {
  ConsoleSession session;
  struct Case {
    const char* what;
    std::function<void()> compute;
    int code;
  };
  const Case cases[] = {
      {"ln 0", [] { console::checked_log(Extended(0)); }, 2105},
      {"ln -1", [] { console::checked_log(Extended(-1)); }, 2105},
      {"sqrt -1", [] { console::checked_sqrt(Extended(-1)); }, 2104},
      {"(-8)^1.9", [] { console::checked_pow(Extended(-8), Extended(1.9)); }, 2133},
      // e^89 is above the largest float, e^710 above the largest double.
      {"exp 89 to float", [] { console::checked_exp_float(Extended(89)); }, 2103},
      {"exp 710 to double", [] { console::checked_exp_double(Extended(710)); }, 2103},
      // A negative power of 0 divides by zero; the check reports it.
      {"0^-1",
       [] {
         console::checked_pow(Extended(0), Extended(-1));
         console::check_fp_conditions();
       },
       2100},
  };
  for (const Case& c : cases) {
    extended::take();
    const auto exit = fatal_exit_of(c.compute);
    ASSERT_TRUE(exit.has_value()) << c.what;
    EXPECT_EQ(exit->code, c.code) << c.what;
    EXPECT_EQ(exit->status, 0) << c.what;
  }
}

TEST(CheckedFunctions, PendingConditionsAreReportedByPriority) {
  ConsoleSession session;
  struct Case {
    unsigned pending;
    int code;
  };
  const Case cases[] = {
      {extended::kDivideByZero | extended::kOverflow | extended::kInvalid, 2100},
      {extended::kOverflow | extended::kInvalid, 2101},
      {extended::kInvalid, 2136},
  };
  for (const Case& c : cases) {
    extended::take();
    extended::raise(c.pending);
    const auto exit = fatal_exit_of([] { console::check_fp_conditions(); });
    ASSERT_TRUE(exit.has_value()) << c.pending;
    EXPECT_EQ(exit->code, c.code) << c.pending;
    EXPECT_EQ(extended::pending(), 0u) << "the report clears the conditions";
  }
  EXPECT_FALSE(fatal_exit_of([] { console::check_fp_conditions(); }).has_value());
}

}  // namespace
