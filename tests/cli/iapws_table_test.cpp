// The IAPWS-2017 tables: every value is the formulation at the decimal state of its row
// (T = (I + 27315) / 100 K, p = I / 100 kPa, the fixed pressure as typed) in its own reference
// state, and states of the reference tables come out to the digits printed there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "csv_table.h"
#include "iapws_columns.h"
#include "run_command.h"
#include "tests/iapws/reference_csv.h"

namespace {

const std::string kCommand = D2O_TABLE;

CsvTable iapws_table(std::vector<std::string> args) {
  args.insert(args.end(), {"--format", "csv", "--formulation", "iapws2017"});
  const CommandRun run = run_command(kCommand, args);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  return parse_csv_table(run.out);
}

struct Table {
  const char* name;
  Kind kind;
  std::vector<std::string> args;
  double first;  // the first key, deg C or kPa
  double step;
};
void PrintTo(const Table& t, std::ostream* os) {
  *os << t.name;
}

const Table kTables[] = {
    {"saturation_t", Kind::saturation_t, {"saturation-t", "3.82", "370.69", "3.67"}, 3.82, 3.67},
    {"saturation_p",
     Kind::saturation_p,
     {"saturation-p", "0.67", "21661.8", "1083.05"},
     0.67,
     1083.05},
    // 101.325 kPa is not a 32-bit float: the rows use the typed decimal.
    {"single_phase_across_saturation",
     Kind::single_phase,
     {"single-phase", "101.325", "3.82", "551.85", "5.48"},
     3.82,
     5.48},
    // Above the critical pressure: the liquid branch, the one root above 643.847 K.
    {"single_phase_supercritical",
     Kind::single_phase,
     {"single-phase", "30000", "300", "551.85", "7.5"},
     300.0,
     7.5},
    // Below the triple-point pressure: vapour at every temperature.
    {"single_phase_below_triple_point_pressure",
     Kind::single_phase,
     {"single-phase", "0.5", "3.82", "100", "8.3"},
     3.82,
     8.3},
};

class IapwsTableTest : public testing::TestWithParam<Table> {};

TEST_P(IapwsTableTest, ValuesAreTheFormulationAtTheDecimalState) {
  const Table& t = GetParam();
  const CsvTable table = iapws_table(t.args);
  ASSERT_GT(table.rows.size(), 3u);
  const double fixed_pressure = std::strtod(t.args[1].c_str(), nullptr);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::int32_t I = static_cast<std::int32_t>(std::lround((t.first + r * t.step) * 100));
    const double key = I / 100.0;
    const double T = (I + 27315) / 100.0;
    const double p = t.kind == Kind::saturation_p ? key : fixed_pressure;
    EXPECT_EQ(table.number(r, table.names[0]), key) << "row " << r;
    for (const auto& [name, value] : iapws_columns(t.kind, T, p, {}, ""))
      EXPECT_EQ(table.number(r, name), value) << name << ", row " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, IapwsTableTest, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

// Half a unit in the last digit of a printed decimal such as "0.000904429500012".
double half_unit_of_last_digit(const std::string& printed) {
  const std::size_t point = printed.find('.');
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
  return 0.5 * std::pow(10.0, -decimals);
}

struct ReferenceCase {
  const char* name;
  std::vector<std::string> args;  // a table whose rows are states of the reference table
  const char* file;
  // The columns of the reference table that identify a row, and their values in the rows of
  // the table.
  std::vector<std::string> key_columns;
  std::vector<std::vector<double>> states;
  // Pairs of a column of the table and of the reference table; offset added to the table's
  // value (deg C to K).
  struct Pair {
    const char* column;
    const char* reference;
    double offset;
  };
  std::vector<Pair> pairs;
};
void PrintTo(const ReferenceCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<ReferenceCase::Pair> kSaturatedStates = {
    {"Vf", "vf_m3kg", 0}, {"Vg", "vg_m3kg", 0}, {"Hf", "hf_kJkg", 0},
    {"Hg", "hg_kJkg", 0}, {"Uf", "uf_kJkg", 0}, {"Ug", "ug_kJkg", 0}};

const std::vector<ReferenceCase::Pair> kSinglePhaseStates = {{"T", "T_K", 273.15},
                                                             {"V", "v_m3kg", 0},
                                                             {"H", "h_kJkg", 0},
                                                             {"U", "u_kJkg", 0},
                                                             {"S", "s_kJkgK", 0}};

std::vector<ReferenceCase::Pair> with(ReferenceCase::Pair first,
                                      const std::vector<ReferenceCase::Pair>& rest) {
  std::vector<ReferenceCase::Pair> pairs = {first};
  pairs.insert(pairs.end(), rest.begin(), rest.end());
  return pairs;
}

const ReferenceCase kReferenceCases[] = {
    // 300 K and 600 K.
    {"saturation_by_temperature",
     {"saturation-t", "26.85", "326.85", "300"},
     "iapws2017-d2o-saturation.csv",
     {"T_K"},
     {{300}, {600}},
     with({"T", "T_K", 273.15}, with({"Psat", "p_kPa", 0}, kSaturatedStates))},
    {"saturation_by_pressure",
     {"saturation-p", "100", "10000", "9900"},
     "iapws2017-d2o-saturation-by-pressure.csv",
     {"p_kPa"},
     {{100}, {10000}},
     with({"P", "p_kPa", 0}, with({"Tsat", "Tsat_K", 273.15}, kSaturatedStates))},
    // 280 K liquid and 330 K vapour at 10 kPa; 300 K liquid and 600 K vapour at 10000 kPa.
    {"single_phase_low_pressure",
     {"single-phase", "10", "6.85", "56.85", "50"},
     "iapws2017-d2o-single-phase.csv",
     {"p_kPa", "T_K"},
     {{10, 280}, {10, 330}},
     kSinglePhaseStates},
    {"single_phase_high_pressure",
     {"single-phase", "10000", "26.85", "326.85", "300"},
     "iapws2017-d2o-single-phase.csv",
     {"p_kPa", "T_K"},
     {{10000, 300}, {10000, 600}},
     kSinglePhaseStates},
};

class ReferenceStateTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceStateTest, ValuesShowAsThePrintedDigits) {
  const ReferenceCase& c = GetParam();
  const auto reference = iapws2017_test::load_reference_csv(c.file);
  if (!reference) GTEST_SKIP() << "reference table " << c.file << " not found";
  const CsvTable table = iapws_table(c.args);
  ASSERT_EQ(table.rows.size(), c.states.size());
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    std::size_t row = 0;
    const auto is_state = [&](std::size_t q) {
      for (std::size_t k = 0; k < c.key_columns.size(); ++k)
        if (reference->number(q, c.key_columns[k]) != c.states[r][k]) return false;
      return true;
    };
    while (row < reference->rows.size() && !is_state(row)) ++row;
    ASSERT_LT(row, reference->rows.size()) << "no reference row for row " << r;
    for (const ReferenceCase::Pair& pair : c.pairs) {
      const std::string& printed = reference->text(row, pair.reference);
      const double value = *table.number(r, pair.column) + pair.offset;
      EXPECT_NEAR(value, std::strtod(printed.c_str(), nullptr), half_unit_of_last_digit(printed))
          << pair.column << " against " << pair.reference << " = " << printed << ", row " << r;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, ReferenceStateTest, testing::ValuesIn(kReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The liquid states of the cold-liquid reference table, below and just above the triple point
// down to the melting curves, each the one row of a single-phase table at its pressure and
// temperature; 12 significant digits printed.
TEST(IapwsColdLiquidTest, RowsReachTheReferenceStates) {
  const auto reference = iapws2017_test::load_reference_csv("iapws2017-d2o-cold-liquid.csv");
  ASSERT_TRUE(reference);
  const auto expect_relative = [](double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-11 * std::abs(expected)) << what;
  };
  for (std::size_t i = 0; i < reference->rows.size(); ++i) {
    const double T = reference->number(i, "T_K");
    char celsius[16];
    std::snprintf(celsius, sizeof celsius, "%.2f", T - 273.15);
    const std::string what = "p = " + reference->text(i, "p_kPa") + " kPa, T = " + celsius;
    const CsvTable table =
        iapws_table({"single-phase", reference->text(i, "p_kPa"), celsius, celsius, "1"});
    ASSERT_EQ(table.rows.size(), 1u) << what;
    const auto field = [&](const char* name) { return *table.number(0, name); };
    expect_relative(1.0 / field("V"), reference->number(i, "rho_kgm3"), what + ": rho");
    EXPECT_NEAR(field("H"), reference->number(i, "h_kJkg"), 1e-9) << what << ": h";
    EXPECT_NEAR(field("U"), reference->number(i, "u_kJkg"), 1e-9) << what << ": u";
    EXPECT_NEAR(field("S"), reference->number(i, "s_kJkgK"), 1e-11) << what << ": s";
    expect_relative(field("Cv"), reference->number(i, "cv_kJkgK"), what + ": cv");
    expect_relative(field("Cp"), reference->number(i, "cp_kJkgK"), what + ": cp");
    expect_relative(field("W"), reference->number(i, "w_ms"), what + ": w");
  }
}

// The saturation states of the release's verification values (Table 8 of
// iapws2017-d2o-verification.csv) in the rows of the temperature table at 280, 450 and 625 K
// (6.85, 176.85, 351.85 deg C): the pressure, both densities, enthalpies and entropies, in the
// release's units (MPa, mol/dm3, J/mol, J/(mol K); M = 20.027508 g/mol).
TEST(IapwsVerificationTest, SaturationRowsReachTheReleasesValues) {
  const auto reference = iapws2017_test::load_reference_csv("iapws2017-d2o-verification.csv");
  ASSERT_TRUE(reference);
  constexpr double M = 20.027508;
  int reached = 0;
  for (std::size_t i = 0; i < reference->rows.size(); ++i) {
    if (reference->text(i, "table") != "8") continue;
    const double T = reference->number(i, "T_K");
    char celsius[16];
    std::snprintf(celsius, sizeof celsius, "%.2f", T - 273.15);
    const CsvTable table = iapws_table({"saturation-t", celsius, celsius, "1"});
    ASSERT_EQ(table.rows.size(), 1u) << celsius;
    const std::string& property = reference->text(i, "property");
    const auto field = [&](const char* name) { return *table.number(0, name); };
    const double value = property == "p_sat"     ? field("Psat") / 1000.0
                         : property == "rho_liq" ? 1.0 / (field("Vf") * M)
                         : property == "rho_vap" ? 1.0 / (field("Vg") * M)
                         : property == "h_liq"   ? field("Hf") * M
                         : property == "h_vap"   ? field("Hg") * M
                         : property == "s_liq"   ? field("Sf") * M
                         : property == "s_vap"   ? field("Sg") * M
                                                 : NAN;
    const double expected = reference->number(i, "value");
    // Half a unit in the ninth significant digit.
    const double tolerance = 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(expected))) - 8);
    EXPECT_NEAR(value, expected, tolerance) << "T = " << T << " K, " << property;
    ++reached;
  }
  EXPECT_EQ(reached, 21);
}

}  // namespace
