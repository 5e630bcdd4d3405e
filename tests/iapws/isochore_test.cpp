// The residual part on an isochore against the same part on an isotherm, and the temperature
// search along an isochore against the states it is given from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "iapws/constants.h"
#include "iapws/error.h"
#include "iapws/formulation.h"
#include "iapws/isochore_search.h"
#include "iapws/mixture.h"
#include "iapws/properties.h"
#include "iapws/reduced_helmholtz.h"
#include "iapws/stable_state.h"

namespace formulation2017 {
namespace {

// Every density of the range's liquid and vapour and every temperature: the isochore's sum is
// the isotherm's to the bit, and its tau derivatives for the steps are those of the isotherm,
// phi_ttt and phi_tttt the central differences of phi_tt and phi_ttt (the ideal part's from
// its own closed form).
TEST(ResidualIsochore, TheIsothermsNumbersAndTheirTemperatureSlopes) {
  for (const double delta : {1e-6, 0.01, 0.3, 0.95, 1.0, 1.6, 2.5, 3.3, 3.9}) {
    const ResidualIsochore isochore(delta);
    for (const double T : {210.0, 276.969, 400.0, 600.0, 643.847, 650.0, 825.0}) {
      SCOPED_TRACE("delta = " + std::to_string(delta) + ", T = " + std::to_string(T));
      const double tau = critical_temperature / T, log_tau = std::log(tau);
      const ResidualIsotherm isotherm(tau);
      const Derivatives a = isochore.at(tau, isotherm.log_tau()), b = isotherm.at(delta);
      EXPECT_EQ(a.phi, b.phi);
      EXPECT_EQ(a.d, b.d);
      EXPECT_EQ(a.dd, b.dd);
      EXPECT_EQ(a.t, b.t);
      EXPECT_EQ(a.tt, b.tt);
      EXPECT_EQ(a.dt, b.dt);
      const TemperatureDerivatives r =
          isochore.temperature_derivatives(temperature_factors(tau, log_tau));
      const double scale = std::abs(b.t) + std::abs(b.tt) + 1e-300;
      EXPECT_NEAR(r.t, b.t, 1e-13 * scale);
      EXPECT_NEAR(r.tt, b.tt, 1e-13 * scale);
      const double h = 1e-5 * tau;
      const auto at = [&](double x) {
        return isochore.temperature_derivatives(temperature_factors(x, std::log(x)));
      };
      const TemperatureDerivatives up = at(tau + h), down = at(tau - h);
      const double third = std::abs(r.ttt) + std::abs(r.tt) + 1e-300;
      EXPECT_NEAR(r.ttt, (up.tt - down.tt) / (2 * h), 1e-6 * third);
      EXPECT_NEAR(r.tttt, (up.ttt - down.ttt) / (2 * h), 1e-6 * (std::abs(r.tttt) + third));
      const TemperatureDerivatives i = ideal_temperature_derivatives(tau);
      const Derivatives ideal = ideal_part(delta, tau);
      EXPECT_NEAR(i.t, ideal.t, 1e-14 * std::abs(ideal.t));
      EXPECT_NEAR(i.tt, ideal.tt, 1e-14 * std::abs(ideal.tt));
      const TemperatureDerivatives iu = ideal_temperature_derivatives(tau + h),
                                   id = ideal_temperature_derivatives(tau - h);
      EXPECT_NEAR(i.ttt, (iu.tt - id.tt) / (2 * h), 1e-6 * std::abs(i.ttt));
      EXPECT_NEAR(i.tttt, (iu.ttt - id.ttt) / (2 * h), 1e-6 * std::abs(i.tttt));
    }
  }
}

// The root of u on the isochore is one to the rounding of u, whether the state u was taken from
// is stable or not (the spinodal region of the liquid's isochores, where u may take its value
// at more than one temperature, the critical isochore, the table's corners and the points
// between its rows and columns); it is the temperature of that state where the state is a
// stable one above the triple point, and the state found is the one the isotherm gives there.
TEST(IsochoreRoot, GivesTheTemperatureOfTheStateBack) {
  for (const double delta : {1e-9, 0.004, 0.05, 0.075, 0.62, 1.0, 1.4, 2.0, 2.675, 3.5}) {
    for (const double T : {211.0, 222.5, 300.0, 450.0, 637.0, 643.847, 645.0, 700.0, 824.9}) {
      const State given = properties(ResidualIsotherm(critical_temperature / T), T, delta);
      if (!(given.cv > 0.0)) continue;
      SCOPED_TRACE("delta = " + std::to_string(delta) + ", T = " + std::to_string(T));
      const std::optional<State> root = isochore_root(delta, given.u);
      ASSERT_TRUE(root);
      EXPECT_NEAR(root->u, given.u, 2e-13 * root->cv * root->T + 1e-15 * std::abs(given.u));
      bool stable = false;
      try {
        stable = T >= triple_point_temperature &&
                 stable_state_trho(T, delta * critical_density).phase != Phase::two_phase;
      } catch (const Error&) {
      }
      if (stable) {
        EXPECT_NEAR(root->T, T, 1e-12 * T);
      }
      const State there =
          properties(ResidualIsotherm(critical_temperature / root->T), root->T, delta);
      EXPECT_EQ(root->u, there.u);
      EXPECT_EQ(root->p, there.p);
      EXPECT_EQ(root->cv, there.cv);
    }
  }
}

// Beyond the isochore's u at the ends of the range there is no root.
TEST(IsochoreRoot, NothingOutsideTheRange) {
  for (const double delta : {1e-6, 1.0, 3.0}) {
    const auto u_at = [&](double T) {
      return properties(ResidualIsotherm(critical_temperature / T), T, delta).u;
    };
    EXPECT_FALSE(isochore_root(delta, u_at(210.0) - 1.0)) << delta;
    EXPECT_FALSE(isochore_root(delta, u_at(825.0) + 1.0)) << delta;
  }
}

}  // namespace
}  // namespace formulation2017

namespace formulation2017 {
namespace {

// At the corner of the liquid's range where ice Ih, ice III and the liquid meet (222.4 MPa,
// 254.415 K), the states of densities and energies a few roundings about the corner state's own
// have their root a rounding below or above 254.415 K: each is the liquid at 254.415 K or just
// above it, none refused as ice; an energy clearly below it is.
TEST(StableStateRhoU, TheCornerOfIceIhIceIiiAndTheLiquidIsLiquid) {
  const State corner = stable_state_pt(222400.0, 254.415).state;
  int tried = 0;
  for (int k = -3; k <= 3; ++k) {
    for (int j = -3; j <= 3; ++j) {
      const double rho = corner.rho * (1.0 + k * 2.2e-16);
      const double u =
          corner.u + j * 4.0 * std::numeric_limits<double>::epsilon() * std::abs(corner.u);
      SCOPED_TRACE("rho step " + std::to_string(k) + ", u step " + std::to_string(j));
      const StableState found = stable_state_rhou(rho, u);
      EXPECT_EQ(found.phase, Phase::liquid);
      EXPECT_GE(found.state.T, 254.415);
      EXPECT_NEAR(found.state.T, 254.415, 1e-10);
      ++tried;
    }
  }
  EXPECT_EQ(tried, 49);
  try {
    stable_state_rhou(corner.rho, corner.u - 1e-6);
    ADD_FAILURE() << "an energy below the corner's accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::solid);
  }
}

// The saturated liquid's isochore a millikelvin above the triple point lies inside the curve
// from there up to beyond the liquid's density maximum: a little above the saturated liquid's
// energy it is a mixture of a tiny quality just above that temperature, found at once (the
// crossing below the stretch searched with its bracket in order).
TEST(StableStateRhoU, TheLiquidsIsochoreEnteringTheCurveFromBelowIsAMixture) {
  const double T = min_temperature + 1e-3;
  const State liquid = saturation_at_t(T).liquid;
  const StableState found = stable_state_rhou(liquid.rho, liquid.u + 1e-6 * std::abs(liquid.u));
  EXPECT_EQ(found.phase, Phase::two_phase);
  EXPECT_GT(found.state.T, T);
  EXPECT_LT(found.state.T, T + 1e-6);
  EXPECT_NEAR(found.state.rho, liquid.rho, 1e-12 * liquid.rho);
}

// Two-phase states from the triple point to the last saturation temperature, on the liquid's
// side (small x, where the isochores of the liquid near its density maximum cross the curve
// twice) and on the vapour's, give back their temperature and quality: the table's start and
// the expansions' steps, or the searches behind them near the ends of an isochore's stretch
// inside the curve. From 300 K up (above the liquid's density maximum, where the saturated
// liquid's isochore re-enters the curve), just beyond the saturated phases' energies the states
// are single-phase.
TEST(StableStateRhoU, TwoPhaseStatesAcrossTheCurveGiveTheirTemperatureAndQualityBack) {
  std::vector<double> temperatures = {min_temperature + 1e-3, 280.0, 284.3, 290.0,
                                      max_saturation_temperature - 1e-3};
  for (double T = 300.0; T < 643.8; T += 9.13) temperatures.push_back(T);
  for (const double T : temperatures) {
    const Saturation saturation = saturation_at_t(T);
    for (const double x : {1e-6, 1e-3, 0.2, 0.5, 0.8, 0.999, 1.0 - 1e-6}) {
      const StableState given = mixture(saturation, x);
      SCOPED_TRACE("T = " + std::to_string(T) + " K, x = " + std::to_string(x));
      const StableState found = stable_state_rhou(given.state.rho, given.state.u);
      EXPECT_EQ(found.phase, Phase::two_phase);
      EXPECT_NEAR(found.state.T, T, 1e-12 * T);
      // A millikelvin from the critical point a rounding of T moves x by some 1e-10.
      EXPECT_NEAR(found.x, x, T > 643.0 ? 2e-10 : 1e-12);
    }
    if (T < 300.0) continue;
    for (const State& phase : {saturation.liquid, saturation.vapour}) {
      // Above the saturated liquid's (or vapour's) u at its own density: compressed liquid (or
      // superheated vapour).
      const double u = phase.u + 1e-6 * std::abs(phase.u);
      const StableState found = stable_state_rhou(phase.rho, u);
      EXPECT_NE(found.phase, Phase::two_phase) << T << " K, rho = " << phase.rho;
      EXPECT_GT(found.state.T, T) << T << " K, rho = " << phase.rho;
    }
  }
}

}  // namespace
}  // namespace formulation2017
