// The page's request runner against the d2o-table command: for the requests of the golden
// dialogues in every formulation, for tables that stop and for usage errors, the page's text,
// CSV and JSON are the bytes the command writes with --format text, csv and json, its stop
// message is the command's line on standard error, its usage text the command's. Every request
// runs after a table that stopped, in the same process, so nothing of a stop carries over. The
// page's form gives the command's bytes for the fields it takes, and says what is wrong with the
// others in the words of the form's labels, without the command's option or argument names.
#include "web/page_request.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run_command.h"

namespace {

const std::string kCommand = D2O_TABLE;

struct PageRun {
  web::PageTable table;
  std::string text, csv, json;
};

std::string content_of(std::FILE* file) {
  std::string content;
  std::rewind(file);
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
  std::fclose(file);
  return content;
}

PageRun run_page(const std::string& arguments) {
  std::FILE* text = std::tmpfile();
  std::FILE* csv = std::tmpfile();
  std::FILE* json = std::tmpfile();
  PageRun run;
  run.table = web::run_page_request(arguments, {fileno(text), fileno(csv), fileno(json)});
  run.text = content_of(text);
  run.csv = content_of(csv);
  run.json = content_of(json);
  return run;
}

std::vector<std::string> words_of(const std::string& arguments) {
  std::vector<std::string> words;
  std::size_t start = arguments.find_first_not_of(' ');
  while (start != std::string::npos) {
    const std::size_t end = arguments.find(' ', start);
    words.push_back(arguments.substr(start, end - start));
    start = arguments.find_first_not_of(' ', end);
  }
  return words;
}

CommandRun run_table(const std::string& arguments, const char* format) {
  std::vector<std::string> args = words_of(arguments);
  args.insert(args.end(), {"--format", format});
  return run_command(kCommand, args);
}

// The golden dialogues' tables (the dialogue typing 320.001 is the range 315 to 320 in exact
// hundredths), the nine one-row tables of the extended-precision dialogue, and tables that stop.
const char* const kTables[] = {
    "saturation-t 20 40 10",
    "saturation-p 5000 12000 1000",
    "saturation-t 315 320 1",
    "single-phase 1000 150 200 5",
    "saturation-t 326.66 326.66 1",
    "saturation-t 331.24 331.24 1",
    "saturation-t 351.28 351.28 1",
    "saturation-t 351.86 351.86 1",
    "saturation-t 369.15 369.15 1",
    "saturation-p 14198 14198 1",
    "saturation-p 16062 16062 1",
    "saturation-p 19998 19998 1",
    "saturation-p 20748 20748 1",
    "single-phase 10000 167.39 167.39 1",
    // Stops: above the critical temperature after some rows; a fixed pressure above the
    // critical one before any row; the triple point of IAPWS-2017.
    "saturation-t 360 380 5",
    "single-phase 30000 150 200 5",
    "saturation-t 3.5 5 0.25",
};

const char* const kFormulations[] = {"", " --formulation iapws2017", " --formulation compare"};

class PageTableTest : public testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(PageTableTest, BytesAreTheCommands) {
  const std::string arguments = std::string(std::get<0>(GetParam())) + std::get<1>(GetParam());
  run_page("saturation-t 370 372 1");  // a table that stops first
  const PageRun page = run_page(arguments);
  const CommandRun text = run_table(arguments, "text");
  const CommandRun csv = run_table(arguments, "csv");
  const CommandRun json = run_table(arguments, "json");

  EXPECT_EQ(page.table.exit_status, text.exit_status);
  EXPECT_EQ(page.table.usage, "");
  EXPECT_EQ(page.text, text.out);
  EXPECT_EQ(page.csv, csv.out);
  EXPECT_EQ(page.json, json.out);
  EXPECT_EQ(page.table.failure.empty() ? "" : page.table.failure + "\n", text.err);
  if (!page.table.failure.empty()) {
    EXPECT_NE(page.table.failure.find(std::to_string(page.table.rows) + " row"), std::string::npos)
        << page.table.failure;
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, PageTableTest,
                         testing::Combine(testing::ValuesIn(kTables),
                                          testing::ValuesIn(kFormulations)));

// A state of the calculator: single-phase, two-phase with its saturated phases, one the
// formulation refuses, the industrial viscosity.
TEST(PageRequestTest, StatesAreTheCommands) {
  for (const char* arguments : {"state p=1000 T=453.15", "state T=180C x=0.5", "state p=1000 T=100",
                                "state p=10bar T=300 --viscosity industrial"}) {
    SCOPED_TRACE(arguments);
    run_page("saturation-t 370 372 1");  // a table that stops first
    const PageRun page = run_page(arguments);
    const CommandRun text = run_table(arguments, "text");
    EXPECT_EQ(page.table.exit_status, text.exit_status);
    EXPECT_EQ(page.text, text.out);
    EXPECT_EQ(page.csv, run_table(arguments, "csv").out);
    EXPECT_EQ(page.json, run_table(arguments, "json").out);
    EXPECT_EQ(page.table.failure.empty() ? "" : page.table.failure + "\n", text.err);
  }
}

TEST(PageRequestTest, UsageErrorsAndHelpAreTheCommands) {
  const struct {
    const char* arguments;
    bool to_standard_output;  // --help and --version
  } cases[] = {
      {"saturation-t 20.001 40 10", false},
      {"saturation-t 20 40", false},
      {"single-phase 1000kPa 150 200 5", false},
      {"saturation-t 20 40 10 --formulation iapws", false},
      {"state p=1000 q=1", false},
      {"", false},
      {"--help", true},
      {"saturation-t --help", true},
      {"--version", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const PageRun page = run_page(c.arguments);
    const CommandRun command = run_command(kCommand, words_of(c.arguments));
    EXPECT_EQ(page.table.exit_status, command.exit_status);
    EXPECT_EQ(page.table.usage, c.to_standard_output ? command.out : command.err);
    EXPECT_EQ(page.text + page.csv + page.json, "");
  }
}

TEST(PageRequestTest, WordsMaySitBetweenAnyBlanks) {
  const PageRun page = run_page("\t saturation-t  20\n40 10 \r\n");
  EXPECT_EQ(page.text, run_table("saturation-t 20 40 10", "text").out);
}

// The command's arguments for a form (the table's, then the formulation and the viscosity), with
// "--" before the values so that a field that looks like an option is a value there too.
std::vector<std::string> command_words(const web::PageForm& form) {
  std::vector<std::string> words = {form.table, "--formulation", form.formulation};
  if (!form.viscosity.empty()) words.insert(words.end(), {"--viscosity", form.viscosity});
  words.push_back("--");
  if (form.table == "single-phase") words.push_back(form.pressure);
  words.insert(words.end(), {form.from, form.to, form.step});
  return words;
}

PageRun run_form(const web::PageForm& form) {
  std::FILE* text = std::tmpfile();
  std::FILE* csv = std::tmpfile();
  std::FILE* json = std::tmpfile();
  PageRun run;
  run.table = web::run_page_form(form, {fileno(text), fileno(csv), fileno(json)});
  run.text = content_of(text);
  run.csv = content_of(csv);
  run.json = content_of(json);
  return run;
}

TEST(PageFormTest, FieldsTheCommandTakesGiveItsBytes) {
  const web::PageForm forms[] = {
      {"saturation-t", "legacy", "", "20", "40", "10", ""},
      {"saturation-p", "compare", "", "12000", "5000", "-1000", ""},
      {"single-phase", "iapws2017", "1e3", "150", "200", "5", ""},
      {"saturation-t", "compare", "", "360", "370", "2", "industrial"},
      // A value the command reads as an option unless it follows "--".
      {"saturation-t", "legacy", "", "40", "-.5", "-10", ""},
      // Tables that stop: above the critical temperature, and at a fixed pressure above the
      // critical one before any row.
      {"saturation-t", "compare", "", "360", "380", "5", ""},
      {"single-phase", "legacy", "30000", "150", "200", "5", ""},
  };
  for (const web::PageForm& form : forms) {
    const std::vector<std::string> words = command_words(form);
    SCOPED_TRACE(form.table + " " + form.pressure + " " + form.from + " " + form.to + " " +
                 form.step + " " + form.formulation);
    const PageRun page = run_form(form);
    std::vector<std::string> args = words;
    args.insert(args.begin(), {"--format", "text"});
    const CommandRun text = run_command(kCommand, args);
    args[1] = "csv";
    const CommandRun csv = run_command(kCommand, args);
    args[1] = "json";
    const CommandRun json = run_command(kCommand, args);
    EXPECT_EQ(page.table.exit_status, text.exit_status);
    EXPECT_NE(text.exit_status, 2);
    EXPECT_EQ(page.table.usage, "");
    EXPECT_EQ(page.text, text.out);
    EXPECT_EQ(page.csv, csv.out);
    EXPECT_EQ(page.json, json.out);
    EXPECT_EQ(page.table.failure.empty() ? "" : page.table.failure + "\n", text.err);
  }
}

TEST(PageFormTest, FieldsTheCommandRefusesAreNamedByTheirLabels) {
  const struct {
    web::PageForm form;
    const char* words;
  } cases[] = {
      // The step: zero, or leading away from the last value.
      {{"saturation-t", "legacy", "", "20", "40", "0", ""}, "Step (°C) must not be zero.\n"},
      {{"saturation-t", "compare", "", "40", "20", "10", ""},
       "Step (°C): '10' is positive but To (°C) '20' is below From (°C) '40': the table has no "
       "row.\n"},
      {{"saturation-p", "legacy", "", "100", "1000", "-100", ""},
       "Step (kPa): '-100' is negative but To (kPa) '1000' is above From (kPa) '100': the table "
       "has no row.\n"},
      {{"single-phase", "iapws2017", "1000", "150", "200", "-0", ""},
       "Step (°C) must not be zero.\n"},
      // A range field empty, not a number, with more than two decimals, beyond 2^31 hundredths.
      {{"saturation-t", "legacy", "", "", "40", "10", ""}, "From (°C) is empty.\n"},
      {{"saturation-p", "legacy", "", "100", "forty", "10", ""},
       "To (kPa): 'forty' is not a decimal number.\n"},
      {{"saturation-t", "legacy", "", "20.001", "40", "10", ""},
       "From (°C): '20.001' has more than two decimals.\n"},
      {{"saturation-t", "legacy", "", "20", "1e9", "10", ""},
       "To (°C): '1e9' is out of range (at most 21474836.47 in magnitude).\n"},
      // One field is one value, whatever it holds: blanks, an option's name, a control byte.
      {{"saturation-t", "legacy", "", "20 40", "60", "10", ""},
       "From (°C): '20 40' is not a decimal number.\n"},
      {{"saturation-t", "legacy", "", "20", "40", "--help", ""},
       "Step (°C): '--help' is not a decimal number.\n"},
      {{"saturation-t", "legacy", "", "2\t0", "40", "10", ""},
       "From (°C): '2\\t0' is not a decimal number.\n"},
      // The fixed pressure: empty, not a number, beyond a 32-bit float; only for its table.
      {{"single-phase", "legacy", "", "150", "200", "5", ""}, "Fixed pressure (kPa) is empty.\n"},
      {{"single-phase", "legacy", "1000kPa", "150", "200", "5", ""},
       "Fixed pressure (kPa): '1000kPa' is not a decimal number.\n"},
      {{"single-phase", "compare", "1e40", "150", "200", "5", ""},
       "Fixed pressure (kPa): '1e40' is out of range.\n"},
      {{"saturation-t", "legacy", "1000kPa", "20", "40", "0", ""}, "Step (°C) must not be zero.\n"},
      // Every wrong field, in the form's order; the step's direction once the range is numbers.
      {{"single-phase", "legacy", "", "", "", "", ""},
       "Fixed pressure (kPa) is empty.\nFrom (°C) is empty.\nTo (°C) is empty.\n"
       "Step (°C) is empty.\n"},
      {{"single-phase", "legacy", "x", "200", "150", "5", ""},
       "Fixed pressure (kPa): 'x' is not a decimal number.\nStep (°C): '5' is positive but To "
       "(°C) '150' is below From (°C) '200': the table has no row.\n"},
      {{"saturation-t", "legacy", "", "20", "4o", "0", ""},
       "To (°C): '4o' is not a decimal number.\n"},
  };
  for (const auto& c : cases) {
    const web::PageForm& form = c.form;
    SCOPED_TRACE(c.words);
    const PageRun page = run_form(form);
    EXPECT_EQ(page.table.usage, c.words);
    EXPECT_EQ(page.table.exit_status, 2);
    EXPECT_EQ(page.text + page.csv + page.json, "");
    // The command refuses the same request as a usage error.
    EXPECT_EQ(run_command(kCommand, command_words(form)).exit_status, 2);
  }
}

TEST(PageRequestTest, OutputFileIsRefused) {
  const PageRun page = run_page("saturation-t 20 40 10 -o table.csv");
  EXPECT_EQ(page.table.exit_status, 2);
  EXPECT_NE(page.table.usage.find("-o is not available"), std::string::npos);
  EXPECT_EQ(page.text + page.csv + page.json, "");
}

}  // namespace
