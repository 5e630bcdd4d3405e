// The command's ranges, options and output: the rows are the values FROM, FROM+STEP, ... that
// do not pass TO, taken as exact hundredths; options go before or after the arguments; -o
// writes the same bytes as standard output; a table larger than the output buffer arrives whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "run_command.h"

namespace {

const std::string kCommand = D2O_TABLE;

// The first CSV field of every row after the header.
std::vector<std::string> keys_of(const std::string& csv) {
  std::vector<std::string> keys;
  const std::vector<std::string> lines = lines_of(csv);
  for (std::size_t k = 1; k < lines.size(); ++k)
    keys.push_back(lines[k].substr(0, lines[k].find(',')));
  return keys;
}

struct RangeCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> keys;  // the pressures of the rows, as the shortest decimals
};
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

// Pressure tables show the stepped value itself: I / 100 as a 32-bit float.
const RangeCase kRangeCases[] = {
    {"last_row_does_not_pass_the_final_value", {"100", "125", "10"}, {"100", "110", "120"}},
    {"negative_step_counts_down", {"120", "100", "-10"}, {"120", "110", "100"}},
    {"step_away_from_the_final_value_gives_no_rows", {"100", "120", "-10"}, {}},
    {"a_single_row", {"50", "50", "1"}, {"50"}},
    {"decimals_are_exact_hundredths", {"0.7", "0.9", "0.1"}, {"0.7", "0.8", "0.9"}},
    {"exponents_and_signs", {"+1e2", "1.1E2", "0.05e2"}, {"100", "105", "110"}},
    {"two_decimals", {"1.25", "1.3", "0.05"}, {"1.25", "1.3"}},
};

class RangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, RowsAreTheSteppedValues) {
  const RangeCase& c = GetParam();
  std::vector<std::string> args = {"saturation-p"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  args.insert(args.end(), {"--format", "csv"});
  const CommandRun run = run_command(kCommand, args);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(keys_of(run.out), c.keys);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeTest, testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 3.80 deg C is 276.95 K, the first hundredth inside the saturation curve (from 276.949 K).
TEST(RangeTest, LowestTemperatureOfTheCurveIsARow) {
  const CommandRun run =
      run_command(kCommand, {"saturation-t", "3.8", "3.81", "0.01", "--format", "csv"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  const std::vector<std::string> keys = keys_of(run.out);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_NEAR(std::strtod(keys[0].c_str(), nullptr), 3.80, 0.005);
  EXPECT_NEAR(std::strtod(keys[1].c_str(), nullptr), 3.81, 0.005);
}

TEST(OptionsTest, OptionsGoBeforeOrAfterTheArgumentsAndOutputFileGetsTheSameBytes) {
  const CommandRun after =
      run_command(kCommand, {"single-phase", "1000", "150", "200", "5", "--format", "json"});
  const CommandRun before =
      run_command(kCommand, {"--format", "json", "single-phase", "1000", "150", "200", "5"});
  const std::string file = testing::TempDir() + "d2o-table-options.json";
  const CommandRun to_file = run_command(
      kCommand, {"single-phase", "-o", file, "--format=json", "1000", "150", "200", "5"});
  ASSERT_EQ(after.exit_status, 0) << after.err;
  EXPECT_EQ(before.exit_status, 0) << before.err;
  EXPECT_EQ(to_file.exit_status, 0) << to_file.err;
  EXPECT_EQ(after.out.rfind("{\n  \"table\": \"single-phase\",", 0), 0u) << after.out;
  EXPECT_EQ(before.out, after.out);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(file_content(file), after.out);
}

TEST(OptionsTest, VersionAndHelpExitWithZero) {
  const CommandRun version = run_command(kCommand, {"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out, std::string("d2o-table ") + D2O_VERSION + "\n");
  const CommandRun help = run_command(kCommand, {"--help"});
  EXPECT_EQ(help.exit_status, 0);
  for (const char* command :
       {"saturation-t", "saturation-p", "single-phase", "--format", "--formulation", "-o"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

// The full temperature range, 36601 rows of about 80 bytes, crosses the output buffer's
// boundary several times: every row arrives once, whole and in order.
TEST(OutputTest, FullRangeArrivesWhole) {
  const CommandRun run =
      run_command(kCommand, {"saturation-t", "4", "370", "0.01", "--format", "csv"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 36602u);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    ASSERT_EQ(std::count(line.begin(), line.end(), ','), 7) << "row " << k << ": " << line;
    ASSERT_NEAR(std::strtod(line.c_str(), nullptr), 4.0 + (k - 1) * 0.01, 0.005) << "row " << k;
  }
}

}  // namespace
