// The transport columns of the IAPWS-2017 tables: rows at the temperatures of
// tests/data/reference/iapws-d2o-transport.csv (26.85 deg C is 300 K) give its viscosities,
// thermal conductivities and surface tensions (10 significant digits printed: 1e-9 relative,
// 1e-7 where a critical term matters), with --viscosity industrial its values without the
// critical term; nu, a and Pr agree with the row's own V, Cp, mu and k; the extrapolation column
// names what lies outside the ranges of validity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "csv_table.h"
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

// The reference row of the set at T (K), and at p (kPa) for single-phase sets.
std::size_t reference_row(const iapws2017_test::ReferenceCsv& csv, const std::string& set, double T,
                          double p = 0.0) {
  for (std::size_t row = 0; row < csv.rows.size(); ++row)
    if (csv.text(row, "set") == set && csv.number(row, "T_K") == T &&
        (p == 0.0 || csv.number(row, "p_kPa") == p))
      return row;
  ADD_FAILURE() << "no reference row " << set << " at " << T << " K";
  return 0;
}

double tolerance_of(const iapws2017_test::ReferenceCsv& csv, std::size_t row) {
  const bool critical =
      std::fabs(csv.number(row, "mu_uPas") / csv.number(row, "mu_nocrit_uPas") - 1.0) > 1e-3 ||
      1.0 - csv.number(row, "lambda_nocrit_mWmK") / csv.number(row, "lambda_mWmK") > 1e-3;
  return critical ? 1e-7 : 1e-9;
}

void expect_relative(std::optional<double> value, double expected, double tolerance,
                     const std::string& what) {
  ASSERT_TRUE(value) << what;
  EXPECT_NEAR(*value / expected, 1.0, tolerance) << what << ": " << *value << " vs " << expected;
}

// Saturation rows at 300, 350, ..., 600 K, with both viscosities.
TEST(TransportColumnsTest, SaturationRowsGiveTheReferenceValues) {
  const auto csv = iapws2017_test::load_reference_csv("iapws-d2o-transport.csv");
  if (!csv) GTEST_SKIP() << "no iapws-d2o-transport.csv";
  const CsvTable full = iapws_table({"saturation-t", "26.85", "326.85", "50"});
  const CsvTable industrial =
      iapws_table({"saturation-t", "26.85", "326.85", "50", "--viscosity", "industrial"});
  ASSERT_EQ(full.rows.size(), 7u);
  ASSERT_EQ(industrial.rows.size(), 7u);
  for (std::size_t r = 0; r < full.rows.size(); ++r) {
    const double T = 300.0 + 50.0 * static_cast<double>(r);
    const std::size_t f = reference_row(*csv, "sat-liquid", T);
    const std::size_t g = reference_row(*csv, "sat-vapour", T);
    const std::string at = " at " + std::to_string(T) + " K";
    expect_relative(full.number(r, "Muf"), csv->number(f, "mu_uPas"), tolerance_of(*csv, f),
                    "Muf" + at);
    expect_relative(full.number(r, "Mug"), csv->number(g, "mu_uPas"), tolerance_of(*csv, g),
                    "Mug" + at);
    expect_relative(full.number(r, "Kf"), csv->number(f, "lambda_mWmK"), tolerance_of(*csv, f),
                    "Kf" + at);
    expect_relative(full.number(r, "Kg"), csv->number(g, "lambda_mWmK"), tolerance_of(*csv, g),
                    "Kg" + at);
    expect_relative(full.number(r, "Sigma"), csv->number(f, "sigma_mNm"), 1e-9, "Sigma" + at);
    expect_relative(industrial.number(r, "Muf"), csv->number(f, "mu_nocrit_uPas"), 1e-9,
                    "industrial Muf" + at);
    expect_relative(industrial.number(r, "Mug"), csv->number(g, "mu_nocrit_uPas"), 1e-9,
                    "industrial Mug" + at);
    // The thermal conductivity always takes the full viscosity.
    EXPECT_EQ(industrial.rows[r][industrial.column("Kf")], full.rows[r][full.column("Kf")]);
    for (const char* phase : {"f", "g"}) {
      const std::string p = phase;
      const double Pr =
          *full.number(r, "Cp" + p) * *full.number(r, "Mu" + p) / *full.number(r, "K" + p);
      expect_relative(full.number(r, "Pr" + p), Pr, 1e-14, "Pr" + p + at);
    }
    EXPECT_EQ(full.rows[r][full.column("extrapolated")], "") << at;
  }
}

// The liquid at 1000 kPa, 300 to 450 K; nu = mu V, a = k V / cp and Pr = cp mu / k in the
// table's units (mm2/s from uPa s, mW/(m K), m3/kg and kJ/(kg K)).
TEST(TransportColumnsTest, SinglePhaseRowsGiveTheReferenceValues) {
  const auto csv = iapws2017_test::load_reference_csv("iapws-d2o-transport.csv");
  if (!csv) GTEST_SKIP() << "no iapws-d2o-transport.csv";
  const CsvTable table = iapws_table({"single-phase", "1000", "26.85", "176.85", "50"});
  ASSERT_EQ(table.rows.size(), 4u);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const double T = 300.0 + 50.0 * static_cast<double>(r);
    const std::size_t row = reference_row(*csv, "liquid", T, 1000.0);
    const std::string at = " at " + std::to_string(T) + " K";
    const double mu = *table.number(r, "Mu"), k = *table.number(r, "K");
    const double V = *table.number(r, "V"), cp = *table.number(r, "Cp");
    expect_relative(mu, csv->number(row, "mu_uPas"), tolerance_of(*csv, row), "Mu" + at);
    expect_relative(k, csv->number(row, "lambda_mWmK"), tolerance_of(*csv, row), "K" + at);
    expect_relative(table.number(r, "Nu"), mu * V, 1e-14, "Nu" + at);
    expect_relative(table.number(r, "A"), k * V / cp, 1e-14, "A" + at);
    expect_relative(table.number(r, "Pr"), cp * mu / k, 1e-14, "Pr" + at);
    EXPECT_EQ(table.rows[r][table.column("extrapolated")], "") << at;
  }
}

// At 300 MPa the thermal conductivity is extrapolated (valid to 250 MPa), the viscosity up to
// 373 K only (valid there to 960 MPa); the text table shows no such column.
TEST(TransportColumnsTest, ExtrapolatedValuesAreNamed) {
  const CsvTable table = iapws_table({"single-phase", "300000", "20", "120", "100"});
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0][table.column("extrapolated")], "k");
  EXPECT_EQ(table.rows[1][table.column("extrapolated")], "mu k");
  const CommandRun text = run_command(
      kCommand, {"single-phase", "300000", "20", "120", "100", "--formulation", "iapws2017"});
  EXPECT_EQ(text.out.find("extrapolated"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("mu k"), std::string::npos) << text.out;
}

}  // namespace
