// The temperature cache of AD2O: reused only for the same temperature, never changing a result.
#include <gtest/gtest.h>

#include "props/props.h"
#include "tests/props/stop.h"

namespace {

using props::AD2O;
using props::property_counters;

class Helmholtz : public props_test::PropertyTest {};

// Evaluates AD2O after a fresh start, so its temperature part is computed for this call.
double fresh_AD2O(double rho, double T) {
  props::reset_property_state();
  return AD2O(rho, T);
}

TEST_F(Helmholtz, RememberedTemperaturePartGivesTheFreshResult) {
  struct Case {
    double rho_first, rho_second, T;
  };
  const Case cases[] = {
      {1100.0, 1050.0, 300.0},  // liquid
      {5.0, 5.00005, 500.0},    // vapour, a central-difference neighbour
      {400.0, 360.0, 643.89f},  // near the critical point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    const double expected = fresh_AD2O(c.rho_second, c.T);
    props::reset_property_state();
    AD2O(c.rho_first, c.T);
    const auto parts = property_counters().ad2o_temperature_parts;
    EXPECT_EQ(AD2O(c.rho_second, c.T), expected);
    EXPECT_EQ(property_counters().ad2o_temperature_parts, parts);
  }
}

// T2 differs from T1 only beyond 32-bit precision: the temperature is compared as a double.
TEST_F(Helmholtz, OnlyOneTemperatureIsRemembered) {
  const double T1 = 400.0, T2 = 400.0 + 1e-9;
  const auto start = property_counters().ad2o_temperature_parts;
  AD2O(900.0, T1);
  AD2O(900.0, T2);
  const double back = AD2O(900.0, T1);
  EXPECT_EQ(property_counters().ad2o_temperature_parts - start, 3u);
  EXPECT_EQ(back, fresh_AD2O(900.0, T1));
  EXPECT_NE(AD2O(900.0, T2), back);
}

}  // namespace
