// The CSV and JSON writers on rows chosen by hand: the exact documents, with the shortest
// decimals of 32-bit floats (0.1f is "0.1", 1e-5f is "1e-05", 2^24 + 1 rounds to 16777216), the
// key as the stepped decimal and the 32-bit temperature beside it. A CSV is its header and its
// rows only; a JSON document is complete even when the table stops in its heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/output_buffer.h"
#include "cli/writer.h"

namespace {

using cli::Row;
using cli::TableKind;

// Runs the writer of the format over the rows of a table of the formulation and returns what it
// wrote.
// A null constants stands for a table that stopped while computing them.
std::string written(cli::OutputFormat format, const cli::TableRequest& request,
                    const cli::TableConstants* constants, const std::vector<Row>& rows,
                    std::string_view failure = {},
                    cli::Formulation formulation = cli::Formulation::legacy) {
  std::FILE* file = std::tmpfile();
  {
    cli::OutputBuffer out(fileno(file));
    const auto writer = cli::make_writer(format, out);
    writer->begin({request, cli::layout_of(request.kind, formulation), formulation, constants});
    for (const Row& row : rows) writer->row(row);
    writer->end(failure);
    out.flush();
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
const cli::TableConstants kNoConstants;
const Row kSaturationRow = {20.0,    1.5f,        0.25f, 1e-5f,     -0.05f,
                            2350.5f, 16777217.0f, 0.1f,  20.000002f};

TEST(CsvWriterTest, HeaderOfNamesAndUnitsThenShortestDecimals) {
  EXPECT_EQ(
      written(cli::OutputFormat::csv, kSaturation, &kNoConstants, {kSaturationRow, kSaturationRow}),
      "T (°C),Psat (kPa),Vf (m3/kg),Vg (m3/kg),Hf (kJ/kg),Hg (kJ/kg),Uf (kJ/kg),"
      "Ug (kJ/kg),T_float (°C)\n"
      "20,1.5,0.25,1e-05,-0.05,2350.5,16777216,0.1,20.000002\n"
      "20,1.5,0.25,1e-05,-0.05,2350.5,16777216,0.1,20.000002\n");
}

TEST(CsvWriterTest, SinglePhaseColumns) {
  const cli::TableRequest request{TableKind::single_phase, {15000, 20000, 500}, 1000.0f, 1000.0};
  const cli::TableConstants constants = with_saturation(180.375f);
  EXPECT_EQ(written(cli::OutputFormat::csv, request, &constants,
                    {{370.2, 0.001f, 613.5f, 612.5f, 3.4028235e38f, 370.19998f}}),
            "T (°C),V (m3/kg),H (kJ/kg),U (kJ/kg),S (kJ/(kg K)),T_float (°C)\n"
            "370.2,0.001,613.5,612.5,3.4028235e+38,370.19998\n");
}

TEST(JsonWriterTest, SaturationDocument) {
  EXPECT_EQ(written(cli::OutputFormat::json, kSaturation, &kNoConstants, {kSaturationRow}),
            "{\n"
            "  \"table\": \"saturation-t\",\n"
            "  \"parameters\": {\"from\": 20.00, \"to\": 40.00, \"step\": 10.00},\n"
            "  \"units\": {\"from\": \"°C\", \"to\": \"°C\", \"step\": \"°C\", \"T\": \"°C\", "
            "\"Psat\": \"kPa\", \"Vf\": \"m3/kg\", \"Vg\": \"m3/kg\", \"Hf\": \"kJ/kg\", "
            "\"Hg\": \"kJ/kg\", \"Uf\": \"kJ/kg\", \"Ug\": \"kJ/kg\", \"T_float\": \"°C\"},\n"
            "  \"rows\": [\n"
            "    {\"T\": 20, \"Psat\": 1.5, \"Vf\": 0.25, \"Vg\": 1e-05, \"Hf\": -0.05, "
            "\"Hg\": 2350.5, \"Uf\": 16777216, \"Ug\": 0.1, \"T_float\": 20.000002}\n"
            "  ]\n"
            "}\n");
}

// A table that stops before its first row: an empty array, then the message as a JSON string.
TEST(JsonWriterTest, StoppedSinglePhaseDocument) {
  const cli::TableRequest request{TableKind::single_phase, {-5, 5, 5}, 0.5f, 0.5};
  const cli::TableConstants constants = with_saturation(81.25f);
  EXPECT_EQ(written(cli::OutputFormat::json, request, &constants, {}, "a \"quoted\\\" stop\n"),
            "{\n"
            "  \"table\": \"single-phase\",\n"
            "  \"parameters\": {\"pressure\": 0.5, \"saturation_temperature\": 81.25, "
            "\"from\": -0.05, \"to\": 0.05, \"step\": 0.05},\n"
            "  \"units\": {\"pressure\": \"kPa\", \"saturation_temperature\": \"°C\", "
            "\"from\": \"°C\", \"to\": \"°C\", \"step\": \"°C\", \"T\": \"°C\", "
            "\"V\": \"m3/kg\", \"H\": \"kJ/kg\", \"U\": \"kJ/kg\", \"S\": \"kJ/(kg K)\", "
            "\"T_float\": \"°C\"},\n"
            "  \"rows\": [],\n"
            "  \"error\": \"a \\\"quoted\\\\\\\" stop\\u000a\"\n"
            "}\n");
}

// A comparison that stops in its heading: what depends on its constants is null, the document
// ends with the error; the CSV is its header alone, the text nothing.
TEST(JsonWriterTest, StopInTheHeading) {
  const cli::TableRequest request{TableKind::single_phase, {100, 200, 50}, 30000.0f, 30000.0};
  const std::string json =
      written(cli::OutputFormat::json, request, nullptr, {}, "stop", cli::Formulation::compare);
  EXPECT_EQ(json.substr(0, json.find("  \"units\"")),
            "{\n"
            "  \"table\": \"single-phase\",\n"
            "  \"formulation\": \"compare\",\n"
            "  \"reference_shift\": null,\n"
            "  \"parameters\": {\"pressure\": 30000, \"saturation_temperature\": null, "
            "\"saturation_temperature_iapws\": null, \"from\": 1.00, \"to\": 2.00, "
            "\"step\": 0.50},\n");
  EXPECT_TRUE(json.ends_with("  \"rows\": [],\n  \"error\": \"stop\"\n}\n")) << json;
  const std::string csv =
      written(cli::OutputFormat::csv, request, nullptr, {}, "stop", cli::Formulation::compare);
  EXPECT_TRUE(csv.starts_with("T (°C),V (m3/kg),V_iapws (m3/kg),")) << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1) << csv;
  EXPECT_EQ(written(cli::OutputFormat::text, request, nullptr, {}, "stop"), "");
}

// An IAPWS-2017 table: no line but the header before the 64-bit values; the transport
// properties with their units, the extrapolation words last.
TEST(CsvWriterTest, IapwsTableWritesDoubles) {
  const cli::TableRequest request{TableKind::saturation_p, {10000, 10000, 100}, 0.0f, 0.0};
  cli::TableConstants constants;
  constants.shift.T = 276.969;
  Row row = {100.0,  0.1,   0.001,  1.5,   406.25, 2479.5, 406.125, 2326.5,
             4.25,   1.875, 1449.5, 446.5, 1.25,   7.375,  3.75,    1.5,
             326.25, 12.5,  637.75, 24.5,  2.125,  0.9375, 58.75};
  row.words[23] = "mu k";
  EXPECT_EQ(
      written(cli::OutputFormat::csv, request, &constants, {row}, {}, cli::Formulation::iapws2017),
      "P (kPa),Tsat (°C),Vf (m3/kg),Vg (m3/kg),Hf (kJ/kg),Hg (kJ/kg),Uf (kJ/kg),"
      "Ug (kJ/kg),Cpf (kJ/(kg K)),Cpg (kJ/(kg K)),Wf (m/s),Wg (m/s),Sf (kJ/(kg K)),"
      "Sg (kJ/(kg K)),Cvf (kJ/(kg K)),Cvg (kJ/(kg K)),Muf (µPa s),Mug (µPa s),"
      "Kf (mW/(m K)),Kg (mW/(m K)),Prf (1),Prg (1),Sigma (mN/m),extrapolated\n"
      "100,0.1,0.001,1.5,406.25,2479.5,406.125,2326.5,4.25,1.875,1449.5,446.5,1.25,7.375,"
      "3.75,1.5,326.25,12.5,637.75,24.5,2.125,0.9375,58.75,mu k\n");
}

// A comparison: the formulation, the reference shift with its units, both saturation
// temperatures, 32-bit legacy and 64-bit IAPWS-2017 values (0.1f is "0.1" as a 32-bit value),
// null for the columns without a value; the phases and the note as strings, null when empty.
TEST(JsonWriterTest, ComparisonDocument) {
  const cli::TableRequest request{TableKind::single_phase, {15000, 15000, 100}, 0.1f, 0.1};
  cli::TableConstants constants = with_saturation(45.5f);
  constants.iapws_saturation_celsius = 45.25;
  constants.shift = {276.5, 0.0625, 0.125};
  const std::optional<double> none;
  Row row = {150.0, 0.1f, 0.1,  -1e-5, 613.5f, none, none, 612.5f, none,  none, 1.75f,     none,
             none,  none, none, 3.5,   none,   0.5,  none, none,   0.125, none, 150.00002f};
  row.words[21] = "k";
  row.words[23] = "vapour";
  row.words[25] = "a \"note\"";
  EXPECT_EQ(
      written(cli::OutputFormat::json, request, &constants, {row}, {}, cli::Formulation::compare),
      "{\n"
      "  \"table\": \"single-phase\",\n"
      "  \"formulation\": \"compare\",\n"
      "  \"reference_shift\": {\"T\": 276.5, \"du\": 0.0625, \"ds\": 0.125},\n"
      "  \"parameters\": {\"pressure\": 0.1, \"saturation_temperature\": 45.5, "
      "\"saturation_temperature_iapws\": 45.25, \"from\": 150.00, \"to\": 150.00, "
      "\"step\": 1.00},\n"
      "  \"units\": {\"reference_shift\": {\"T\": \"K\", \"du\": \"kJ/kg\", "
      "\"ds\": \"kJ/(kg K)\"}, \"pressure\": \"kPa\", \"saturation_temperature\": "
      "\"°C\", \"saturation_temperature_iapws\": \"°C\", \"from\": \"°C\", "
      "\"to\": \"°C\", \"step\": \"°C\", \"T\": \"°C\", \"V\": \"m3/kg\", "
      "\"V_iapws\": \"m3/kg\", \"V_rel\": \"1\", \"H\": \"kJ/kg\", \"H_iapws\": "
      "\"kJ/kg\", \"H_diff\": \"kJ/kg\", \"U\": \"kJ/kg\", \"U_iapws\": \"kJ/kg\", "
      "\"U_diff\": \"kJ/kg\", \"S\": \"kJ/(kg K)\", \"S_iapws\": \"kJ/(kg K)\", "
      "\"S_diff\": \"kJ/(kg K)\", \"Cp_iapws\": \"kJ/(kg K)\", \"W_iapws\": \"m/s\", "
      "\"Cv_iapws\": \"kJ/(kg K)\", \"Mu_iapws\": \"µPa s\", \"K_iapws\": \"mW/(m K)\", "
      "\"Nu_iapws\": \"mm2/s\", \"A_iapws\": \"mm2/s\", \"Pr_iapws\": \"1\", "
      "\"T_float\": \"°C\"},\n"
      "  \"rows\": [\n"
      "    {\"T\": 150, \"V\": 0.1, \"V_iapws\": 0.1, \"V_rel\": -1e-05, \"H\": 613.5, "
      "\"H_iapws\": null, \"H_diff\": null, \"U\": 612.5, \"U_iapws\": null, "
      "\"U_diff\": null, \"S\": 1.75, \"S_iapws\": null, \"S_diff\": null, "
      "\"Cp_iapws\": null, \"W_iapws\": null, \"Cv_iapws\": 3.5, \"Mu_iapws\": null, "
      "\"K_iapws\": 0.5, \"Nu_iapws\": null, \"A_iapws\": null, \"Pr_iapws\": 0.125, "
      "\"extrapolated_iapws\": \"k\", \"T_float\": 150.00002, "
      "\"phase\": \"vapour\", \"phase_iapws\": null, \"note\": \"a \\\"note\\\"\"}\n"
      "  ]\n"
      "}\n");
}

// The IAPWS-2017 text table: the reference-state line, the pressure line ("n/a" without a
// saturation temperature), labels and units right-aligned over the fields, F edits of the
// doubles without a zero before the point; the extrapolation words are not shown.
TEST(TextWriterTest, IapwsSinglePhaseTable) {
  const cli::TableRequest request{TableKind::single_phase, {15000, 15000, 100}, 2000.5f, 2000.5};
  cli::TableConstants constants;
  constants.shift.T = 276.969;
  Row row = {150.0,  0.0009827, 613.46, 612.46,  1.7778, 4.196, 1377.6,
             3.0625, 182.5,     680.25, 0.18575, 0.165,  1.125};
  row.words[13] = "mu";
  EXPECT_EQ(
      written(cli::OutputFormat::text, request, &constants, {row}, {}, cli::Formulation::iapws2017),
      "     LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O, IAPWS-2017\n"
      "\n"
      "IAPWS-2017 (IAPWS R16-17(2018)) in its own reference state: u = 0 and s = 0 for the "
      "saturated liquid at the triple point, T = 276.969 K\n"
      "PRESSURE =  2000.50 KPa,    SAT. TEMP. =    n/a DEG C\n"
      "     T           V           H           U           S          Cp           W          Cv"
      "          Mu           K          Nu           A          Pr\n"
      "    °C       m3/kg       kJ/kg       kJ/kg   kJ/(kg K)   kJ/(kg K)         m/s   kJ/(kg K)"
      "       µPa s    mW/(m K)       mm2/s       mm2/s           1\n"
      "150.00    .0009827       613.5       612.5      1.7778      4.1960      1377.6      "
      "3.0625     182.500     680.250      .18575      .16500      1.1250\n");
}

// The comparison's heading: the shift, the legend of the column names, both saturation
// temperatures on the pressure line.
TEST(TextWriterTest, ComparisonHeading) {
  const cli::TableRequest request{TableKind::single_phase, {15000, 15000, 100}, 2000.5f, 2000.5};
  cli::TableConstants constants = with_saturation(212.375f);
  constants.iapws_saturation_celsius = 212.25;
  constants.shift = {276.5, 0.0625, 0.125};
  const std::string text =
      written(cli::OutputFormat::text, request, &constants, {}, {}, cli::Formulation::compare);
  EXPECT_EQ(text.substr(0, text.find(" DEG C\n") + 7),
            "     LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O, LEGACY BESIDE IAPWS-2017\n"
            "\n"
            "IAPWS-2017 h and u + du, s + ds, the legacy minus the IAPWS-2017 values for the "
            "saturated liquid at T = 276.5 K: du = 0.0625 kJ/kg, ds = 0.125 kJ/(kg K)\n"
            "NAME_iapws: the IAPWS-2017 value; NAME_rel: legacy / IAPWS-2017 - 1; NAME_diff: "
            "legacy - IAPWS-2017\n"
            "PRESSURE =  2000.50 KPa,    SAT. TEMP. = 212.38 DEG C, IAPWS-2017 212.25 DEG C\n");
}

}  // namespace

// A comparison row of two phases: the differences "n/a" (never asterisks), the phases in their
// fields, the note after the last field, the 32-bit temperature not shown; in CSV the note is
// quoted where it holds a comma.
TEST(TextWriterTest, ComparisonRowOfTwoPhases) {
  const cli::TableRequest request{TableKind::single_phase, {31003, 31003, 1}, 10000.0f, 10000.0};
  cli::TableConstants constants = with_saturation(310.0625f);
  constants.iapws_saturation_celsius = 310.02;
  const std::optional<double> none;
  Row row = {310.03, 0.0013156f, 0.016028, none,   1350.0f, 2528.2, none,   1336.75f,
             2367.9, none,       3.2238f,  5.2412, none,    6.9097, 439.4,  3.5,
             92.125, none,       0.07,     none,   0.875,   none,   310.03f};
  row.words[21] = "k";
  row.words[23] = "liquid";
  row.words[24] = "vapour";
  row.words[25] = "phases, differ";
  const std::string text =
      written(cli::OutputFormat::text, request, &constants, {row}, {}, cli::Formulation::compare);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(
      lines[lines.size() - 3].ends_with(" W_iapws   Cv_iapws   Mu_iapws    K_iapws    "
                                        "Nu_iapws     A_iapws  Pr_iapws     phase "
                                        "phase_iapws  note"))
      << lines[lines.size() - 3];
  EXPECT_EQ(lines.back(),
            "310.03    .0013156     .0160280       n/a      1350.0    2528.20      n/a      "
            "1336.8    2367.90      n/a      3.2238    5.24120        n/a     6.9097    439.4     "
            "3.5000     92.125        n/a      .07000         n/a     .8750    liquid      vapour  "
            "phases, differ");

  const std::string csv =
      written(cli::OutputFormat::csv, request, &constants, {row}, {}, cli::Formulation::compare);
  EXPECT_TRUE(
      csv.ends_with(",2367.9,,3.2238,5.2412,,6.9097,439.4,3.5,92.125,,0.07,,0.875,k,310.03,"
                    "liquid,vapour,"
                    "\"phases, differ\"\n"))
      << csv;
}
