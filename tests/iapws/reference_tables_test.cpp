// The reference tables of the IAPWS-2017 formulation (saturation by temperature and by
// pressure, single-phase states on a (p, T) grid), reproduced to tolerances measured on them.
// The tables were computed independently with the same formulation; their printed digits (10
// significant, 12 for volumes and densities) and their own solution of the saturation
// conditions bound the agreement. Pressure, volume and density are compared relatively,
// energies, entropies and temperatures absolutely. Worst deviations measured:
//   by temperature: p 3.4e-10, v 4.2e-12 (relative); h, u 5.0e-7 kJ/kg; s 5.0e-10 kJ/(kg K);
//   by pressure: Tsat 8.1e-10 K; vf 2.5e-12, vg 6.0e-11 (relative, vg following Tsat at 1 kPa);
//     h, u 4.9e-7 kJ/kg; s 4.8e-10 kJ/(kg K);
//   single phase: rho, v 4.8e-12 (relative); h, u 5.0e-7 kJ/kg; s 5.0e-10 kJ/(kg K).
// The energy and entropy deviations are the rounding of the printed values; the tolerances are
// about twice the worst deviations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "iapws/formulation.h"
#include "tests/iapws/reference_csv.h"

namespace formulation2017 {
namespace {

using iapws2017_test::load_reference_csv;
using iapws2017_test::ReferenceCsv;

// One compared column: its name in the file, the library's value, relative or absolute
// comparison, the tolerance.
template <class Result>
struct Column {
  const char* name;
  double (*value)(const Result&);
  bool relative;
  double tolerance;
};

// Compares every listed column of every row; reports the worst deviation of each column.
template <class Result, class Compute>
void compare_table(const ReferenceCsv& csv, const std::vector<Column<Result>>& columns,
                   Compute compute) {
  std::vector<double> worst(columns.size(), 0.0);
  std::vector<std::size_t> worst_row(columns.size(), 0);
  for (std::size_t row = 0; row < csv.rows.size(); ++row) {
    const Result result = compute(row);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const double expected = csv.number(row, columns[c].name);
      const double difference = columns[c].value(result) - expected;
      const double deviation = std::abs(columns[c].relative ? difference / expected : difference);
      if (!(deviation <= worst[c])) {
        worst[c] = deviation;
        worst_row[c] = row;
      }
    }
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    std::printf("  %-10s worst %s deviation %.3g (row %zu)\n", columns[c].name,
                columns[c].relative ? "relative" : "absolute", worst[c], worst_row[c] + 1);
    EXPECT_LE(worst[c], columns[c].tolerance)
        << columns[c].name << ", data row " << worst_row[c] + 1;
  }
}

// Columns shared by both saturation tables.
std::vector<Column<Saturation>> saturation_columns(Column<Saturation> key,
                                                   double vapour_volume_tolerance) {
  return {
      key,
      {"vf_m3kg", [](const Saturation& s) { return s.liquid.v(); }, true, 1e-11},
      {"vg_m3kg", [](const Saturation& s) { return s.vapour.v(); }, true, vapour_volume_tolerance},
      {"hf_kJkg", [](const Saturation& s) { return s.liquid.h; }, false, 1e-6},
      {"hg_kJkg", [](const Saturation& s) { return s.vapour.h; }, false, 1e-6},
      {"uf_kJkg", [](const Saturation& s) { return s.liquid.u; }, false, 1e-6},
      {"ug_kJkg", [](const Saturation& s) { return s.vapour.u; }, false, 1e-6},
      {"sf_kJkgK", [](const Saturation& s) { return s.liquid.s; }, false, 1e-9},
      {"sg_kJkgK", [](const Saturation& s) { return s.vapour.s; }, false, 1e-9},
  };
}

TEST(ReferenceTables, SaturationByTemperature) {
  const auto csv = load_reference_csv("iapws2017-d2o-saturation.csv");
  if (!csv) GTEST_SKIP() << "reference table not found";
  compare_table<Saturation>(
      *csv,
      saturation_columns({"p_kPa", [](const Saturation& s) { return s.p; }, true, 1e-9}, 1e-11),
      [&](std::size_t row) { return saturation_at_t(csv->number(row, "T_K")); });
}

TEST(ReferenceTables, SaturationByPressure) {
  const auto csv = load_reference_csv("iapws2017-d2o-saturation-by-pressure.csv");
  if (!csv) GTEST_SKIP() << "reference table not found";
  compare_table<Saturation>(
      *csv,
      saturation_columns({"Tsat_K", [](const Saturation& s) { return s.T; }, false, 2e-9}, 2e-10),
      [&](std::size_t row) { return saturation_at_p(csv->number(row, "p_kPa")); });
}

TEST(ReferenceTables, SinglePhase) {
  const auto csv = load_reference_csv("iapws2017-d2o-single-phase.csv");
  if (!csv) GTEST_SKIP() << "reference table not found";
  const std::vector<Column<State>> columns = {
      {"rho_kgm3", [](const State& s) { return s.rho; }, true, 1e-11},
      {"v_m3kg", [](const State& s) { return s.v(); }, true, 1e-11},
      {"h_kJkg", [](const State& s) { return s.h; }, false, 1e-6},
      {"u_kJkg", [](const State& s) { return s.u; }, false, 1e-6},
      {"s_kJkgK", [](const State& s) { return s.s; }, false, 1e-9},
  };
  compare_table<State>(*csv, columns, [&](std::size_t row) {
    const DensityRoot phase =
        csv->text(row, "phase") == "liquid" ? DensityRoot::liquid : DensityRoot::vapour;
    return state_pt(csv->number(row, "p_kPa"), csv->number(row, "T_K"), phase);
  });
}

}  // namespace
}  // namespace formulation2017
