// Density solver: the range limits and their messages, the choice of the starting density, the
// remembered answer, and the stops of the bounded iterations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

#include "props/props.h"
#include "tests/props/stop.h"

namespace {

using props::property_counters;
using props::RHOD2O;
using props_test::stop_of;

constexpr float kInf = std::numeric_limits<float>::infinity();

// The two records of a density-solver message: the message (after an empty record) and the
// list-directed write of P and T, each value in a 17-character field after one blank.
std::string message(const char* text, const char* P_field, const char* T_field) {
  return std::string("\r\n*** ") + text + " IN RHOD2O SUBR ***  P(KPa),T(K)=\r\n " + P_field + " " +
         T_field;
}

class Density : public props_test::PropertyTest {};

TEST_F(Density, RangeLimits) {
  struct Case {
    float P, T;
    int code;  // 0: a density is returned
    std::string output;
  };
  const Case cases[] = {
      {21660.1f, 600.0f, 0, ""},
      {std::nextafter(21660.1f, kInf), 600.0f, 2104,
       message("NO GUESS", "    21660.1000000", "      600.0000000")},
      {1000.0f, std::nextafter(1073.16f, kInf), 2104,
       message("NO GUESS", "     1000.0000000", "     1073.1600000")},
      // 1073.16 K passes the range test and stops in the temperature gate of PSD2O.
      {1000.0f, 1073.16f, 2105, "\r\n*** TEMP.  1073.16 DEG. K OUT OF RANGE IN PSD2O ***\r\n"},
      // A pressure not above 0 has no vapour start.
      {0.0f, 600.0f, 2104, message("NO GUESS", "         .0000000", "      600.0000000")},
      {-5.0f, 600.0f, 2104, message("NO GUESS", "       -5.0000000", "      600.0000000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P << " kPa, " << c.T << " K");
    props::reset_property_state();
    float rho = 0.0f;
    const auto stop = stop_of([&] { rho = RHOD2O(c.P, c.T); });
    if (c.code == 0) {
      ASSERT_FALSE(stop);
      EXPECT_GT(rho, 700.0f);
      continue;
    }
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->code, c.code);
    EXPECT_EQ(stop->output, c.output);
  }
}

TEST_F(Density, FullScreenOfTheNoGuessStop) {
  const auto stop = stop_of([] { RHOD2O(1000.0f, 1100.0f); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->screen(),
            "\r\n*** NO GUESS IN RHOD2O SUBR ***  P(KPa),T(K)=\r\n"
            "      1000.0000000      1100.0000000\r\n"
            "? Error: SQRT of negative argument \r\n"
            "  Error Code 2104\r\n"
            "PC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000\r\n");
}

// The phase test compares P with PSD2O(T): strictly above takes the liquid start, equal takes
// the vapour start (a Dieterici iteration), and above 643.889 K the vapour start is taken at
// any pressure.
TEST_F(Density, StartingDensity) {
  const float ps = props::PSD2O(600.0f);
  struct Case {
    float P, T;
    bool vapour_start;
  };
  const Case cases[] = {
      {std::nextafter(ps, kInf), 600.0f, false},        {ps, 600.0f, true},
      {std::nextafter(ps, 0.0f), 600.0f, true},         {21660.1f, 643.889f, false},
      {21660.1f, std::nextafter(643.889f, kInf), true}, {21660.1f, 643.89f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P << " kPa, " << c.T << " K");
    props::reset_property_state();
    stop_of([&] { RHOD2O(c.P, c.T); });
    EXPECT_EQ(property_counters().last_dieterici_passes > 0, c.vapour_start);
  }
  props::reset_property_state();
  EXPECT_GT(RHOD2O(std::nextafter(ps, kInf), 600.0f), 700.0f);  // liquid root
  EXPECT_LT(RHOD2O(ps, 600.0f), 100.0f);                        // vapour root
}

TEST_F(Density, RepeatIsAnsweredFromMemory) {
  const float first = RHOD2O(1000.0f, 500.0f);
  const auto before = property_counters();
  EXPECT_EQ(RHOD2O(1000.0f, 500.0f), first);
  EXPECT_EQ(property_counters().psd2o_evaluations, before.psd2o_evaluations);
  EXPECT_EQ(property_counters().ad2o_evaluations, before.ad2o_evaluations);
  // Another pressure or another temperature solves again.
  RHOD2O(1000.5f, 500.0f);
  RHOD2O(1000.5f, 500.5f);
  EXPECT_EQ(property_counters().density_solutions, before.density_solutions + 2);
}

// Each thread remembers its own answer: another thread solves the same state afresh.
TEST_F(Density, EachThreadHasItsOwnMemory) {
  const float here = RHOD2O(1000.0f, 500.0f);
  float there = 0.0f;
  std::uint64_t solutions_there = 0;
  std::thread([&] {
    there = RHOD2O(1000.0f, 500.0f);
    solutions_there = property_counters().density_solutions;
  }).join();
  EXPECT_EQ(there, here);
  EXPECT_EQ(solutions_there, 1u);
}

TEST_F(Density, ProgramStartAnswersZeroForZeroArguments) {
  EXPECT_EQ(RHOD2O(0.0f, 0.0f), 0.0f);
}

// P and T are remembered before the range test: a stopped call leaves them with the previous
// density, which an identical repeat returns, until the state is reset.
TEST_F(Density, StoppedCallLeavesItsArgumentsRemembered) {
  const float before = RHOD2O(1000.0f, 500.0f);
  ASSERT_TRUE(stop_of([] { RHOD2O(1000.0f, 1100.0f); }));
  float repeat = 0.0f;
  EXPECT_FALSE(stop_of([&] { repeat = RHOD2O(1000.0f, 1100.0f); }));
  EXPECT_EQ(repeat, before);
  props::reset_property_state();
  EXPECT_TRUE(stop_of([] { RHOD2O(1000.0f, 1100.0f); }));
}

// Near the critical point the iterations are bounded: each of these ends with the
// no-convergence message and code 2104 instead of cycling or taking the logarithm of a
// negative density.
TEST_F(Density, IterationsThatFailStopWithAMessage) {
  struct Case {
    float P, T;
    const char* P_field;
    const char* T_field;
    bool runs_out;  // the Dieterici iteration uses up all its passes
  };
  const Case cases[] = {
      {21633.3f, 643.82f, "    21633.3000000", "      643.8200000", true},
      {21638.0f, 643.81f, "    21638.0000000", "      643.8100000", false},    // v < 0
      {21660.0f, 643.8895f, "    21660.0000000", "      643.8895000", false},  // rho <= 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.P << " kPa, " << c.T << " K");
    props::reset_property_state();
    const auto stop = stop_of([&] { RHOD2O(c.P, c.T); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->code, 2104);
    EXPECT_EQ(stop->output, message("NO CONVERGENCE", c.P_field, c.T_field));
    EXPECT_EQ(property_counters().last_dieterici_passes == props::MAXPASS, c.runs_out);
  }
}

}  // namespace
