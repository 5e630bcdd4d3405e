// The temperature cache of AD2O: reused only for the same temperature, never changing a result
// or a condition.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "extended/bit_cast.h"
#include "extended/conditions.h"
#include "props/arithmetic.h"
#include "props/props.h"
#include "props/routines.h"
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

// T2 and T3 differ from T1 only beyond 32-bit precision: the temperature is compared as a double.
// The parts of the last two temperatures are remembered; a third takes the place of the older.
TEST_F(Helmholtz, TheLastTwoTemperaturesAreRemembered) {
  const double T1 = 400.0, T2 = 400.0 + 1e-9, T3 = 400.0 + 2e-9;
  const double expected1 = fresh_AD2O(900.0, T1), expected2 = fresh_AD2O(900.0, T2);
  ASSERT_NE(expected1, expected2);
  props::reset_property_state();
  const auto start = property_counters().ad2o_temperature_parts;
  const auto parts = [&] { return property_counters().ad2o_temperature_parts - start; };
  AD2O(900.0, T1);
  AD2O(900.0, T2);
  EXPECT_EQ(AD2O(900.0, T1), expected1);
  EXPECT_EQ(parts(), 2u);
  AD2O(900.0, T3);
  EXPECT_EQ(parts(), 3u);
  EXPECT_EQ(AD2O(900.0, T2), expected2);  // no longer remembered
  EXPECT_EQ(parts(), 4u);
  AD2O(900.0, T3);
  EXPECT_EQ(parts(), 4u);
}

// At T = 1000/1.553 K, tau - 1.553 is exactly 0 (1000/T rounds to 1.553) and the temperature
// part's reciprocal of it divides by zero. A call answered from the part before the latest
// raises what computing it raises, whether or not a condition was pending when it was computed.
TEST_F(Helmholtz, ThePartBeforeTheLatestRaisesItsConditionsAgain) {
  const double T = 1000.0 / 1.553, rho = 500.0;
  const auto bits = [](double x) { return extended::bit_cast<std::uint64_t>(x); };
  extended::take();
  const double fresh = fresh_AD2O(rho, T);
  const unsigned raised = extended::take();
  ASSERT_NE(raised & extended::kDivideByZero, 0u);
  for (const unsigned pending : {0u, unsigned{extended::kOverflow}}) {
    SCOPED_TRACE(pending);
    props::reset_property_state();
    extended::raise(pending);
    AD2O(rho, T);
    EXPECT_EQ(extended::take(), raised | pending);
    AD2O(rho, 600.0);
    extended::take();
    const auto parts = property_counters().ad2o_temperature_parts;
    EXPECT_EQ(bits(AD2O(rho, T)), bits(fresh));
    EXPECT_EQ(property_counters().ad2o_temperature_parts, parts);
    EXPECT_EQ(extended::take(), raised);
  }
}

// The pair of the caloric routines' difference quotients, the density's steps done once, gives
// each value, condition, remembered byte and count that its two calls give, for liquid, vapour
// and critical states, the temperature whose part divides by zero, densities whose steps overflow
// or are invalid, and a temperature at which the latest part is reused as it stands.
TEST_F(Helmholtz, APairIsItsTwoCalls) {
  struct Case {
    double rho, T1, T2;
  };
  const double Tz = 1000.0 / 1.553;  // tau - 1.553 is 0
  const Case cases[] = {
      {1100.0, 300.0003, 300.0}, {5.0, 500.0005, 500.0},   {400.0, 643.89, 643.89},
      {500.0, Tz, 600.0},        {500.0, 600.0, Tz},       {1e300, 400.0, 400.0004},
      {1e200, 400.0004, 400.0},  {-1e30, 400.0, 400.0004}, {0.0, 0.0, 0.0},
  };
  struct Outcome {
    std::uint64_t first = 0, second = 0;
    unsigned conditions = 0;
    int code = 0;  // of the stop, 0 if none
    std::vector<std::byte> remembered;
    std::uint64_t evaluations = 0, parts = 0;
    bool operator==(const Outcome&) const = default;
  };
  // The pair's or the two calls' outcome, after the part of T2 was made the latest.
  const auto outcome = [](const Case& c, bool pair) {
    props::reset_property_state();
    AD2O(900.0, c.T2);
    extended::take();
    const props::PropertyCounters start = property_counters();
    Outcome o;
    const auto stop = props_test::stop_of([&] {
      double first, second;
      if (pair) {
        const auto a = props::internal::AD2O_pair<props::internal::Checked>(c.rho, c.T1, c.T2);
        first = a.first, second = a.second;
      } else {
        first = AD2O(c.rho, c.T1);
        second = AD2O(c.rho, c.T2);
      }
      o.first = extended::bit_cast<std::uint64_t>(first);
      o.second = extended::bit_cast<std::uint64_t>(second);
      o.conditions = extended::take();
    });
    o.code = stop ? stop->code : 0;
    for (const props::RememberedBlock& block : props::remembered_blocks())
      o.remembered.insert(o.remembered.end(), block.values.begin(), block.values.end());
    o.evaluations = property_counters().ad2o_evaluations - start.ad2o_evaluations;
    o.parts = property_counters().ad2o_temperature_parts - start.ad2o_temperature_parts;
    return o;
  };
  bool stopped = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rho << " " << c.T1 << " " << c.T2);
    const Outcome calls = outcome(c, false);
    EXPECT_EQ(outcome(c, true), calls);
    stopped = stopped || calls.code != 0;
  }
  EXPECT_TRUE(stopped);
}

}  // namespace
