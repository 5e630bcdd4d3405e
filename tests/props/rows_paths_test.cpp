// The table rows against their checked path alone: for sequences of rows in each table's call
// order (so that every row starts from the values the previous one left), every row computed by
// props/rows.h gives the bytes, the stop (console output, code, message and recorded cause), the
// remembered values and the counters that the checked arithmetic alone gives. The sequences
// cross every stop of the routines (out of range, no guess, no convergence, a real power of a
// negative number), the correlation bands' edges, the critical region, and arguments that are
// not finite. On the x87 they also show both ways a row can go: kept from the plain path, and
// computed again on the checked path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/fatal.h"
#include "console/fatal_catalogue.h"
#include "console/fpmath.h"
#include "console/guard.h"
#include "extended/conditions.h"
#include "props/arithmetic.h"
#include "props/props.h"
#include "props/routines.h"
#include "props/stop_cause.h"
#include "tests/props/stop.h"

namespace {

using Bytes = std::vector<unsigned char>;

template <class T>
Bytes bytes_of(const T& value) {
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// Everything a row leaves: its bytes or its stop, then the remembered values and the counters
// (but the count of rows computed again, which only the rows of props/rows.h keep).
struct Outcome {
  Bytes row;
  std::string output;
  int code = 0;
  std::string message;
  Bytes cause;
  Bytes remembered;
  Bytes counters;
  std::uint64_t computed_again = 0;  // the count of rows computed again, after the row
  bool operator==(const Outcome& other) const {
    return row == other.row && output == other.output && code == other.code &&
           message == other.message && cause == other.cause && remembered == other.remembered &&
           counters == other.counters;
  }
};

Outcome outcome_of(const std::function<Bytes()>& row) {
  Outcome outcome;
  {
    const console::Guard guard;
    try {
      outcome.row = row();
      console::check_fp_conditions();
    } catch (const console::FatalError& fatal) {
      outcome.output = guard.captured();
      outcome.code = fatal.code();
      outcome.message = fatal.message();
      const props::StopCause cause = props::stop_cause(fatal);
      const float values[] = {static_cast<float>(cause.cause), cause.temperature, cause.pressure,
                              cause.limit};
      outcome.cause = bytes_of(values);
    }
  }
  for (const props::RememberedBlock& block : props::remembered_blocks()) {
    const auto* begin = reinterpret_cast<const unsigned char*>(block.values.data());
    outcome.remembered.insert(outcome.remembered.end(), begin, begin + block.values.size());
  }
  // The counts, but that of rows computed again, which only the rows of props/rows.h keep.
  const props::PropertyCounters& c = props::property_counters();
  const std::uint64_t counts[] = {
      c.psd2o_evaluations,   c.ad2o_evaluations,      c.ad2o_temperature_parts, c.density_solutions,
      c.caloric_derivatives, c.last_dieterici_passes, c.last_newton_passes};
  outcome.counters = bytes_of(counts);
  outcome.computed_again = c.rows_computed_again;
  // A caller goes on after a stop from program start, as the library's users do.
  if (outcome.code != 0) props::reset_property_state();
  console::reset_console_state();
  return outcome;
}

// A row request of one of the three tables.
struct Request {
  enum Table { by_temperature, by_pressure, single_phase } table;
  float P, T;
};

template <class Row>
Bytes row_bytes(const Row& row) {
  return bytes_of(row);
}

// The row of request through props/rows.h (checked = false) or its checked path alone.
Bytes computed(const Request& r, bool checked) {
  using props::internal::Checked;
  switch (r.table) {
    case Request::by_temperature:
      return row_bytes(checked ? props::internal::saturation_row_at_temperature<Checked>(r.T)
                               : props::saturation_row_at_temperature(r.T));
    case Request::by_pressure:
      return row_bytes(checked ? props::internal::saturation_row_at_pressure<Checked>(r.P)
                               : props::saturation_row_at_pressure(r.P));
    case Request::single_phase:
      return row_bytes(checked ? props::internal::single_phase_row<Checked>(r.P, r.T)
                               : props::single_phase_row(r.P, r.T));
  }
  return {};
}

// The outcomes of the requests in turn, on a thread of their own (so with the counters and the
// remembered values of program start), through props/rows.h or the checked path alone.
std::vector<Outcome> outcomes(const std::vector<Request>& requests, bool checked) {
  std::vector<Outcome> result;
  std::thread([&] {
    for (const Request& r : requests)
      result.push_back(outcome_of([&] { return computed(r, checked); }));
  }).join();
  return result;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::vector<Request> requests() {
  std::vector<Request> list;
  const float specials[] = {kNaN, kInf, -kInf, 0.0f, -0.0f, -1.0f, 1e-40f, 3e-37f, 3e38f};
  // Saturation by temperature: below the curve, the band edges, across 591 K by 0.25 K, the
  // critical region by hundredths, the critical temperature and the gate's end, above it.
  for (const float T : {270.0f, 276.948f, 276.949f, 280.0f, 280.01f, 300.0f, 450.0f})
    list.push_back({Request::by_temperature, 0.0f, T});
  for (float T = 589.0f; T <= 593.0f; T += 0.25f) list.push_back({Request::by_temperature, 0, T});
  for (std::int32_t I = 37000; I <= 37080; ++I)
    list.push_back({Request::by_temperature, 0.0f, props::temperature_of_step(I, 2)});
  for (const float T : {643.89f, 643.8901f, 643.8902f, 650.0f, 1000.0f})
    list.push_back({Request::by_temperature, 0.0f, T});
  for (const float T : specials) list.push_back({Request::by_temperature, 0.0f, T});
  // Saturation by pressure: up to and past the critical pressure.
  for (const float P : {0.5f, 1.0f, 100.0f, 1000.0f, 10000.0f, 15000.0f, 21000.0f})
    list.push_back({Request::by_pressure, P, 0.0f});
  for (float P = 21600.0f; P <= 21680.0f; P += 2.5f) list.push_back({Request::by_pressure, P, 0});
  for (const float P : specials) list.push_back({Request::by_pressure, P, 0.0f});
  // Single phase: liquid, vapour, the critical region and beyond every limit of the density.
  for (const float P : {1.0f, 100.0f, 1000.0f, 10000.0f, 21000.0f, 21660.0f, 21660.1f, 21661.0f})
    for (const float T : {277.0f, 300.0f, 500.0f, 590.0f, 600.0f, 640.0f, 643.89f, 644.0f, 700.0f,
                          1073.16f, 1073.2f})
      list.push_back({Request::single_phase, P, T});
  for (float T = 643.0f; T <= 644.5f; T += 0.125f)
    for (const float P : {21500.0f, 21600.0f, 21650.0f, 21659.0f})
      list.push_back({Request::single_phase, P, T});
  for (const float x : specials) {
    list.push_back({Request::single_phase, x, 500.0f});
    list.push_back({Request::single_phase, 1000.0f, x});
  }
  return list;
}

class RowPaths : public props_test::PropertyTest {};

TEST_F(RowPaths, EveryRowIsTheCheckedPathsRow) {
  const std::vector<Request> list = requests();
  const std::vector<Outcome> rows = outcomes(list, false);
  const std::vector<Outcome> checked = outcomes(list, true);
  ASSERT_EQ(rows.size(), checked.size());
  std::size_t stops = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    EXPECT_TRUE(rows[k] == checked[k])
        << "row " << k << ": table " << list[k].table << ", P " << list[k].P << ", T " << list[k].T
        << ", code " << rows[k].code << " against " << checked[k].code;
    if (checked[k].code != 0) ++stops;
  }
  const std::uint64_t again = rows.back().computed_again;
  std::cout << "  " << list.size() << " rows, " << stops << " stops, " << again
            << " computed again on the checked path\n";
  // Every stop is decided by the checked path; most rows are kept from the plain one.
#if D2O_EXTENDED_HARDWARE
  EXPECT_GE(again, stops);
  EXPECT_LT(again, list.size() / 2);
#else
  EXPECT_EQ(again, 0u);
#endif
}

// A row that starts with a condition pending, or with a flag in the x87 status word, takes the
// checked path: the condition stays pending for the caller, as the checked path leaves it.
TEST_F(RowPaths, APendingConditionStaysForTheCaller) {
  const Outcome clean =
      outcome_of([] { return row_bytes(props::single_phase_row(1000.0f, 500.0f)); });
  props::reset_property_state();
  const Outcome pending = outcome_of([] {
    extended::raise(extended::kOverflow);
    return row_bytes(props::single_phase_row(1000.0f, 500.0f));
  });
  EXPECT_EQ(pending.code, console::fatal::real_math_overflow.code);
  EXPECT_EQ(pending.row, clean.row);
  EXPECT_EQ(pending.remembered, clean.remembered);
}

}  // namespace
