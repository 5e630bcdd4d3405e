// Two threads computing different tables at the same time get exactly the values one thread
// gets, failures included: the remembered values of the routines and the capture of the
// diagnostic lines are per thread.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "d2o/d2o.h"
#include "extended/bit_cast.h"

namespace {

// One computed row as bits, or the code and diagnostic of its failure.
struct Outcome {
  std::vector<std::uint32_t> bits;
  std::uint16_t code = 0;
  std::string diagnostic;
  bool operator==(const Outcome&) const = default;
};

template <class Row>
Outcome outcome_of(const std::function<Row()>& compute) {
  static_assert(sizeof(Row) % sizeof(float) == 0);
  try {
    const auto words = extended::bit_cast<std::array<std::uint32_t, sizeof(Row) / 4>>(compute());
    return {std::vector<std::uint32_t>(words.begin(), words.end()), 0, ""};
  } catch (const d2o::Error& error) {
    return {{}, error.code(), error.diagnostic()};
  }
}

// The temperature-based saturation table, 277 K to 643 K by 0.5 K, and one temperature above
// the curve.
std::vector<Outcome> saturation_table() {
  std::vector<Outcome> outcomes;
  for (float T = 277.0f; T <= 643.0f; T += 0.5f)
    outcomes.push_back(
        outcome_of<d2o::SaturationRow>([T] { return d2o::saturation_row_by_temperature(T); }));
  outcomes.push_back(
      outcome_of<d2o::SaturationRow>([] { return d2o::saturation_row_by_temperature(650.0f); }));
  return outcomes;
}

// The single-phase table at 15000 kPa, 280 K to 640 K by 0.5 K, each row followed by the
// saturation row at the row's temperature in MPa (a pressure-based table interleaved with it),
// and a pressure above the density solver's range.
std::vector<Outcome> single_phase_table() {
  std::vector<Outcome> outcomes;
  for (float T = 280.0f; T <= 640.0f; T += 0.5f) {
    outcomes.push_back(
        outcome_of<d2o::SinglePhaseRow>([T] { return d2o::single_phase_row(15000.0f, T); }));
    outcomes.push_back(outcome_of<d2o::SaturationRow>(
        [T] { return d2o::saturation_row_by_pressure((T - 270.0f) * 50.0f); }));
  }
  outcomes.push_back(
      outcome_of<d2o::SinglePhaseRow>([] { return d2o::single_phase_row(25000.0f, 500.0f); }));
  return outcomes;
}

TEST(ApiThreads, TwoTablesAtOnceGiveTheValuesOfOneThread) {
  const std::vector<Outcome> saturation = saturation_table();
  const std::vector<Outcome> single_phase = single_phase_table();
  ASSERT_NE(saturation.back().code, 0);
  ASSERT_NE(single_phase.back().code, 0);

  for (int round = 0; round < 3; ++round) {
    std::vector<Outcome> saturation_on_thread, single_phase_on_thread;
    std::thread first([&] { saturation_on_thread = saturation_table(); });
    std::thread second([&] { single_phase_on_thread = single_phase_table(); });
    first.join();
    second.join();
    EXPECT_TRUE(saturation_on_thread == saturation) << "round " << round;
    EXPECT_TRUE(single_phase_on_thread == single_phase) << "round " << round;
  }
}

}  // namespace
