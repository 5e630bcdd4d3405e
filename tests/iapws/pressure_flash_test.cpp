// The states by (p, h), (p, s) and (p, u) next to the saturation curve, where the phase is decided
// by the expansions of the saturated values or, within their bound, by the saturated states
// themselves: on either side of the bound the single phase whose value is the one asked for, on
// the curve the saturated state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "iapws/formulation.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

struct PressurePair {
  const char* name;
  StableState (*state)(double p, double value);
  double State::*member;
  double bound;
};
const PressurePair pressure_pairs[] = {
    {"(p, h)", stable_state_ph, &State::h, saturated_enthalpy_bound},
    {"(p, s)", stable_state_ps, &State::s, saturated_entropy_bound},
    {"(p, u)", stable_state_pu, &State::u, saturated_enthalpy_bound},
};

TEST(PressureFlash, NextToTheSaturationCurveOnBothSidesOfTheExpansionsBound) {
  for (const double p : {0.67, 5.0, 100.0, 1000.0, 10000.0, 20000.0, 21600.0}) {
    const Saturation saturation = saturation_at_p(p);
    for (const PressurePair& pair : pressure_pairs) {
      const double liquid = saturation.liquid.*pair.member;
      const double vapour = saturation.vapour.*pair.member;
      // The Newton steps end within some 1e-14 of the root's temperature.
      const double rounding = 2e-14 * (std::abs(liquid) + std::abs(vapour));
      double previous_liquid_T = saturation.T, previous_vapour_T = saturation.T;
      for (const double distance : {0.0, 0.3, 1.0, 3.0, 30.0, 3e3}) {
        const std::string what = std::string(pair.name) + " at p = " + std::to_string(p) +
                                 " kPa, " + std::to_string(distance) + " bounds from the curve";
        const double offset = distance * pair.bound;
        const StableState below = pair.state(p, liquid - offset);
        const StableState above = pair.state(p, vapour + offset);
        if (distance == 0.0) {
          EXPECT_EQ(below.phase, Phase::two_phase) << what;
          EXPECT_EQ(below.x, 0.0) << what;
          EXPECT_EQ(above.phase, Phase::two_phase) << what;
          EXPECT_EQ(above.x, 1.0) << what;
          continue;
        }
        EXPECT_EQ(below.phase, Phase::liquid) << what;
        EXPECT_EQ(above.phase, Phase::vapour) << what;
        EXPECT_NEAR(below.state.*pair.member, liquid - offset, rounding) << what;
        EXPECT_NEAR(above.state.*pair.member, vapour + offset, rounding) << what;
        // Farther from the curve, farther from its temperature.
        EXPECT_LE(below.state.T, previous_liquid_T) << what;
        EXPECT_GE(above.state.T, previous_vapour_T) << what;
        previous_liquid_T = below.state.T;
        previous_vapour_T = above.state.T;
      }
    }
  }
}

}  // namespace
}  // namespace formulation2017
