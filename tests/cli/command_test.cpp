// The command's ranges, options and output: the rows are the values FROM, FROM+STEP, ... that
// do not pass TO, taken as exact hundredths; options go before or after the arguments; -o
// writes the same bytes as standard output; a table larger than the output buffer arrives whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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

// The key is the stepped value itself, the exact decimal.
const RangeCase kRangeCases[] = {
    {"last_row_does_not_pass_the_final_value", {"100", "125", "10"}, {"100", "110", "120"}},
    {"negative_step_counts_down", {"120", "100", "-10"}, {"120", "110", "100"}},
    {"a_step_without_a_digit_before_its_point", {"2", "1", "-.5"}, {"2", "1.5", "1"}},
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

// The key column holds the decimal stepped to, in every format and formulation, whatever 32-bit
// temperature the legacy library computed the row at (370.00003, 370.19998, 370.44998 K - 273.15).
TEST(RangeTest, KeyIsTheSteppedDecimalInEveryFormat) {
  const std::vector<std::string> keys = {"370", "370.2", "370.45", "370.65"};
  for (const char* formulation : {"legacy", "compare", "iapws2017"}) {
    const std::vector<std::string> args = {"saturation-t",  "370",       "370.7",   "0.05",
                                           "--formulation", formulation, "--format"};
    std::vector<std::string> csv_args = args, json_args = args;
    csv_args.push_back("csv");
    json_args.push_back("json");
    const CommandRun csv = run_command(kCommand, csv_args);
    const CommandRun json = run_command(kCommand, json_args);
    const CommandRun text =
        run_command(kCommand, std::vector<std::string>(args.begin(), args.end() - 1));
    const std::vector<std::string> written = keys_of(csv.out);
    for (const std::string& key : keys) {
      EXPECT_NE(std::find(written.begin(), written.end(), key), written.end())
          << formulation << ": " << key << " in\n"
          << csv.out;
      EXPECT_NE(json.out.find("{\"T\": " + key + ","), std::string::npos)
          << formulation << ": " << key;
      const std::string field = key.find('.') == std::string::npos ? key + ".00"
                                : key.size() - key.find('.') == 2  ? key + "0"
                                                                   : key;
      // The F7.2 field after the dropped carriage control.
      EXPECT_NE(text.out.find("\n " + field + " "), std::string::npos)
          << formulation << ": " << key;
    }
  }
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

// Each way of writing an option (a separate value, "=value", a short name with its value
// attached) gives the table of the plain spelling.
TEST(OptionsTest, EverySpellingOfAnOptionIsAccepted) {
  const std::string file = testing::TempDir() + "d2o-table-spelling.csv";
  const std::vector<std::string> table = {"saturation-t", "20", "40", "10"};
  const CommandRun plain = run_command(kCommand, {"saturation-t", "20", "40", "10", "--format",
                                                  "csv", "--formulation", "iapws2017"});
  ASSERT_EQ(plain.exit_status, 0) << plain.err;
  const std::vector<std::vector<std::string>> spellings = {
      {"--format=csv", "--formulation=iapws2017", "-q"},
      {"--quiet", "--format", "csv", "--formulation", "iapws2017", "--viscosity=full"},
      {"--format", "csv", "--formulation", "iapws2017", "-o" + file},
      {"--format", "csv", "--formulation", "iapws2017", "--output=" + file},
      {"--format", "csv", "--formulation", "iapws2017", "--output", file},
  };
  for (const std::vector<std::string>& options : spellings) {
    std::remove(file.c_str());
    std::vector<std::string> args = table;
    args.insert(args.end(), options.begin(), options.end());
    const CommandRun run = run_command(kCommand, args);
    EXPECT_EQ(run.exit_status, 0) << options.back() << ": " << run.err;
    const bool to_file = run.out.empty();
    EXPECT_EQ(to_file ? file_content(file) : run.out, plain.out) << options.back();
  }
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

// The full temperature range, 36601 rows of about 90 bytes, crosses the output buffer's
// boundary several times: every row arrives once, whole and in order, keyed by the stepped
// decimal, with the 32-bit temperature at the end within a float's rounding of it.
TEST(OutputTest, FullRangeArrivesWhole) {
  const CommandRun run =
      run_command(kCommand, {"saturation-t", "4", "370", "0.01", "--format", "csv"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 36602u);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    ASSERT_EQ(std::count(line.begin(), line.end(), ','), 8) << "row " << k << ": " << line;
    const std::int64_t I = 400 + static_cast<std::int64_t>(k) - 1;
    std::string decimal =
        std::to_string(I / 100) + "." + std::to_string(I / 10 % 10) + std::to_string(I % 10);
    while (decimal.back() == '0') decimal.pop_back();
    if (decimal.back() == '.') decimal.pop_back();
    ASSERT_EQ(line.substr(0, line.find(',')), decimal) << "row " << k;
    ASSERT_NEAR(std::strtod(line.c_str() + line.rfind(',') + 1, nullptr), I / 100.0, 1e-4)
        << "row " << k;
  }
}

}  // namespace
