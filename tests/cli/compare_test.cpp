// The comparison tables against their definition: the legacy columns are the legacy table's
// values; the IAPWS-2017 columns are the formulation at the 32-bit state of each legacy row,
// with h and u shifted by du and s by ds, the legacy minus the IAPWS-2017 values of the
// saturated liquid at the first 32-bit temperature above the IAPWS-2017 triple point (stated in
// the heading); each difference is legacy minus IAPWS-2017, relative for pressures and volumes.
// A row outside the range of IAPWS-2017, or solid there, keeps its legacy values and has no
// IAPWS-2017 values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/guard.h"
#include "csv_table.h"
#include "extended/extended.h"
#include "iapws/formulation.h"
#include "iapws_columns.h"
#include "props/props.h"
#include "run_command.h"

namespace {

const std::string kCommand = D2O_TABLE;

struct Table {
  const char* name;
  std::vector<std::string> args;  // the table and its arguments
};
void PrintTo(const Table& t, std::ostream* os) {
  *os << t.name;
}

// Ranges on which the legacy library computes every row.
const Table kTables[] = {
    // From 3.80 deg C, below the IAPWS-2017 triple point, through the correlations and the
    // equation-of-state band above 591 K, to 0.05 K below the legacy critical temperature.
    {"saturation_t", {"saturation-t", "3.8", "370.65", "2.35"}},
    // 643.85 K and above: beyond the IAPWS-2017 critical temperature 643.847 K.
    {"saturation_t_above_iapws_critical_temperature", {"saturation-t", "370.7", "370.73", "0.01"}},
    {"saturation_p", {"saturation-p", "0.67", "21600", "270.5"}},
    {"single_phase_across_saturation", {"single-phase", "1000", "3.8", "370.7", "4.35"}},
    {"single_phase_low_pressure", {"single-phase", "1", "3.8", "40", "0.5"}},
    {"single_phase_near_critical_pressure", {"single-phase", "21600", "300", "370.7", "1.1"}},
};

CsvTable table_of(const Table& t, const char* formulation) {
  std::vector<std::string> args = t.args;
  args.insert(args.end(), {"--format", "csv", "--formulation", formulation});
  const CommandRun run = run_command(kCommand, args);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  return parse_csv_table(run.out);
}

Kind kind_of(const Table& t) {
  return t.args[0] == "saturation-t"   ? Kind::saturation_t
         : t.args[0] == "saturation-p" ? Kind::saturation_p
                                       : Kind::single_phase;
}

std::int32_t hundredths(const std::string& text) {
  return static_cast<std::int32_t>(std::lround(std::strtod(text.c_str(), nullptr) * 100.0));
}

// The loop integer of row r.
std::int32_t loop_integer(const Table& t, std::size_t r) {
  const std::size_t from = t.args.size() - 3;
  return hundredths(t.args[from]) + static_cast<std::int32_t>(r) * hundredths(t.args[from + 2]);
}

// The reference shift of the comparison tables, as the JSON document states it.
Shift stated_shift() {
  const CommandRun run = run_command(
      kCommand, {"saturation-t", "20", "20", "1", "--formulation", "compare", "--format", "json"});
  const std::string shift = run.out.substr(run.out.find("\"reference_shift\": {"));
  return {number_after(shift, "\"du\": "), number_after(shift, "\"ds\": ")};
}

// Whether the comparison column holds an IAPWS-2017 value (its phase too) or a difference.
bool iapws_or_difference(const std::string& name) {
  return name.ends_with("_iapws") || name.ends_with("_rel") || name.ends_with("_diff");
}

// A 32-bit legacy value as the CSV reader gets it: the text read as a 32-bit float.
std::optional<double> legacy_value(const CsvTable& table, std::size_t r, std::string_view name) {
  const std::string& text = table.rows[r][table.column(name)];
  if (text.empty()) return std::nullopt;
  return std::strtof(text.c_str(), nullptr);
}

class CompareTest : public testing::TestWithParam<Table> {};

TEST_P(CompareTest, LegacyColumnsAreTheLegacyTable) {
  const CsvTable legacy = table_of(GetParam(), "legacy");
  const CsvTable compare = table_of(GetParam(), "compare");
  ASSERT_FALSE(legacy.rows.empty());
  ASSERT_EQ(compare.rows.size(), legacy.rows.size());
  for (std::size_t r = 0; r < legacy.rows.size(); ++r)
    for (std::size_t k = 0; k < legacy.names.size(); ++k)
      EXPECT_EQ(compare.rows[r][compare.column(legacy.names[k])], legacy.rows[r][k])
          << legacy.names[k] << ", row " << r;
}

TEST_P(CompareTest, IapwsColumnsAreTheFormulationAtTheLegacyState) {
  const Table& t = GetParam();
  const CsvTable compare = table_of(t, "compare");
  const Shift shift = stated_shift();
  const float fixed_pressure = std::strtof(t.args[1].c_str(), nullptr);
  ASSERT_FALSE(compare.rows.empty());
  for (std::size_t r = 0; r < compare.rows.size(); ++r) {
    const std::int32_t I = loop_integer(t, r);
    const double T = props::temperature_of_step(I, 2);
    const double p =
        kind_of(t) == Kind::saturation_p ? props::pressure_of_step(I, 2) : fixed_pressure;
    NamedValues expected;
    try {
      expected = iapws_columns(kind_of(t), T, p, shift, "_iapws");
    } catch (const formulation2017::Error& error) {
      // Outside the formulation or solid: every IAPWS-2017 column and every difference is
      // empty. In the range of the legacy library the only ice is ice Ih.
      for (std::size_t k = 1; k < compare.names.size(); ++k) {
        const std::string& name = compare.names[k];
        if (iapws_or_difference(name)) {
          EXPECT_EQ(compare.rows[r][k], "") << name << ", row " << r;
        }
      }
      EXPECT_EQ(compare.rows[r][compare.column("note")],
                error.kind() == formulation2017::ErrorKind::solid
                    ? "solid in IAPWS-2017 (ice Ih)"
                    : "outside the range of IAPWS-2017");
      continue;
    }
    for (const auto& [name, value] : expected)
      EXPECT_EQ(compare.number(r, name), value) << name << ", row " << r;
  }
}

TEST_P(CompareTest, DifferencesAreLegacyMinusIapws) {
  const CsvTable compare = table_of(GetParam(), "compare");
  for (const std::string& name : compare.names) {
    const std::size_t suffix = name.rfind('_');
    const std::string kind = suffix == std::string::npos ? "" : name.substr(suffix);
    if (kind != "_rel" && kind != "_diff") continue;
    const std::string quantity = name.substr(0, suffix);
    for (std::size_t r = 0; r < compare.rows.size(); ++r) {
      const std::optional<double> L = legacy_value(compare, r, quantity);
      const std::optional<double> M = compare.number(r, quantity + "_iapws");
      const std::optional<double> difference = compare.number(r, name);
      ASSERT_TRUE(L) << quantity << ", row " << r;
      // Only states of one phase are compared.
      const std::vector<std::string>& row = compare.rows[r];
      const bool one_phase = row[compare.column("phase")] == row[compare.column("phase_iapws")];
      ASSERT_EQ(difference.has_value(), M.has_value() && one_phase) << name << ", row " << r;
      if (!difference) continue;
      EXPECT_EQ(*difference, kind == "_rel" ? (*L - *M) / *M : *L - *M) << name << ", row " << r;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, CompareTest, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// The smallest 32-bit temperature at or above 276.969 K, the IAPWS-2017 triple point.
float first_float_above_triple_point() {
  float T = static_cast<float>(formulation2017::triple_point_temperature);
  if (T < formulation2017::triple_point_temperature) T = std::nextafter(T, 1000.0f);
  return T;
}

TEST(ReferenceShiftTest, IsLegacyMinusIapwsOfTheSaturatedLiquidAtTheAlignment) {
  const float T = first_float_above_triple_point();
  ASSERT_LT(std::nextafter(T, 0.0f), formulation2017::triple_point_temperature);
  // The legacy saturated liquid: the saturation pressure raised by the factor 1.00001 of the
  // legacy saturated-state routines.
  float u = 0.0f, s = 0.0f;
  console::run_guarded([&] {
    const float P =
        static_cast<float>(extended::Extended(props::PSD2O(T)) * extended::Extended(1.00001f));
    u = props::UD2O(P, T);
    s = props::SD2O(P, T);
  });
  const formulation2017::State liquid = formulation2017::saturation_at_t(T).liquid;

  const CommandRun json = run_command(
      kCommand, {"saturation-t", "20", "20", "1", "--formulation", "compare", "--format", "json"});
  const std::string shift = json.out.substr(json.out.find("\"reference_shift\": {"));
  EXPECT_EQ(number_after(shift, "\"T\": "), static_cast<double>(T)) << shift;
  EXPECT_EQ(number_after(shift, "\"du\": "), u - liquid.u) << shift;
  EXPECT_EQ(number_after(shift, "\"ds\": "), s - liquid.s) << shift;

  // The text heading and the help state the same numbers in one sentence; the CSV is its header
  // and its row.
  const CommandRun text =
      run_command(kCommand, {"saturation-t", "20", "20", "1", "--formulation", "compare"});
  const std::string sentence = lines_of(text.out).at(2);
  EXPECT_EQ(number_after(sentence, "T = "), static_cast<double>(T)) << sentence;
  EXPECT_EQ(number_after(sentence, "du = "), u - liquid.u) << sentence;
  EXPECT_EQ(number_after(sentence, "ds = "), s - liquid.s) << sentence;
  EXPECT_NE(run_command(kCommand, {"--help"}).out.find(sentence), std::string::npos);
  const CommandRun csv = run_command(
      kCommand, {"saturation-t", "20", "20", "1", "--formulation", "compare", "--format", "csv"});
  EXPECT_EQ(lines_of(csv.out).size(), 2u) << csv.out;
  EXPECT_EQ(csv.out.rfind("T (°C),", 0), 0u) << csv.out;
}

// The IAPWS-2017 tables state the formulation's own reference state: no shift at its triple
// point, in JSON, in the text heading and in the help.
TEST(ReferenceShiftTest, IapwsTablesAreInTheirOwnReferenceState) {
  const CommandRun json = run_command(kCommand, {"saturation-t", "20", "20", "1", "--formulation",
                                                 "iapws2017", "--format", "json"});
  EXPECT_NE(json.out.find("\n  \"reference_shift\": {\"T\": 276.969, \"du\": 0, \"ds\": 0},\n"),
            std::string::npos)
      << json.out;
  const CommandRun text =
      run_command(kCommand, {"saturation-t", "20", "20", "1", "--formulation", "iapws2017"});
  const std::string sentence = lines_of(text.out).at(2);
  EXPECT_NE(sentence.find("u = 0 and s = 0 for the saturated liquid at the triple point"),
            std::string::npos)
      << sentence;
  EXPECT_NE(run_command(kCommand, {"--help"}).out.find(sentence), std::string::npos);
}

// 0.001 K and 0.34 kPa from the alignment state, the shifted IAPWS-2017 liquid agrees with the
// legacy equation of state far closer than the shift itself (0.067 kJ/kg, 0.00025 kJ/(kg K)).
TEST(ReferenceShiftTest, AlignsTheLiquidNearTheTriplePoint) {
  const CommandRun run = run_command(kCommand, {"single-phase", "1", "3.82", "3.82", "1",
                                                "--formulation", "compare", "--format", "csv"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const CsvTable table = parse_csv_table(run.out);
  ASSERT_EQ(table.rows.size(), 1u);
  const Shift shift = stated_shift();
  EXPECT_GT(shift.du, 0.01);
  EXPECT_GT(shift.ds, 1e-4);
  EXPECT_LT(std::fabs(table.number(0, "U_diff").value_or(1.0)), 1e-3);
  EXPECT_LT(std::fabs(table.number(0, "H_diff").value_or(1.0)), 1e-3);
  EXPECT_LT(std::fabs(table.number(0, "S_diff").value_or(1.0)), 1e-5);
}

std::size_t count(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// 3.80 and 3.81 deg C lie below the IAPWS-2017 triple point (3.819 deg C): their 7 IAPWS-2017
// values, 7 differences and 15 further IAPWS-2017 columns (8 thermodynamic, 7 of transport) are
// empty; the row of 3.82 deg C has all of them. No row has an extrapolated transport property
// (saturated states lie within the ranges of validity of both).
const std::vector<std::string> kAcrossTriplePoint = {"saturation-t", "3.8",           "3.82",
                                                     "0.01",         "--formulation", "compare"};
// With the IAPWS-2017 phase, 30 empty cells.
constexpr std::size_t kEmptyPerRow = 7 * 2 + 15 + 1;

TEST(CompareOutOfRangeTest, CsvFieldsOfTheIapwsColumnsAreEmpty) {
  std::vector<std::string> args = kAcrossTriplePoint;
  args.insert(args.end(), {"--format", "csv"});
  const CommandRun run = run_command(kCommand, args);
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const CsvTable table = parse_csv_table(run.out);
  ASSERT_EQ(table.rows.size(), 3u);
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t k = 0; k < table.names.size(); ++k)
      if (table.names[k] != "note" && table.names[k] != "extrapolated_iapws") {
        EXPECT_EQ(table.rows[r][k].empty(), r < 2 && iapws_or_difference(table.names[k]))
            << table.names[k] << ", row " << r;
      }
    EXPECT_EQ(table.rows[r][table.column("extrapolated_iapws")], "");
    EXPECT_EQ(table.rows[r][table.column("note")], r < 2 ? "outside the range of IAPWS-2017" : "");
  }
}

// JSON writes null for an empty column (and for the empty note of a row with differences, and
// the empty extrapolation words of every row), text "n/a" in its field.
TEST(CompareOutOfRangeTest, JsonNullAndTextNotAvailable) {
  struct Case {
    const char* format;
    const char* empty;
    std::size_t lines_after_rows;  // the end of the JSON document
    std::size_t empty_notes;
    std::size_t empty_flags;  // the extrapolation words, not in the text table
  };
  for (const Case& c : {Case{"json", "null", 2, 1, 1}, Case{"text", "n/a", 0, 0, 0}}) {
    std::vector<std::string> args = kAcrossTriplePoint;
    args.insert(args.end(), {"--format", c.format});
    const CommandRun run = run_command(kCommand, args);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_GE(lines.size(), c.lines_after_rows + 3) << run.out;
    const std::size_t first = lines.size() - c.lines_after_rows - 3;
    for (std::size_t r = 0; r < 3; ++r)
      EXPECT_EQ(count(lines[first + r], c.empty),
                (r < 2 ? kEmptyPerRow : c.empty_notes) + c.empty_flags)
          << c.format << ": " << lines[first + r];
  }
}

}  // namespace

namespace {

// Around the saturation temperature of each pressure, the single-phase comparison names the
// phase of each state as the formulations decide it (the legacy density solver starts from the
// liquid where the pressure lies above its saturation pressure at T; IAPWS-2017 is liquid below
// its saturation temperature), gives differences exactly where the phases agree, and there the
// volumes agree to a few per cent; elsewhere the note says why.
TEST(ComparePhasesTest, DifferencesOnlyBetweenStatesOfOnePhase) {
  for (const char* pressure : {"100", "1000", "5000", "10000", "20000"}) {
    const float p = std::strtof(pressure, nullptr);
    const double Tsat = formulation2017::saturation_at_p(p).T - 273.15;
    // From 0.1 K below to 0.1 K above the IAPWS-2017 saturation temperature.
    const double from = std::floor(Tsat * 100.0) / 100.0 - 0.1;
    char range[2][16];
    std::snprintf(range[0], sizeof range[0], "%.2f", from);
    std::snprintf(range[1], sizeof range[1], "%.2f", from + 0.2);
    const CommandRun run =
        run_command(kCommand, {"single-phase", pressure, range[0], range[1], "0.01",
                               "--formulation", "compare", "--format", "csv"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const CsvTable table = parse_csv_table(run.out);
    ASSERT_EQ(table.rows.size(), 21u) << pressure;
    std::size_t mixed = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const std::int32_t I = hundredths(range[0]) + static_cast<std::int32_t>(r);
      const float T = props::temperature_of_step(I, 2);
      float Ps = 0.0f;
      console::run_guarded([&] { Ps = props::PSD2O(T); });
      const std::string legacy = p > Ps ? "liquid" : "vapour";
      const std::string iapws = T < formulation2017::saturation_at_p(p).T ? "liquid" : "vapour";
      const std::vector<std::string>& row = table.rows[r];
      EXPECT_EQ(row[table.column("phase")], legacy) << pressure << " kPa, row " << r;
      EXPECT_EQ(row[table.column("phase_iapws")], iapws) << pressure << " kPa, row " << r;
      const std::optional<double> V_rel = table.number(r, "V_rel");
      EXPECT_EQ(V_rel.has_value(), legacy == iapws) << pressure << " kPa, row " << r;
      if (V_rel) {
        EXPECT_LT(std::fabs(*V_rel), 0.05) << pressure << " kPa, row " << r;
      }
      EXPECT_EQ(row[table.column("note")],
                legacy == iapws ? ""
                                : "different phases: the state lies between the two saturation "
                                  "temperatures")
          << pressure << " kPa, row " << r;
      mixed += legacy != iapws;
    }
    // The two saturation temperatures differ by some hundredths of a degree.
    EXPECT_GE(mixed, 1u) << pressure;
    EXPECT_LE(mixed, 10u) << pressure;
  }
}

}  // namespace

namespace {

// In the single-phase comparison at 100 kPa, 3.80 and 3.81 deg C (276.95 and 276.96 K) lie
// below the IAPWS-2017 triple point, where ice Ih melts only above about 250 kPa (its melting
// equation: 250.79 kPa at 276.95 K): solid, no IAPWS-2017 values, the note says so. At 10000 kPa
// the same temperatures are liquid in both formulations and compared.
TEST(CompareColdLiquidTest, SolidBelowTheMeltingCurveLiquidAboveIt) {
  for (const char* pressure : {"100", "10000"}) {
    const CommandRun run = run_command(kCommand, {"single-phase", pressure, "3.8", "3.83", "0.01",
                                                  "--formulation", "compare", "--format", "csv"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const CsvTable table = parse_csv_table(run.out);
    ASSERT_EQ(table.rows.size(), 4u);
    for (std::size_t r = 0; r < 4; ++r) {
      const bool solid = std::string(pressure) == "100" && r < 2;
      EXPECT_EQ(table.rows[r][table.column("note")], solid ? "solid in IAPWS-2017 (ice Ih)" : "")
          << pressure << " kPa, row " << r;
      EXPECT_EQ(table.rows[r][table.column("phase_iapws")], solid ? "" : "liquid");
      EXPECT_EQ(table.number(r, "V_iapws").has_value(), !solid);
      EXPECT_EQ(table.number(r, "V_rel").has_value(), !solid);
    }
  }
}

}  // namespace
