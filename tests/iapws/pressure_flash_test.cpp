// The states by (p, h), (p, s) and (p, u) next to the saturation curve, where the phase is decided
// by the expansions of the saturated values or, within their bound, by the saturated states
// themselves: on either side of the bound the single phase whose value is the one asked for, on
// the curve the saturated state; the estimates that decide it within their bound of the
// expansions. The states at the start tables' isobars and temperatures, at the
// ends of their reach and below them, given back; the tables' points close to the states (closer
// about the critical point and in the dense fluid); threads
// making the tables' isobars at once get the states one thread gets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "binary64/binary64.h"
#include "iapws/constants.h"
#include "iapws/formulation.h"
#include "iapws/ice.h"
#include "iapws/pressure_start.h"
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

// Where the saturated vapour's h (or u) is largest along the curve, the tables' saturated values
// change least across a cell and their interpolation between the isobars is least sure of the
// side: a value just inside the curve is still the mixture (a guess of the vapour would end its
// steps on a metastable root, which is refused), and just outside it the vapour.
TEST(PressureFlash, JustInsideTheCurveWhereTheVapoursValueIsLargestTheStateIsTheMixture) {
  for (const PressurePair& pair : {pressure_pairs[0], pressure_pairs[2]}) {
    double p_top = 0.0, top = 0.0;
    for (int k = 0; k <= 400; ++k) {
      const double p = 500.0 * std::pow(40.0, k / 400.0);
      const double vapour = saturation_at_p(p).vapour.*pair.member;
      if (vapour > top) top = vapour, p_top = p;
    }
    for (const double p : {p_top, p_top * 1.01, p_top * 1.03, p_top * 1.1}) {
      const Saturation saturation = saturation_at_p(p);
      const double vapour = saturation.vapour.*pair.member;
      for (const double distance : {1e-3, 1e-2, 0.1, 0.3, 1.0}) {
        const std::string what = std::string(pair.name) + " at p = " + std::to_string(p) +
                                 " kPa, " + std::to_string(distance) + " kJ/kg from the vapour";
        const StableState inside = pair.state(p, vapour - distance);
        EXPECT_EQ(inside.phase, Phase::two_phase) << what;
        EXPECT_LT(inside.x, 1.0) << what;
        const StableState outside = pair.state(p, vapour + distance);
        EXPECT_EQ(outside.phase, Phase::vapour) << what;
        EXPECT_GT(outside.state.T, saturation.T) << what;
      }
    }
  }
}

// The estimates from the expansions' first terms lie within their bound of the whole expansions,
// and the bound within the widening of the band about the curve documented, across the range (the
// temperatures of the intervals' ends, the ends of the range and between).
TEST(PressureFlash, TheSaturatedValuesEstimatesAreWithinTheirBound) {
  struct Estimated {
    SaturatedEstimate (*estimate)(double T);
    SaturatedValues (*expanded)(double T);
    double largest_bound;
  };
  const Estimated cases[] = {
      {estimated_saturated_enthalpy, saturated_enthalpy, 2.7e-5},
      {estimated_saturated_entropy, saturated_entropy, 4.2e-8},
      {estimated_saturated_internal_energy, saturated_internal_energy, 2.7e-5}};
  const double low = superancillary_min_temperature(), high = superancillary_max_temperature();
  for (const Estimated& c : cases) {
    for (int k = 0; k <= 4000; ++k) {
      // Denser towards the critical point, where the intervals are shorter.
      const double T = high - (high - low) * std::pow(k / 4000.0, 4.0);
      const SaturatedEstimate estimate = c.estimate(T);
      const SaturatedValues expanded = c.expanded(T);
      ASSERT_LE(estimate.bound, c.largest_bound) << T;
      EXPECT_LE(std::abs(estimate.liquid - expanded.liquid), estimate.bound) << T;
      EXPECT_LE(std::abs(estimate.vapour - expanded.vapour), estimate.bound) << T;
    }
  }
}

// Pressures at the tables' isobars (a quarter apart in ln p down from 1200 MPa, an eighth of that
// above 4.9 MPa), just off them, between them, and below the lowest; at the near-critical table's
// ends and about the critical pressure.
std::vector<double> table_pressures() {
  std::vector<double> pressures = {
      5e-4, 1e-20, 0.6615871334875836, 0.67, 17000.0, 17001.0, 21650.0, 21700.0, 35000.0};
  for (const int k : {1, 3, 100, 175}) {
    const double p = std::exp(std::log(max_pressure) - 0.03125 * k);
    pressures.push_back(p);
    pressures.push_back(p * (1.0 + 1e-9));
    pressures.push_back(std::exp(std::log(max_pressure) - 0.03125 * (k + 0.5)));
  }
  for (const int k : {0, 1, 20, 37, 45, 52, 53, 60, 64, 70, 84}) {
    const double p = std::exp(std::log(max_pressure) - 0.25 * k);
    pressures.push_back(std::min(p, max_pressure));
    pressures.push_back(std::min(p * (1.0 + 1e-9), max_pressure));
    pressures.push_back(std::exp(std::log(max_pressure) - 0.25 * (k + 0.5)));
  }
  return pressures;
}

// Temperatures at the tables' nodes (2 K apart from 210 K), between them, at the ends of the
// near-critical table and next to the critical temperature, and, below the critical pressure, next
// to the saturation temperature and at 30 K from it, the reach of the metastable branches.
std::vector<double> table_temperatures(double p) {
  std::vector<double> temperatures = {620.0, 620.1, 644.0, 679.9, 680.0};
  for (double T = 210.0; T <= max_temperature; T += 18.0) {
    temperatures.push_back(T);
    temperatures.push_back(T + 1.0);
  }
  temperatures.push_back(max_temperature);
  if (p >= saturation_pressure_at_t(min_temperature) &&
      p <= saturation_pressure_at_t(max_saturation_temperature)) {
    const double T_sat = saturation_temperature_at_p(p);
    for (const double offset : {1e-3, 0.5, 29.9, 30.0, 30.1})
      for (const double T : {T_sat - offset, T_sat + offset})
        if (T >= 210.0 && T <= max_temperature) temperatures.push_back(T);
  }
  return temperatures;
}

TEST(PressureFlash, StatesAtTheStartTablesNodesAndEdgesComeBack) {
  int states = 0;
  for (const double p : table_pressures()) {
    for (const double T : table_temperatures(p)) {
      std::optional<StableState> s;
      try {
        s = stable_state_pt(p, T);
      } catch (const Error&) {
        continue;
      }
      ++states;
      for (const PressurePair& pair : pressure_pairs) {
        const StableState back = pair.state(p, s->state.*pair.member);
        const std::string what = std::string(pair.name) + " at p = " + std::to_string(p) +
                                 " kPa, T = " + std::to_string(T) + " K";
        EXPECT_NEAR(back.state.T, T, 1e-12 * T) << what;
        EXPECT_NEAR(back.state.rho, s->state.rho, 1e-12 * s->state.rho) << what;
        EXPECT_EQ(back.phase, s->phase) << what;
        EXPECT_EQ(back.state.p, p) << what;
      }
    }
  }
  EXPECT_GE(states, 800);
}

// Expects the start tables' point for each of h, s and u of the (p, T) state (p in kPa, T in K)
// within T_tolerance of T and rho_tolerance of its density, relative.
void expect_start_near(double p, double T, double T_tolerance, double rho_tolerance) {
  const PressureTarget targets[] = {PressureTarget::enthalpy, PressureTarget::entropy,
                                    PressureTarget::internal_energy};
  const StableState s = stable_state_pt(p, T);
  const bool liquid = s.phase != Phase::vapour;
  int index = 0;
  for (const PressureTarget target : targets) {
    const double value = (s.state.*pressure_pairs[index++].member);
    const std::optional<StartPoint> start =
        pressure_start(liquid, target, p, binary64::log(p), value);
    const std::string what = "p = " + std::to_string(p) + " kPa, T = " + std::to_string(T) +
                             " K, target " + std::to_string(index);
    ASSERT_TRUE(start) << what;
    EXPECT_NEAR(start->T, T, T_tolerance * T) << what;
    EXPECT_NEAR(start->delta * critical_density, s.state.rho, rho_tolerance * s.state.rho) << what;
  }
}

// Away from the critical region the tables' point is within 1e-5 of the state's temperature and
// 1e-4 of its density (2e-5 at 200 MPa and 750 K; most within 1e-8, where the Newton steps end
// after one step), for every target; so next to the sublimation and melting curves, whose cells
// take their lower nodes from the branch beyond the curve.
TEST(PressureFlash, TheStartTablesPointIsCloseToTheState) {
  std::vector<std::pair<double, double>> states;  // p (kPa), T (K)
  for (const double p : {1e-6, 0.01, 1.0, 30.0, 500.0, 2000.0, 5000.0, 1e5, 2e5, 1e6})
    for (double T = 280.0; T <= 820.0; T += 11.3)
      if (fluid_accepts(p, T)) states.emplace_back(p, T);
  for (const auto& [p, T] : std::initializer_list<std::pair<double, double>>{
           {0.003, 230.0}, {0.05, 250.0}, {0.39, 271.0}, {2.05e5, 257.0}, {2.224e5, 254.42}})
    states.emplace_back(p, T);
  for (const auto& [p, T] : states) expect_start_near(p, T, 1e-5, 1e-4);
}

// About the critical point and in the dense fluid above 4.9 MPa, where the finer isobars and the
// near-critical table hold, the tables' point is within 3e-6 of the state (2e-6 at 22 MPa and
// 644.4 K; most within 1e-7, where two evaluations end the Newton steps), and there is one but
// within a kelvin of the saturation temperature.
TEST(PressureFlash, TheStartTablesPointIsCloseToTheStateAboutTheCriticalPoint) {
  for (const double p : {5000.0, 9000.0, 15000.0, 18000.0, 20000.0, 21000.0, 21500.0, 22000.0,
                         23000.0, 25000.0, 30000.0, 34000.0, 50000.0, 100000.0, 3e5, 1e6}) {
    const bool saturation = p <= saturation_pressure_at_t(max_saturation_temperature);
    const double T_sat = saturation ? saturation_temperature_at_p(p) : 0.0;
    for (double T = 560.3; T <= max_temperature; T += 2.9) {
      if (!fluid_accepts(p, T) || (saturation && std::abs(T - T_sat) < 1.0)) continue;
      expect_start_near(p, T, 3e-6, 3e-6);
    }
  }
}

// The (p, h) states of the liquid and the vapour at the pressures of one thread's share (every
// fourth of 40 from 1 kPa to 100 MPa), as bits.
std::vector<std::uint64_t> share_of_states(int share) {
  std::vector<std::uint64_t> bits;
  for (int k = share; k < 40; k += 4) {
    const double p = std::pow(10.0, 5.0 * k / 39.0);
    for (const double T : {300.0, 500.0, 700.0}) {
      if (!fluid_accepts(p, T)) continue;
      const StableState s = stable_state_ph(p, stable_state_pt(p, T).state.h);
      std::uint64_t word;
      std::memcpy(&word, &s.state.T, sizeof word);
      bits.push_back(word);
      std::memcpy(&word, &s.state.rho, sizeof word);
      bits.push_back(word);
    }
  }
  return bits;
}

TEST(PressureFlash, ThreadsMakingTheTablesAtOnceGetTheStatesOfOneThread) {
  // The first states of the process: four threads make the tables' isobars at once, neighbouring
  // pressures, which share isobars, in different threads.
  std::vector<std::vector<std::uint64_t>> at_once(4);
  std::vector<std::thread> threads;
  for (int share = 0; share < 4; ++share)
    threads.emplace_back([&at_once, share] { at_once[share] = share_of_states(share); });
  for (std::thread& thread : threads) thread.join();
  for (int share = 0; share < 4; ++share)
    EXPECT_EQ(at_once[share], share_of_states(share)) << "share " << share;
}

}  // namespace
}  // namespace formulation2017
