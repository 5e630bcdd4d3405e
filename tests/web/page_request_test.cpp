// The page's request runner against the d2o-table command: for the requests of the golden
// dialogues in every formulation, for tables that stop and for usage errors, the page's text,
// CSV and JSON are the bytes the command writes with --format text, csv and json, its stop
// message is the command's line on standard error, its usage text the command's. Every request
// runs after a table that stopped, in the same process, so nothing of a stop carries over.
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
  if (!page.table.failure.empty())
    EXPECT_NE(page.table.failure.find(std::to_string(page.table.rows) + " row"), std::string::npos)
        << page.table.failure;
}

INSTANTIATE_TEST_SUITE_P(Requests, PageTableTest,
                         testing::Combine(testing::ValuesIn(kTables),
                                          testing::ValuesIn(kFormulations)));

TEST(PageRequestTest, UsageErrorsAndHelpAreTheCommands) {
  const struct {
    const char* arguments;
    bool to_standard_output;  // --help and --version
  } cases[] = {
      {"saturation-t 20.001 40 10", false},
      {"saturation-t 20 40", false},
      {"single-phase 1000kPa 150 200 5", false},
      {"saturation-t 20 40 10 --formulation iapws", false},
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

TEST(PageRequestTest, OutputFileIsRefused) {
  const PageRun page = run_page("saturation-t 20 40 10 -o table.csv");
  EXPECT_EQ(page.table.exit_status, 2);
  EXPECT_NE(page.table.usage.find("-o is not available"), std::string::npos);
  EXPECT_EQ(page.text + page.csv + page.json, "");
}

}  // namespace
