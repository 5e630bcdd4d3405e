// The CSV and JSON writers on rows chosen by hand: the exact documents, with the shortest
// decimals of 32-bit floats (0.1f is "0.1", 1e-5f is "1e-05", 2^24 + 1 rounds to 16777216).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/output_buffer.h"
#include "cli/writer.h"

namespace {

using cli::Row;
using cli::TableKind;

// Runs the writer of the format over the rows of a table of the formulation and returns what it
// wrote.
std::string written(cli::OutputFormat format, const cli::TableRequest& request,
                    const cli::TableConstants& constants, const std::vector<Row>& rows,
                    std::string_view failure = {},
                    cli::Formulation formulation = cli::Formulation::legacy) {
  std::FILE* file = std::tmpfile();
  {
    cli::OutputBuffer out(file);
    const auto writer = cli::make_writer(format, out);
    writer->begin({request, cli::layout_of(request.kind, formulation), formulation, constants});
    for (const Row& row : rows) writer->row(row);
    writer->end(failure);
    EXPECT_TRUE(out.flush());
  }
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

// The constants of a legacy single-phase table: its saturation temperature, deg C.
cli::TableConstants with_saturation(float celsius) {
  cli::TableConstants constants;
  constants.saturation_celsius = celsius;
  return constants;
}

const cli::TableRequest kSaturation{TableKind::saturation_t, {2000, 4000, 1000}, 0.0f, 0.0};
const Row kSaturationRow = {20.0f, 1.5f, 0.25f, 1e-5f, -0.05f, 2350.5f, 16777217.0f, 0.1f};

TEST(CsvWriterTest, HeaderOfNamesAndUnitsThenShortestDecimals) {
  EXPECT_EQ(written(cli::OutputFormat::csv, kSaturation, {}, {kSaturationRow, kSaturationRow}),
            "T (°C),Psat (kPa),Vf (m3/kg),Vg (m3/kg),Hf (kJ/kg),Hg (kJ/kg),Uf (kJ/kg),"
            "Ug (kJ/kg)\n"
            "20,1.5,0.25,1e-05,-0.05,2350.5,16777216,0.1\n"
            "20,1.5,0.25,1e-05,-0.05,2350.5,16777216,0.1\n");
}

TEST(CsvWriterTest, SinglePhaseColumns) {
  const cli::TableRequest request{TableKind::single_phase, {15000, 20000, 500}, 1000.0f, 1000.0};
  EXPECT_EQ(written(cli::OutputFormat::csv, request, with_saturation(180.375f),
                    {{150.0f, 0.001f, 613.5f, 612.5f, 3.4028235e38f}}),
            "T (°C),V (m3/kg),H (kJ/kg),U (kJ/kg),S (kJ/(kg K))\n"
            "150,0.001,613.5,612.5,3.4028235e+38\n");
}

TEST(JsonWriterTest, SaturationDocument) {
  EXPECT_EQ(written(cli::OutputFormat::json, kSaturation, {}, {kSaturationRow}),
            "{\n"
            "  \"table\": \"saturation-t\",\n"
            "  \"parameters\": {\"from\": 20.00, \"to\": 40.00, \"step\": 10.00},\n"
            "  \"units\": {\"from\": \"°C\", \"to\": \"°C\", \"step\": \"°C\", \"T\": \"°C\", "
            "\"Psat\": \"kPa\", \"Vf\": \"m3/kg\", \"Vg\": \"m3/kg\", \"Hf\": \"kJ/kg\", "
            "\"Hg\": \"kJ/kg\", \"Uf\": \"kJ/kg\", \"Ug\": \"kJ/kg\"},\n"
            "  \"rows\": [\n"
            "    {\"T\": 20, \"Psat\": 1.5, \"Vf\": 0.25, \"Vg\": 1e-05, \"Hf\": -0.05, "
            "\"Hg\": 2350.5, \"Uf\": 16777216, \"Ug\": 0.1}\n"
            "  ]\n"
            "}\n");
}

// A table that stops before its first row: an empty array, then the message as a JSON string.
TEST(JsonWriterTest, StoppedSinglePhaseDocument) {
  const cli::TableRequest request{TableKind::single_phase, {-5, 5, 5}, 0.5f, 0.5};
  EXPECT_EQ(written(cli::OutputFormat::json, request, with_saturation(81.25f), {},
                    "a \"quoted\\\" stop\n"),
            "{\n"
            "  \"table\": \"single-phase\",\n"
            "  \"parameters\": {\"pressure\": 0.5, \"saturation_temperature\": 81.25, "
            "\"from\": -0.05, \"to\": 0.05, \"step\": 0.05},\n"
            "  \"units\": {\"pressure\": \"kPa\", \"saturation_temperature\": \"°C\", "
            "\"from\": \"°C\", \"to\": \"°C\", \"step\": \"°C\", \"T\": \"°C\", "
            "\"V\": \"m3/kg\", \"H\": \"kJ/kg\", \"U\": \"kJ/kg\", \"S\": \"kJ/(kg K)\"},\n"
            "  \"rows\": [],\n"
            "  \"error\": \"a \\\"quoted\\\\\\\" stop\\u000a\"\n"
            "}\n");
}

}  // namespace
