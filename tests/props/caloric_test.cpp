// Caloric routines: the one-entry caches of URD2O and SD2O and what they remember when.
#include <gtest/gtest.h>

#include "props/props.h"
#include "tests/props/stop.h"

namespace {

using props::property_counters;
using props_test::stop_of;

class Caloric : public props_test::PropertyTest {};

std::uint64_t derivatives() {
  return property_counters().caloric_derivatives;
}

TEST_F(Caloric, URD2OAnswersOnlyAnIdenticalRepeatFromMemory) {
  struct Call {
    float rho, T;
    bool computes;
  };
  const Call calls[] = {
      {1000.0f, 400.0f, true}, {1000.0f, 400.0f, false},  // repeat
      {1000.0f, 401.0f, true},                            // other temperature
      {1001.0f, 401.0f, true},                            // other density
      {1000.0f, 400.0f, true},  // back to the first state: only one is remembered
  };
  float first = 0.0f;
  for (const Call& call : calls) {
    SCOPED_TRACE(testing::Message() << call.rho << " kg/m3, " << call.T << " K");
    const auto before = derivatives();
    const auto evaluations = property_counters().ad2o_evaluations;
    const float u = props::URD2O(call.rho, call.T);
    EXPECT_EQ(derivatives() - before, call.computes ? 1u : 0u);
    EXPECT_EQ(property_counters().ad2o_evaluations - evaluations, call.computes ? 2u : 0u);
    if (&call == &calls[0]) first = u;
    if (call.rho == calls[0].rho && call.T == calls[0].T) {
      EXPECT_EQ(u, first);
    }
  }
}

// The derivative leaves AD2O remembering T itself (T + dT is evaluated first).
TEST_F(Caloric, AD2OIsLeftAtTheTemperatureOfTheCall) {
  props::URD2O(1000.0f, 400.0f);
  const auto parts = property_counters().ad2o_temperature_parts;
  props::AD2O(900.0, 400.0);
  EXPECT_EQ(property_counters().ad2o_temperature_parts, parts);
}

// SD2O answers a repeat without asking RHOD2O, even when RHOD2O has forgotten that state.
TEST_F(Caloric, SD2OAnswersARepeatWithoutTheDensity) {
  const float s = props::SD2O(1000.0f, 450.0f);
  props::RHOD2O(2000.0f, 450.0f);
  const auto before = property_counters();
  EXPECT_EQ(props::SD2O(1000.0f, 450.0f), s);
  EXPECT_EQ(property_counters().density_solutions, before.density_solutions);
  EXPECT_EQ(property_counters().ad2o_evaluations, before.ad2o_evaluations);
}

// SD2O remembers P and T before it asks for the density: after a call that stopped inside
// RHOD2O, a repeat returns the entropy of the call before it, until the state is reset.
TEST_F(Caloric, StoppedSD2OLeavesItsArgumentsRemembered) {
  const float before = props::SD2O(1000.0f, 450.0f);
  ASSERT_TRUE(stop_of([] { props::SD2O(1000.0f, 1100.0f); }));
  float repeat = 0.0f;
  EXPECT_FALSE(stop_of([&] { repeat = props::SD2O(1000.0f, 1100.0f); }));
  EXPECT_EQ(repeat, before);
  props::reset_property_state();
  EXPECT_TRUE(stop_of([] { props::SD2O(1000.0f, 1100.0f); }));
}

// In a row of the single-phase table only the first request solves for the density, and the
// enthalpy reuses the internal energy that UD2O computed.
TEST_F(Caloric, OneRowSolvesOnceAndDifferentiatesTwice) {
  const auto before = property_counters();
  props::single_phase_row(1000.0f, 450.0f);
  EXPECT_EQ(property_counters().density_solutions - before.density_solutions, 1u);
  EXPECT_EQ(property_counters().caloric_derivatives - before.caloric_derivatives, 2u);
}

}  // namespace
