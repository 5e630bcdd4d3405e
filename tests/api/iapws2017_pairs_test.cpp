// The states given by (p, u), (rho, u) and (h, s) through the public API: the flash reference
// states of iapws2017-d2o-flash.csv (u = h - p v from the file's own values), every pair of the
// (p, T) states of a grid across the range and of two-phase states giving them back, the edges
// of the range (each pair takes the states (p, T) takes, a value outside named by its side), and
// the states of the thermodynamic properties alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "d2o/iapws2017.h"
#include "tests/iapws/reference_csv.h"

namespace {

namespace modern = d2o::iapws2017;
using iapws2017_test::load_reference_csv;
using iapws2017_test::ReferenceCsv;

void expect_relative(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(actual, expected, tolerance * std::abs(expected)) << what;
}

TEST(ApiIapws2017Pairs, FlashReferenceByInternalEnergyAndByEnthalpyAndEntropy) {
  const std::optional<ReferenceCsv> csv = load_reference_csv("iapws2017-d2o-flash.csv");
  ASSERT_TRUE(csv && !csv->rows.empty());
  for (std::size_t i = 0; i < csv->rows.size(); ++i) {
    const double p = csv->number(i, "p_kPa"), T = csv->number(i, "T_K");
    const double v = csv->number(i, "v_m3kg"), h = csv->number(i, "h_kJkg"),
                 s = csv->number(i, "s_kJkgK");
    const double u = h - p * v;
    const std::string& x_text = csv->text(i, "x");
    const bool two_phase = x_text != "liquid" && x_text != "vapour";
    const std::string row =
        "p = " + csv->text(i, "p_kPa") + " kPa, T = " + csv->text(i, "T_K") + " K, x = " + x_text;
    const std::pair<std::string, modern::State> states[] = {
        {"(p, u)", modern::state_pu(p, u)},
        {"(rho, u)", modern::state_rhou(1 / v, u)},
        {"(h, s)", modern::state_hs(h, s)}};
    for (const auto& [pair, state] : states) {
      const std::string what = row + " by " + pair;
      // The file's values carry about 1e-9 (its saturation solution, its digits); the
      // pressure of a liquid from its density or its (h, s) only to what 1e-9 of them move.
      // (h, s) of a saturated liquid: a liquid close to the curve, T to what 1e-9 of s moves it.
      expect_relative(state.T, T, pair == "(h, s)" ? 1e-8 : 1e-9, what + ": T");
      const bool liquid_pressure = pair != "(p, u)" && state.rho > 500.0;
      expect_relative(state.p, p, liquid_pressure ? 1e-3 : 1e-8, what + ": p");
      expect_relative(state.h, h, 2e-9, what + ": h");
      if (!two_phase) {
        EXPECT_EQ(modern::phase_name(state.phase), x_text) << what;
      } else if (x_text != "0" && x_text != "1") {
        EXPECT_EQ(state.phase, modern::Phase::two_phase) << what;
        EXPECT_NEAR(state.x, std::stod(x_text), 1e-8) << what << ": x";
      }
    }
  }
}

// A grid of (p, T) across the range: the cold liquid down to the melting curves, the vapour down
// to the sublimation curve and below its pressure at 210 K, the critical region, 1200 MPa.
std::vector<modern::State> grid_states() {
  std::vector<modern::State> states;
  for (const double p : {1e-4, 0.3, 0.6615871334, 1.0, 100.0, 1000.0, 10000.0, 21000.0, 21661.8,
                         22000.0, 25000.0, 1e5, 2.224e5, 7e5, 1.2e6}) {
    for (const double T : {210.0, 230.0, 254.415, 260.0, 270.0, 276.969, 280.0, 300.0, 350.0, 450.0,
                           550.0, 620.0, 643.0, 643.85, 645.0, 650.0, 700.0, 800.0, 825.0}) {
      try {
        states.push_back(modern::state_pt(p, T));
      } catch (const d2o::Error&) {
      }
    }
  }
  return states;
}

std::string where(const modern::State& s) {
  char text[96];
  std::snprintf(text, sizeof text, "p = %.10g kPa, T = %.10g K (%s)", s.p, s.T,
                modern::phase_name(s.phase));
  return text;
}

TEST(ApiIapws2017Pairs, EveryPairGivesTheStatesOfAGridBack) {
  const std::vector<modern::State> states = grid_states();
  ASSERT_GE(states.size(), 200u);
  for (const modern::State& s : states) {
    const std::string what = where(s);
    // At the lowest liquid temperature, the triple point of ice Ih, ice III and the liquid, the
    // isentrope meets the fluid in this one state, which the search in p does not reach.
    const bool corner = s.T == 254.415 && s.p == 222400.0;
    std::vector<std::pair<std::string, modern::State>> by = {
        {"(p, h)", modern::state_ph(s.p, s.h)},
        {"(p, s)", modern::state_ps(s.p, s.s)},
        {"(p, u)", modern::state_pu(s.p, s.u)},
        {"(rho, u)", modern::state_rhou(s.rho, s.u)}};
    if (!corner) by.emplace_back("(h, s)", modern::state_hs(s.h, s.s));
    for (const auto& [pair, state] : by) {
      expect_relative(state.T, s.T, 1e-12, what + " by " + pair + ": T");
      // At the critical pressure the pairs not given p name the phase from their own pressure,
      // a few roundings off: above the critical temperature, supercritical or vapour.
      if (s.p == 21661.8 && s.T >= 643.847 && !pair.starts_with("(p")) {
        EXPECT_NE(state.phase, modern::Phase::liquid) << what << " by " << pair;
      } else {
        EXPECT_EQ(state.phase, s.phase) << what << " by " << pair;
      }
      if (pair.starts_with("(p")) {
        EXPECT_EQ(state.p, s.p) << what << " by " << pair;
        expect_relative(state.rho, s.rho, 1e-12, what + " by " + pair + ": rho");
      } else if (pair == "(h, s)") {
        // The pressure to what the rounding of h (of its terms, of order 1000 kJ/kg) moves it:
        // dh = v dp along an isentrope.
        EXPECT_NEAR(state.p, s.p, 1e-12 * s.p + 1e-12 * (std::abs(s.h) + 1000.0) * s.rho) << what;
      }
    }
  }
}

TEST(ApiIapws2017Pairs, EveryPairGivesTwoPhaseStatesBack) {
  for (const double p : {0.6615871334875836, 1.0, 100.0, 1000.0, 10000.0, 20000.0, 21600.0}) {
    for (const double x : {0.001, 0.1, 0.5, 0.9, 0.999}) {
      const modern::State s = modern::state_px(p, x);
      const std::string what = "p = " + std::to_string(p) + " kPa, x = " + std::to_string(x);
      const std::pair<std::string, modern::State> by[] = {
          {"(p, h)", modern::state_ph(p, s.h)},
          {"(p, s)", modern::state_ps(p, s.s)},
          {"(p, u)", modern::state_pu(p, s.u)},
          {"(rho, u)", modern::state_rhou(s.rho, s.u)},
          {"(h, s)", modern::state_hs(s.h, s.s)}};
      for (const auto& [pair, state] : by) {
        EXPECT_EQ(state.phase, modern::Phase::two_phase) << what << " by " << pair;
        expect_relative(state.T, s.T, 1e-12, what + " by " + pair + ": T");
        // Near the critical point x from (h, s) carries the rounding of h over h'' - h'.
        EXPECT_NEAR(state.x, x, pair == "(h, s)" ? 3e-12 : 1e-12) << what << " by " << pair;
        // (h, s) gives the pressure to what the rounding of h moves it, as above.
        EXPECT_NEAR(state.p, p,
                    1e-12 * p + (pair == "(h, s)" ? 1e-12 * (std::abs(s.h) + 1000.0) * s.rho : 0.0))
            << what << " by " << pair;
        EXPECT_TRUE(std::isnan(state.cp)) << what << " by " << pair;
      }
    }
  }
}

// The states at the edges of the range that (p, T) takes, each by its own pressure pairs.
TEST(ApiIapws2017Pairs, TheEdgesOfTheRangeByTheirOwnValues) {
  const std::pair<double, double> edges[] = {
      {1e-4, 300.0},                             // below the sublimation pressure at 210 K
      {1e-4, 210.0},                             // and at 210 K itself
      {222400.0, 254.415},                       // the lowest liquid temperature
      {0.6615871334, 276.969},                   // the vapour at the triple-point temperature
      {0.6615871334875825, 276.96894756900269},  // the vapour on the sublimation curve
  };
  for (const auto& [p, T] : edges) {
    const modern::State s = modern::state_pt(p, T);
    const std::string what = where(s);
    // Below the triple-point temperature at most the sublimation pressure is vapour, though the
    // formulation's saturation pressure there is lower.
    if (T < 276.969 && p < 1.0) {
      EXPECT_EQ(s.phase, modern::Phase::vapour) << what;
    }
    for (const modern::State& state :
         {modern::state_ph(p, s.h), modern::state_ps(p, s.s), modern::state_pu(p, s.u)}) {
      expect_relative(state.T, T, 1e-12, what + ": T");
      EXPECT_EQ(state.phase, s.phase) << what;
    }
  }
}

// A value beyond the fluid's at the pressure names the side it passed, with the fluid's value
// there as the limit.
TEST(ApiIapws2017Pairs, AValueOutsideIsNamedByItsSide) {
  struct Case {
    const char* what;
    std::function<modern::State()> call;
    const char* side;
  };
  const Case cases[] = {
      {"the triple point's liquid h below the vapour's at a pressure just below it",
       [] { return modern::state_ph(0.6615871334875825, 0.000598565917); }, "below"},
      {"h above the vapour's at 825 K", [] { return modern::state_ph(0.6615871334, 4000.0); },
       "above"},
      {"s below the liquid's at its melting curve", [] { return modern::state_ps(222400.0, -1.0); },
       "below"},
      {"s below the vapour's at 210 K", [] { return modern::state_ps(1e-4, 5.0); }, "below"},
      {"u above the vapour's at 825 K", [] { return modern::state_pu(1.0, 4000.0); }, "above"},
      {"u below the vapour's at 210 K, at its density",
       [] { return modern::state_rhou(1e-6, 1000.0); }, "below"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const d2o::Error& e) {
      const std::string message = e.message();
      EXPECT_NE(message.find(std::string(" ") + c.side + " the fluid's"), std::string::npos)
          << c.what << ": " << message;
      const d2o::Refusal refusal = e.refusal();
      if (std::string(c.side) == "below") {
        EXPECT_LT(refusal.value, refusal.limit) << c.what;
      } else {
        EXPECT_GT(refusal.value, refusal.limit) << c.what;
      }
    }
  }
}

// The states of the thermodynamic properties alone: the same numbers, no transport.
TEST(ApiIapws2017Pairs, ThermodynamicPropertiesAlone) {
  for (const auto& [pair, a, b] :
       {std::tuple{modern::Pair::pT, 1000.0, 400.0}, std::tuple{modern::Pair::ph, 1000.0, 1500.0},
        std::tuple{modern::Pair::rhou, 5.0, 2500.0}, std::tuple{modern::Pair::Tx, 400.0, 0.0}}) {
    const modern::State all = modern::state(pair, a, b);
    const modern::State alone = modern::state(pair, a, b, modern::Properties::thermodynamic);
    for (const auto field :
         {&modern::State::p, &modern::State::T, &modern::State::rho, &modern::State::h,
          &modern::State::s, &modern::State::u, &modern::State::x, &modern::State::sigma}) {
      if (std::isnan(all.*field)) {
        EXPECT_TRUE(std::isnan(alone.*field));
      } else {
        EXPECT_EQ(alone.*field, all.*field);
      }
    }
    for (const auto field : {&modern::State::mu, &modern::State::k, &modern::State::nu,
                             &modern::State::a, &modern::State::Pr})
      EXPECT_TRUE(std::isnan(alone.*field));
    EXPECT_FALSE(alone.mu_extrapolated || alone.k_extrapolated);
  }
}

// The scalar saturated properties evaluate one phase alone: the numbers of the saturation state.
TEST(ApiIapws2017Pairs, SaturatedPropertiesAloneAreThoseOfTheSaturationState) {
  for (double T = 276.969; T < 643.8; T += 17.3) {
    const modern::Saturation saturation = modern::saturation_by_temperature(T);
    EXPECT_EQ(modern::saturated_liquid_volume(T), saturation.liquid.v) << T;
    EXPECT_EQ(modern::saturated_vapour_volume(T), saturation.vapour.v) << T;
    EXPECT_EQ(modern::saturated_liquid_enthalpy(T), saturation.liquid.h) << T;
    EXPECT_EQ(modern::saturated_vapour_enthalpy(T), saturation.vapour.h) << T;
  }
  EXPECT_THROW(modern::saturated_liquid_volume(650.0), d2o::Error);
}

// States whose own values a search once missed: the vapour at 1e-108 kPa by (h, s) (its bracket
// reached the range's lowest pressure), near the critical point by (p, u), and a liquid at a
// supercritical pressure by (p, h) (both by the bracketed search along the isobar).
TEST(ApiIapws2017Pairs, StatesWhoseSearchesEndAtTheirRangesEdges) {
  const std::pair<double, double> states[] = {{6.9645804688463771e-109, 803.95742349548289},
                                              {27984.542728888402, 661.74415959108285},
                                              {23078.685895134418, 296.74775303696435}};
  for (const auto& [p, T] : states) {
    const modern::State s = modern::state_pt(p, T);
    const std::string what = where(s);
    for (const modern::State& state :
         {modern::state_ph(p, s.h), modern::state_pu(p, s.u), modern::state_hs(s.h, s.s)})
      expect_relative(state.T, T, 1e-12, what + ": T");
  }
}

}  // namespace
