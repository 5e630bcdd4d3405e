// Saturation curve: the values the critical point pins, the temperature gate and the stops of
// TSD2O, with the exact text the program shows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "props/props.h"
#include "tests/props/stop.h"

namespace {

using props_test::PropertyTest;
using props_test::stop_of;

constexpr float kInf = std::numeric_limits<float>::infinity();

// The diagnostic of PSD2O: an empty record, the message with T as F9.2, an empty record.
std::string out_of_range(const char* temperature_f92) {
  return std::string("\r\n*** TEMP.") + temperature_f92 + " DEG. K OUT OF RANGE IN PSD2O ***\r\n";
}

class Saturation : public PropertyTest {};

TEST_F(Saturation, CriticalPointIsExact) {
  props::PSD2O(400.0f);  // leaves non-zero theta and lambda behind
  EXPECT_EQ(props::PSD2O(643.89f), 21660.0f);
  EXPECT_EQ(props::saturation_last().theta, 0.0f);
  EXPECT_EQ(props::saturation_last().lambda, 0.0f);
  EXPECT_EQ(props::TSD2O(21660.0f), 643.89f);
}

TEST_F(Saturation, GateOfPSD2O) {
  struct Case {
    float T;
    bool stops;
    int code;
    std::string output;
  };
  const Case cases[] = {
      {276.949f, false, 0, ""},
      {643.89f, false, 0, ""},
      {std::nextafter(276.949f, 0.0f), true, 2105, out_of_range("   276.95")},
      {643.8901f, true, 2133, ""},  // theta < 0 for the real power, no diagnostic
      {std::nextafter(643.8901f, kInf), true, 2105, out_of_range("   643.89")},
      {1000.0f, true, 2105, out_of_range("  1000.00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    float p = 0.0f;
    const auto stop = stop_of([&] { p = props::PSD2O(c.T); });
    ASSERT_EQ(stop.has_value(), c.stops);
    if (!c.stops) {
      EXPECT_GT(p, 0.0f);
      continue;
    }
    EXPECT_EQ(stop->code, c.code);
    EXPECT_EQ(stop->output, c.output);
  }
}

TEST_F(Saturation, FullScreenOfTheGateStop) {
  const auto stop = stop_of([] { props::PSD2O(std::nextafter(276.949f, 0.0f)); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->screen(),
            "\r\n*** TEMP.   276.95 DEG. K OUT OF RANGE IN PSD2O ***\r\n"
            "\r\n? Error: LN of non-positive argument \r\n"
            "  Error Code 2105\r\n"
            "PC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000\r\n");
}

// The first estimate Tc / (1 - ln(P/pc) / 7.85), worked by hand, is what the diagnostic shows.
TEST_F(Saturation, StopsOfTSD2O) {
  struct Case {
    float P;
    int code;
    std::string output;
  };
  const Case cases[] = {
      {0.5f, 2105, out_of_range("   272.83")},      // first estimate below 276.949 K
      {22000.0f, 2105, out_of_range("   645.17")},  // above pc: estimate above 643.8901 K
      {21660.025f, 2105, out_of_range("   643.89")},
      {21660.015f, 2133, ""},  // the estimate rounds to 643.8901 K itself
      {0.0f, 2105, ""},        // logarithm of 0, no diagnostic
      {-1.0f, 2105, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.P);
    const auto stop = stop_of([&] { props::TSD2O(c.P); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->code, c.code);
    EXPECT_EQ(stop->output, c.output);
  }
}

// Three Newton steps from the first estimate invert PSD2O to within a few float steps over the
// whole curve; a wrong derivative coefficient leaves a visible residue.
TEST_F(Saturation, TSD2OInvertsPSD2O) {
  for (float T : {280.0f, 350.0f, 450.0f, 550.0f, 620.0f, 643.0f}) {
    SCOPED_TRACE(T);
    EXPECT_NEAR(props::TSD2O(props::PSD2O(T)), T, 4e-4f);
  }
}

}  // namespace
