// A table computed on worker threads is the table computed on the writing thread alone, byte for
// byte, stop included: the legacy library remembers values per thread and its rows do not depend
// on what a thread computed before. The full ranges are compared as CSV, whose shortest exact
// decimals show every bit of every value; the tables that stop (before the first row, inside a
// block, near the end) in every format, as the JSON document must end with the same error.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "cli/output_buffer.h"
#include "cli/progress.h"
#include "cli/row_source.h"
#include "cli/run.h"
#include "cli/writer.h"

namespace {

using cli::Formulation;
using cli::OutputFormat;
using cli::TableKind;

struct Written {
  std::string bytes;
  cli::TableOutcome outcome;
};

Written table_on(unsigned workers, const cli::TableRequest& request, Formulation formulation,
                 OutputFormat format) {
  std::FILE* file = std::tmpfile();
  Written result;
  {
    cli::OutputBuffer out(fileno(file));
    const auto writer = cli::make_writer(format, out);
    cli::Progress progress;
    result.outcome =
        cli::write_table(request, cli::row_source(formulation), *writer, progress, workers);
    out.flush();
  }
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) result.bytes += static_cast<char>(c);
  std::fclose(file);
  return result;
}

cli::TableRequest request(TableKind kind, cli::Range range, double pressure = 0.0) {
  return {kind, range, static_cast<float>(pressure), pressure};
}

constexpr Formulation kFormulations[] = {Formulation::legacy, Formulation::iapws2017,
                                         Formulation::compare};
constexpr OutputFormat kFormats[] = {OutputFormat::text, OutputFormat::csv, OutputFormat::json};

void expect_same_table(const cli::TableRequest& r, Formulation formulation, OutputFormat format,
                       bool stops) {
  const Written alone = table_on(1, r, formulation, format);
  const Written shared = table_on(3, r, formulation, format);
  EXPECT_EQ(alone.outcome.failure.empty(), !stops) << alone.outcome.failure;
  EXPECT_EQ(shared.outcome.rows, alone.outcome.rows);
  EXPECT_EQ(shared.outcome.failure, alone.outcome.failure);
  EXPECT_TRUE(shared.bytes == alone.bytes) << "the outputs differ";
}

// The full ranges by a step this many times longer where every operation is instrumented or
// emulated: still more than a dozen blocks each.
#ifndef D2O_TEST_THINNING
#define D2O_TEST_THINNING 1
#endif
constexpr int kThinning = D2O_TEST_THINNING;

TEST(RowWorkersTest, FullTablesAreTheSequentialTables) {
  const cli::TableRequest tables[] = {
      request(TableKind::saturation_t, {400, 37000, 3 * kThinning}),
      request(TableKind::saturation_p, {100, 2100000, 200 * kThinning}),
      request(TableKind::single_phase, {400, 37000, 3 * kThinning}, 10000.0),
  };
  for (const cli::TableRequest& r : tables)
    for (const Formulation formulation : kFormulations) {
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(r.kind) << ", formulation "
                                      << static_cast<int>(formulation));
      expect_same_table(r, formulation, OutputFormat::csv, false);
    }
}

TEST(RowWorkersTest, StoppedTablesStopAtTheSameRowWithTheSameError) {
  struct Case {
    cli::TableRequest request;
    bool stops_iapws;  // whether the IAPWS-2017 table stops too
  };
  const Case cases[] = {
      // The legacy density iteration fails close to the critical point, at 21581.2 kPa, in the
      // tenth block.
      {request(TableKind::saturation_p, {2157500, 2166000, 1}), false},
      // Above the highest temperature of each formulation, in a block after the first: 370.8 °C
      // and 551.9 °C.
      {request(TableKind::single_phase, {30000, 56000, 10}, 10000.0), true},
      {request(TableKind::saturation_t, {36500, 37500, 1}), true},
      // Before the first row: below the lowest temperature of the legacy saturation curve.
      {request(TableKind::saturation_t, {379, 1000, 1}), true},
  };
  for (const Case& c : cases)
    for (const Formulation formulation : kFormulations)
      for (const OutputFormat format : kFormats) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(c.request.kind) << ", from "
                     << c.request.range.IBEG << ", formulation " << static_cast<int>(formulation)
                     << ", format " << static_cast<int>(format));
        expect_same_table(c.request, formulation, format,
                          formulation != Formulation::iapws2017 || c.stops_iapws);
      }
}

}  // namespace
