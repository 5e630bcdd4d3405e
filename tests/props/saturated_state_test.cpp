// Saturated-state routines: where each switches from its correlation to the equation of state,
// and that the two methods meet at the switch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "props/props.h"
#include "tests/props/stop.h"

namespace {

using props::property_counters;
using props_test::stop_of;

constexpr float kInf = std::numeric_limits<float>::infinity();

using Property = float (*)(float);

struct Routine {
  const char* name;
  Property f;
};

const Routine kRoutines[] = {{"VFD2O", props::VFD2O},
                             {"VGD2O", props::VGD2O},
                             {"HFD2O", props::HFD2O},
                             {"HGD2O", props::HGD2O}};

class SaturatedState : public props_test::PropertyTest {};

// True when f(T) used the equation of state, which alone evaluates the saturation pressure.
bool uses_equation_of_state(Property f, float T) {
  props::reset_property_state();
  const auto before = property_counters().psd2o_evaluations;
  f(T);
  return property_counters().psd2o_evaluations != before;
}

TEST_F(SaturatedState, BranchLimits) {
  const float below_591 = std::nextafter(591.0f, 0.0f);
  const float above_280 = std::nextafter(280.0f, kInf);
  struct Case {
    Property f;
    float T;
    bool equation_of_state;
  };
  const Case cases[] = {
      {props::VFD2O, 280.0f, true},     {props::VFD2O, above_280, false},
      {props::VFD2O, below_591, false}, {props::VFD2O, 591.0f, true},
      {props::VGD2O, 280.0f, false},    {props::VGD2O, below_591, false},
      {props::VGD2O, 591.0f, true},     {props::HFD2O, 280.0f, false},
      {props::HFD2O, below_591, false}, {props::HFD2O, 591.0f, true},
      {props::HGD2O, 280.0f, false},    {props::HGD2O, below_591, false},
      {props::HGD2O, 591.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.T);
    EXPECT_EQ(uses_equation_of_state(c.f, c.T), c.equation_of_state);
  }
}

// At 591 K the correlations and the equation of state differ by about one part in ten
// thousand or less; a wrong coefficient or a wrong phase shows as a far larger step.
TEST_F(SaturatedState, MethodsMeetAt591K) {
  const float below_591 = std::nextafter(591.0f, 0.0f);
  for (const Routine& r : kRoutines) {
    SCOPED_TRACE(r.name);
    const float correlation = r.f(below_591);
    const float equation_of_state = r.f(591.0f);
    EXPECT_NEAR(equation_of_state / correlation, 1.0f, 2e-4f);
  }
}

// The correlations of the vapour and the liquid enthalpy hold below 591 K however low T is,
// and never stop; the liquid volume below 280 K comes from the equation of state, whose gate
// refuses temperatures below 276.949 K.
TEST_F(SaturatedState, LowTemperatures) {
  EXPECT_FALSE(stop_of([] { props::VGD2O(250.0f); }));
  EXPECT_FALSE(stop_of([] { props::HGD2O(250.0f); }));
  EXPECT_FALSE(stop_of([] { props::HFD2O(250.0f); }));
  EXPECT_NEAR(props::HFD2O(276.949f), 0.0f, 0.5f);
  const auto stop = stop_of([] { props::VFD2O(276.0f); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->code, 2105);
}

// At 643.89 K the liquid is asked for at 21660 * 1.00001 kPa, beyond the highest pressure of
// the density solver; the vapour pressure stays below it.
TEST_F(SaturatedState, LiquidAtTheCriticalTemperatureHasNoStart) {
  for (Property f : {props::VFD2O, props::HFD2O}) {
    props::reset_property_state();
    const auto stop = stop_of([&] { f(643.89f); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->code, 2104);
    EXPECT_EQ(stop->output.find("\r\n*** NO GUESS IN RHOD2O SUBR ***"), 0u);
  }
  props::reset_property_state();
  float vg = 0.0f;
  EXPECT_FALSE(stop_of([&] { vg = props::VGD2O(643.89f); }));
  EXPECT_GT(vg, 0.0f);
}

}  // namespace
