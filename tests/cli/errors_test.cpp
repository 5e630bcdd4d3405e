// Errors of the command: usage errors exit with 2 and a message before anything is written; a
// state the library cannot compute stops the table after the rows before it, with a one-line
// message in words on standard error and exit status 1. The states that stop are the limits of
// the library: the saturation curve from 276.949 K to the critical temperature 643.89 K
// (3.80 to 370.74 deg C), no saturated-liquid density at 643.89 K itself, the critical pressure
// 21660 kPa, and no saturation temperature for a pressure of 0 or one below the curve. A
// comparison table stops where the legacy library stops. The IAPWS-2017 tables stop at the
// limits of that formulation: the triple point 276.969 K (3.819 deg C, 0.66159 kPa), the
// critical point 643.847 K (370.697 deg C, 21661.8 kPa), and 825 K (551.85 deg C) and 1200 MPa
// for the single-phase states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_command.h"

namespace {

const std::string kCommand = D2O_TABLE;

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};
void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.name;
}

const UsageCase kUsageCases[] = {
    {"missing_argument", {"saturation-t", "20", "40"}, "STEP is required"},
    {"missing_table", {"--format", "csv"}, "A subcommand is required"},
    {"extra_argument",
     {"saturation-p", "1", "2", "1", "4"},
     "The following argument was not expected: 4"},
    {"bad_number", {"saturation-t", "20", "forty", "10"}, "TO: 'forty' is not a decimal number"},
    {"three_decimals",
     {"saturation-t", "20", "40", "0.001"},
     "STEP: '0.001' has more than two decimals"},
    {"exponent_below_hundredths",
     {"saturation-p", "1e-3", "1", "1"},
     "FROM: '1e-3' has more than two decimals"},
    {"zero_step", {"saturation-p", "1", "2", "0.00"}, "STEP: must not be zero"},
    // A misspelt or abbreviated name gets the nearest the command has.
    {"abbreviated_table",
     {"sat-t", "20", "40", "10"},
     "'sat-t' is not a table (did you mean saturation-t?)"},
    {"misspelt_table",
     {"saturation-x", "1", "2", "1"},
     "'saturation-x' is not a table (did you mean saturation-t or saturation-p?)"},
    {"unknown_table",
     {"enthalpy", "1", "2", "1"},
     "'enthalpy' is not a table: saturation-t, saturation-p, single-phase or state"},
    {"abbreviated_state", {"sate", "p=1", "T=300"}, "'sate' is not a table (did you mean state?)"},
    {"misspelt_option",
     {"saturation-t", "20", "40", "10", "--fromat", "csv"},
     "unknown option '--fromat' (did you mean --format?)"},
    {"unknown_option", {"saturation-t", "20", "40", "10", "--zzz"}, "unknown option '--zzz'"},
    // What was typed is shown on one line of UTF-8.
    {"control_bytes_escaped",
     {"saturation-t", "1\n2", "3", "1"},
     "FROM: '1\\n2' is not a decimal number"},
    {"bytes_not_utf8_escaped",
     {"saturation-t", "20", "4\xff", "1"},
     "TO: '4\\xff' is not a decimal number"},
    // A step that leads away from TO: no row, never an empty table.
    {"step_up_from_above",
     {"saturation-t", "370", "20", "10"},
     "STEP: '10' is positive but TO '20' is below FROM '370': the range has no row"},
    {"step_down_from_below",
     {"single-phase", "1000", "20", "40", "-10"},
     "STEP: '-10' is negative but TO '40' is above FROM '20': the range has no row"},
    {"step_without_a_digit_before_its_point",
     {"saturation-t", "20", "40", "-.5"},
     "STEP: '-.5' is negative but TO '40' is above FROM '20': the range has no row"},
    {"smallest_step_up_from_just_above",
     {"saturation-p", "100.01", "100", "0.01"},
     "STEP: '0.01' is positive but TO '100' is below FROM '100.01': the range has no row"},
    {"beyond_32_bit_hundredths",
     {"saturation-p", "21474836.48", "1", "1"},
     "FROM: '21474836.48' is out of range (at most 21474836.47 in magnitude)"},
    {"bad_pressure",
     {"single-phase", "1000kPa", "150", "200", "5"},
     "PRESSURE: '1000kPa' is not a pressure in kPa"},
    {"unknown_format",
     {"saturation-t", "20", "40", "10", "--format", "xml"},
     "--format: xml not in {text,csv,json}"},
    {"unknown_formulation",
     {"saturation-t", "20", "40", "10", "--formulation", "iapws"},
     "--formulation: iapws not in {legacy,iapws2017,compare}"},
};

class UsageErrorTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, ExitsWithTwoBeforeWritingAnything) {
  const UsageCase& c = GetParam();
  const std::string file = testing::TempDir() + "d2o-table-usage-" + c.name;
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"-o", file});
  const CommandRun run = run_command(kCommand, args);
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "d2o-table: " + c.message + "\nRun 'd2o-table --help' for more information.\n");
  EXPECT_FALSE(std::filesystem::exists(file)) << "the output file was created";
}

INSTANTIATE_TEST_SUITE_P(CommandLines, UsageErrorTest, testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After "--" the arguments are the table's, never options: a negative step counts down there,
// and an option's name is an argument too many.
TEST(UsageErrorTest, AfterTheEndOfOptionsEveryWordIsAnArgument) {
  const CommandRun down = run_command(kCommand, {"saturation-t", "--", "30", "20", "-10"});
  EXPECT_EQ(down.exit_status, 0) << down.err;
  const CommandRun run =
      run_command(kCommand, {"saturation-t", "20", "30", "10", "--", "--format", "csv"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "d2o-table: The following arguments were not expected: --format csv\nRun "
            "'d2o-table --help' for more information.\n");
}

// An empty output file name is refused, not taken for standard output.
TEST(UsageErrorTest, EmptyOutputFileNameIsRefused) {
  for (const char* option : {"-o", "--output"}) {
    const CommandRun run = run_command(kCommand, {"saturation-t", "20", "40", "10", option, ""});
    EXPECT_EQ(run.exit_status, 2) << option;
    EXPECT_EQ(run.out, "") << option;
    EXPECT_EQ(run.err,
              "d2o-table: --output: must name a file\nRun 'd2o-table --help' for more "
              "information.\n")
        << option;
  }
}

struct StopCase {
  const char* name;
  std::vector<std::string> args;
  std::size_t rows;  // rows written before the stop
  double last_key;   // the key value of the last row written (when rows > 0)
  std::string message;
  std::string formulation = "legacy";
};

// The heading lines of a table in the format besides the title, the blank line, the
// single-phase pressure line and the column header: in the text, the reference-state line of an
// IAPWS-2017 or comparison table, the legend of a comparison's column names and the units line;
// none in the CSV, which is its header and its rows.
std::size_t extra_heading_lines(const std::string& formulation, bool text) {
  if (formulation == "legacy" || !text) return 0;
  return 2 + (formulation == "compare" ? 1 : 0);
}
void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

const StopCase kStopCases[] = {
    {"above_critical_temperature_mid_table",
     {"saturation-t", "360", "380", "1"},
     11,
     370.0,
     "saturation-t: 371.00 °C is above the critical temperature (370.74 °C); 11 rows written"},
    {"below_lowest_temperature",
     {"saturation-t", "3.79", "10", "0.01"},
     0,
     0.0,
     "saturation-t: 3.79 °C is below the lowest temperature of the saturation curve (3.80 °C); "
     "0 rows written"},
    {"no_saturated_liquid_density_at_critical_temperature",
     {"saturation-t", "370", "371", "0.74"},
     1,
     370.0,
     "saturation-t: 370.74 °C is too close to the critical temperature (370.74 °C) for the "
     "saturated-liquid density; 1 row written"},
    {"above_critical_pressure_mid_table",
     {"saturation-p", "21600", "21700", "100"},
     1,
     21600.0,
     "saturation-p: 21700.00 kPa is above the critical pressure (21660 kPa); 1 row written"},
    {"zero_pressure",
     {"saturation-p", "0", "10", "1"},
     0,
     0.0,
     "saturation-p: 0.00 kPa is not a positive pressure; 0 rows written"},
    {"below_lowest_pressure",
     {"saturation-p", "0.5", "10", "0.5"},
     0,
     0.0,
     "saturation-p: 0.50 kPa is below the lowest pressure of the saturation curve (0.67 kPa); "
     "0 rows written"},
    {"single_phase_above_critical_temperature",
     {"single-phase", "1000", "365", "380", "5"},
     2,
     370.0,
     "single-phase: 375.00 °C at 1000 kPa is above the critical temperature (370.74 °C); "
     "2 rows written"},
    {"compare_stops_with_the_legacy_library",
     {"saturation-t", "369", "372", "1"},
     2,
     370.0,
     "saturation-t: 371.00 °C is above the critical temperature (370.74 °C); 2 rows written",
     "compare"},
    {"iapws_below_triple_point_temperature",
     {"saturation-t", "3.81", "10", "0.01"},
     0,
     0.0,
     "saturation-t: 3.81 °C is below the triple-point temperature of IAPWS-2017 (3.819 °C); 0 "
     "rows written",
     "iapws2017"},
    {"iapws_above_critical_temperature",
     {"saturation-t", "370.68", "371", "0.01"},
     2,
     370.69,
     "saturation-t: 370.70 °C is above the critical temperature of IAPWS-2017 (370.697 °C); 2 "
     "rows written",
     "iapws2017"},
    {"iapws_below_triple_point_pressure",
     {"saturation-p", "0.66", "1", "0.01"},
     0,
     0.0,
     "saturation-p: 0.66 kPa is below the triple-point pressure of IAPWS-2017 (0.66159 kPa); 0 "
     "rows written",
     "iapws2017"},
    {"iapws_above_critical_pressure",
     {"saturation-p", "21661.79", "21662", "0.01"},
     2,
     21661.8,
     "saturation-p: 21661.81 kPa is above the critical pressure of IAPWS-2017 (21661.8 kPa); 2 "
     "rows written",
     "iapws2017"},
    // Ice VI melts at 931480.7099 kPa at 298.15 K (its melting equation), below 1000000 kPa.
    {"iapws_solid_above_the_melting_curve_of_ice_vi",
     {"single-phase", "1000000", "40", "20", "-5"},
     3,
     30.0,
     "single-phase: 25.00 °C at 1e+06 kPa is solid (ice VI): its melting pressure at 298.15 K "
     "is 931480.7099 kPa; 3 rows written",
     "iapws2017"},
    // Liquid at 270.15 K; at 263.15 K ice Ih melts only above 152137.1428 kPa (its melting
    // equation), and sublimates at 0.1982102017 kPa.
    {"iapws_solid_below_the_melting_curve_of_ice_ih",
     {"single-phase", "100000", "-3", "-10", "-7"},
     1,
     -3.0,
     "single-phase: -10.00 °C at 1e+05 kPa is solid (ice Ih): its sublimation pressure at "
     "263.15 K is 0.1982102017 kPa and its melting pressure 152137.1428 kPa; 1 row written",
     "iapws2017"},
    // Liquid down to 256.15 K at 250 MPa, where ice III melts at 267305.8 kPa; at 255.15 K it
    // melts at 240244.7996 kPa (its melting equation).
    {"iapws_solid_above_the_melting_curve_of_ice_iii",
     {"single-phase", "250000", "-15", "-18", "-1"},
     3,
     -17.0,
     "single-phase: -18.00 °C at 250000 kPa is solid (ice III): its melting pressure at 255.15 K "
     "is 240244.7996 kPa; 3 rows written",
     "iapws2017"},
    // Below the lowest temperature of the liquid, 254.415 K, ice Ih above the sublimation
    // pressure, 0.04564453407 kPa at 248.15 K (the sublimation equation).
    {"iapws_solid_above_the_sublimation_curve",
     {"single-phase", "100000", "-25", "-30", "-5"},
     0,
     0.0,
     "single-phase: -25.00 °C at 1e+05 kPa is solid (ice Ih): its sublimation pressure at "
     "248.15 K is 0.04564453407 kPa; 0 rows written",
     "iapws2017"},
    // Vapour below the sublimation pressure down to 210 K.
    {"iapws_below_lowest_temperature",
     {"single-phase", "0.0001", "-60", "-70", "-10"},
     1,
     -60.0,
     "single-phase: -70.00 °C at 1e-04 kPa is below the lowest temperature of IAPWS-2017 "
     "(-63.15 °C); 1 row written",
     "iapws2017"},
    {"iapws_above_highest_temperature",
     {"single-phase", "1000", "545", "560", "5"},
     2,
     550.0,
     "single-phase: 555.00 °C at 1000 kPa is above the highest temperature of IAPWS-2017 "
     "(551.85 °C); 2 rows written",
     "iapws2017"},
};

class StopTest : public testing::TestWithParam<StopCase> {};

// The CSV rows written before the stop, the message and the status.
TEST_P(StopTest, WritesTheRowsBeforeTheStopThenTheMessage) {
  const StopCase& c = GetParam();
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"--format", "csv", "--formulation", c.formulation});
  const CommandRun run = run_command(kCommand, args);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, c.message + "\n");
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), extra_heading_lines(c.formulation, false) + c.rows + 1) << run.out;
  if (c.rows > 0) {
    EXPECT_NEAR(std::strtod(lines.back().c_str(), nullptr), c.last_key, 0.005);
  }
}

// With -o the rows before the stop are in the file, and standard output stays empty.
TEST_P(StopTest, LeavesTheRowsBeforeTheStopInTheOutputFile) {
  const StopCase& c = GetParam();
  const std::string file = testing::TempDir() + "d2o-table-stop-" + c.name + ".txt";
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"-o", file, "--formulation", c.formulation});
  const CommandRun run = run_command(kCommand, args);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, c.message + "\n");
  // Title, blank line, the pressure line of the single-phase table, column header, the rows.
  const std::size_t heading = c.args[0] == "single-phase" ? 4 : 3;
  EXPECT_EQ(lines_of(file_content(file)).size(),
            heading + extra_heading_lines(c.formulation, true) + c.rows);
}

INSTANTIATE_TEST_SUITE_P(States, StopTest, testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A single-phase table whose pressure is refused writes nothing: in the legacy library the
// pressure without a saturation temperature, in IAPWS-2017 one outside 1e-140 kPa to 1200 MPa.
TEST(StopTest, RefusedPressureWritesNothing) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"22000"},
       "single-phase: 22000 kPa is above the critical pressure (21660 kPa); 0 rows written"},
      {{"22000", "--formulation", "compare"},
       "single-phase: 22000 kPa is above the critical pressure (21660 kPa); 0 rows written"},
      {{"0", "--formulation", "iapws2017"},
       "single-phase: 0 kPa is not a positive pressure; 0 rows written"},
      {{"1200001", "--formulation", "iapws2017"},
       "single-phase: 1200001 kPa is above the highest pressure of IAPWS-2017 (1200000 kPa); 0 "
       "rows written"},
      // Below 1e-140 kPa the ideal gas's cp and w are no longer finite numbers.
      {{"1e-150", "--formulation", "iapws2017"},
       "single-phase: 1e-150 kPa is below the lowest pressure of IAPWS-2017 (1e-140 kPa); 0 rows "
       "written"},
      // A positive pressure below the smallest 32-bit float is not 0 kPa to the user.
      {{"1e-50"},
       "single-phase: 1e-50 kPa is below the lowest pressure of the saturation curve (0.67 kPa); "
       "0 rows written"},
      {{"1e-50", "--formulation", "compare"},
       "single-phase: 1e-50 kPa is below the lowest pressure of the saturation curve (0.67 kPa); "
       "0 rows written"},
  };
  for (const auto& [pressure, message] : cases) {
    std::vector<std::string> args = {"single-phase"};
    args.insert(args.end(), pressure.begin(), pressure.end());
    args.insert(args.end(), {"20", "30", "5"});
    const CommandRun run = run_command(kCommand, args);
    EXPECT_EQ(run.exit_status, 1) << pressure[0];
    EXPECT_EQ(run.out, "") << pressure[0];
    EXPECT_EQ(run.err, message + "\n");
  }
}

// A JSON document that stops early is still complete: the rows, then the message as "error".
TEST(StopTest, JsonEndsWithTheErrorMember) {
  const CommandRun run =
      run_command(kCommand, {"saturation-t", "369", "372", "1", "--format", "json"});
  EXPECT_EQ(run.exit_status, 1);
  const std::string message =
      "saturation-t: 371.00 °C is above the critical temperature (370.74 °C); 2 rows written";
  EXPECT_EQ(run.err, message + "\n");
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_GE(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[lines.size() - 5].rfind("    {\"T\": 369", 0), 0u) << run.out;
  EXPECT_EQ(lines[lines.size() - 4].rfind("    {\"T\": 370", 0), 0u) << run.out;
  EXPECT_EQ(lines[lines.size() - 3], "  ],");
  EXPECT_EQ(lines[lines.size() - 2], "  \"error\": \"" + message + "\"");
  EXPECT_EQ(lines[lines.size() - 1], "}");
}

}  // namespace
