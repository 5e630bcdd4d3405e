// The command against the golden dialogues of the interactive program: on each dialogue's range
// the text format is the dialogue's table lines (title to last row, LF line ends), and every CSV
// value is the printed value at its printed precision: the key exactly the printed decimal, and
// the 32-bit temperature that temperature tables add at the end shows as the printed key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "run_command.h"

namespace {

const std::string kCommand = D2O_TABLE;
const std::string kGolden = D2O_GOLDEN_DIR;

// The Fw.d edit of each column of the interactive row formats.
struct Field {
  int width;
  int decimals;
};
const std::vector<Field> kSaturationFields = {{7, 2}, {9, 3}, {9, 7}, {12, 6},
                                              {7, 2}, {6, 1}, {7, 2}, {6, 1}};
const std::vector<Field> kSinglePhaseFields = {{7, 2}, {12, 7}, {12, 1}, {12, 1}, {12, 4}};

struct Fixture {
  const char* name;
  std::vector<std::string> args;
  const std::vector<Field>& fields;
};
void PrintTo(const Fixture& c, std::ostream* os) {
  *os << c.name;
}

const Fixture kFixtures[] = {
    {"sat-temperature-first-pass", {"saturation-t", "20", "40", "10"}, kSaturationFields},
    {"sat-pressure-eos-band", {"saturation-p", "5000", "12000", "1000"}, kSaturationFields},
    // The dialogue types the final value 320.001, which the interactive program truncates to
    // 320.00; the command takes exact hundredths only, so the same range is 315 to 320.
    {"sat-temperature-correlation-to-eos", {"saturation-t", "315", "320", "1"}, kSaturationFields},
    {"single-phase-across-saturation",
     {"single-phase", "1000", "150", "200", "5"},
     kSinglePhaseFields},
};

// The table of the dialogue's first pass: from the title line to the last row (the line before
// the blank line that ends the table), CR LF line ends removed.
std::vector<std::string> golden_table(const std::string& name) {
  const std::string out = file_content(kGolden + "/" + name + ".out");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find("\r\n", start);
    lines.push_back(out.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  std::size_t first = 0;
  while (first < lines.size() && lines[first].find("TABLE") == std::string::npos) ++first;
  if (first == lines.size()) return {};
  std::size_t last = std::min(first + 2, lines.size());
  while (last < lines.size() && !lines[last].empty()) ++last;
  return {lines.begin() + first, lines.begin() + last};
}

// The rows of a golden table: the lines after its column header line.
std::vector<std::string> golden_rows(const std::vector<std::string>& table) {
  std::size_t header = 0;
  while (header < table.size() && table[header].rfind(" DEG.C", 0) != 0 &&
         table[header].rfind(" P(KPa)", 0) != 0)
    ++header;
  if (header == table.size()) return {};
  return {table.begin() + header + 1, table.end()};
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::vector<std::string> fields_of(const std::string& row) {
  std::vector<std::string> fields;
  std::istringstream in(row);
  std::string field;
  while (in >> field) fields.push_back(field);
  return fields;
}

// Digits before the point of |v| in the Fw.d edit's terms: |v| = 0.D * 10^E.
int decimal_exponent(double v) {
  return v == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
}

// Whether the value v shows as the printed field under Fw.d: a number within half a unit of
// its last shown digit (at most 7 significant digits are shown), or asterisks when the value
// needs more than w characters.
testing::AssertionResult shows_as(double v, const std::string& printed, Field f) {
  const int E = decimal_exponent(v);
  if (printed.find_first_not_of('*') == std::string::npos) {
    const int length = (v < 0) + std::max(E, 0) + 1 + f.decimals;
    if (length > f.width) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << v << " fits F" << f.width << "." << f.decimals << " but was printed as " << printed;
  }
  const int last_digit = std::min(f.decimals, 7 - E);
  const double tolerance = 0.5 * std::pow(10.0, -last_digit) * (1 + 1e-9);
  if (std::fabs(v - std::strtod(printed.c_str(), nullptr)) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << v << " does not show as " << printed << " under F" << f.width << "." << f.decimals;
}

class GoldenTest : public testing::TestWithParam<Fixture> {};

TEST_P(GoldenTest, TextIsTheInteractiveTable) {
  const Fixture& fixture = GetParam();
  const std::vector<std::string> table = golden_table(fixture.name);
  ASSERT_FALSE(table.empty()) << "no table in the golden dialogue " << fixture.name;
  std::string expected;
  for (const std::string& line : table) expected += line + "\n";
  const CommandRun run = run_command(kCommand, fixture.args);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out, expected);
}

TEST_P(GoldenTest, CsvValuesShowAsThePrintedValues) {
  const Fixture& fixture = GetParam();
  std::vector<std::string> args = fixture.args;
  args.insert(args.end(), {"--format", "csv"});
  const CommandRun run = run_command(kCommand, args);
  ASSERT_EQ(run.exit_status, 0) << run.err;

  const std::vector<std::string> csv = lines_of(run.out);
  const std::vector<std::string> printed = golden_rows(golden_table(fixture.name));
  ASSERT_FALSE(printed.empty()) << "no rows in the golden dialogue " << fixture.name;
  ASSERT_EQ(csv.size(), printed.size() + 1) << run.out;
  for (std::size_t r = 0; r < printed.size(); ++r) {
    std::vector<std::string> values = split(csv[r + 1], ',');
    const std::vector<std::string> shown = fields_of(printed[r]);
    const bool by_temperature = fixture.args[0] != "saturation-p";
    ASSERT_EQ(values.size(), fixture.fields.size() + (by_temperature ? 1 : 0)) << csv[r + 1];
    if (shown[0].find('*') == std::string::npos) {
      EXPECT_EQ(std::strtod(values[0].c_str(), nullptr), std::strtod(shown[0].c_str(), nullptr))
          << "row " << r << ": " << csv[r + 1];
    }
    if (by_temperature) {
      EXPECT_TRUE(
          shows_as(std::strtof(values.back().c_str(), nullptr), shown[0], fixture.fields[0]))
          << "row " << r << ": " << csv[r + 1];
      values.pop_back();
    }
    ASSERT_EQ(shown.size(), fixture.fields.size()) << printed[r];
    for (std::size_t c = 0; c < values.size(); ++c) {
      // The value as a reader of the CSV gets it: the text read as a 32-bit float.
      const float value = std::strtof(values[c].c_str(), nullptr);
      EXPECT_TRUE(shows_as(value, shown[c], fixture.fields[c]))
          << "row " << r << " column " << c << ": " << csv[r + 1];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogues, GoldenTest, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<Fixture>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
