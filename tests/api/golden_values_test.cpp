// The API's values are the program's: every row of the golden dialogues, recomputed through the
// public functions and edited with the table's F edits, shows the printed fields; each single
// property function returns the very 32-bit value of its column; and the rows by loop integer
// of d2o/tables.h, edited with its F edit, show the same fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "d2o/d2o.h"
#include "d2o/tables.h"
#include "props/rows.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t NDEC = 2;

// The width and decimals of one F edit.
struct Edit {
  int w, d;
};

// The columns of "(1X,F7.2,1X,F9.3,3X,F9.7,F12.6,2(3X,F7.2,3X,F6.1))".
const std::vector<Edit> kSaturationColumns = {{7, 2}, {9, 3}, {9, 7}, {12, 6},
                                              {7, 2}, {6, 1}, {7, 2}, {6, 1}};
// The columns of "(F7.2,F12.7,2F12.1,F12.4)".
const std::vector<Edit> kSinglePhaseColumns = {{7, 2}, {12, 7}, {12, 1}, {12, 1}, {12, 4}};

// The F edit of x without its leading blanks, as a field shows between blanks.
std::string shown(float x, Edit edit) {
  std::string field(edit.w, ' ');
  console::edit_f(x, edit.w, edit.d, field.data());
  return field.substr(field.find_first_not_of(' '));
}

// The table rows of a golden dialogue: the lines after the column header that starts with
// `header`, up to the first empty line, each split into its blank-separated fields.
std::vector<std::vector<std::string>> golden_rows(const std::string& dialogue,
                                                  const std::string& header) {
  std::ifstream in(fs::path(GOLDEN_DIR) / (dialogue + ".out"), std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  bool in_table = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!in_table) {
      in_table = line.rfind(header, 0) == 0;
      continue;
    }
    if (line.empty()) break;
    std::istringstream fields(line);
    rows.emplace_back();
    for (std::string field; fields >> field;) rows.back().push_back(field);
  }
  return rows;
}

void expect_fields(const std::vector<float>& values, const std::vector<Edit>& columns,
                   const std::vector<std::string>& printed) {
  ASSERT_EQ(printed.size(), columns.size());
  for (std::size_t k = 0; k < columns.size(); ++k)
    EXPECT_EQ(shown(values[k], columns[k]), printed[k]) << "column " << k + 1;
}

// The same with the F edit and the fields of the public table layout.
void expect_table_fields(d2o::tables::Table table, const std::vector<float>& values,
                         const std::vector<std::string>& printed) {
  const auto fields = d2o::tables::layout(table).fields;
  ASSERT_EQ(printed.size(), fields.size());
  for (std::size_t k = 0; k < fields.size(); ++k) {
    std::string field(fields[k].width, ' ');
    d2o::tables::edit_fixed(values[k], fields[k].width, fields[k].decimals, field.data());
    EXPECT_EQ(field.substr(field.find_first_not_of(' ')), printed[k]) << "field " << k + 1;
  }
}

// One golden table: the dialogue, its column header, and its range as typed, in hundredths.
struct GoldenTable {
  const char* dialogue;
  const char* header;
  std::int32_t first, step;
};

class GoldenValues : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(GOLDEN_DIR)) GTEST_SKIP() << "no golden dialogues at " << GOLDEN_DIR;
  }
};

TEST_F(GoldenValues, SaturationByTemperature) {
  for (const GoldenTable& table : {
           GoldenTable{"sat-temperature-first-pass", " DEG.C   Psat(KPa)", 2000, 1000},
           GoldenTable{"sat-temperature-correlation-to-eos", " DEG.C   Psat(KPa)", 31500, 100},
       }) {
    const auto rows = golden_rows(table.dialogue, table.header);
    ASSERT_FALSE(rows.empty()) << table.dialogue;
    std::int32_t I = table.first;
    for (const auto& printed : rows) {
      const float T = props::temperature_of_step(I, NDEC);
      SCOPED_TRACE(std::string(table.dialogue) + ", T = " + std::to_string(T) + " K");
      const d2o::SaturationRow r = d2o::saturation_row_by_temperature(T);
      EXPECT_EQ(r.temperature, T);
      expect_fields(
          {props::celsius(T), r.pressure, r.liquid_volume, r.vapour_volume, r.liquid_enthalpy,
           r.vapour_enthalpy, r.liquid_internal_energy, r.vapour_internal_energy},
          kSaturationColumns, printed);
      EXPECT_EQ(d2o::saturation_pressure(T), r.pressure);
      EXPECT_EQ(d2o::saturated_liquid_volume(T), r.liquid_volume);
      EXPECT_EQ(d2o::saturated_vapour_volume(T), r.vapour_volume);
      EXPECT_EQ(d2o::saturated_liquid_enthalpy(T), r.liquid_enthalpy);
      EXPECT_EQ(d2o::saturated_vapour_enthalpy(T), r.vapour_enthalpy);
      const d2o::SaturationRow t = d2o::tables::saturation_t_row(I);
      EXPECT_EQ(t.temperature, T);
      expect_table_fields(d2o::tables::Table::saturation_t,
                          {d2o::tables::celsius(t.temperature), t.pressure, t.liquid_volume,
                           t.vapour_volume, t.liquid_enthalpy, t.vapour_enthalpy,
                           t.liquid_internal_energy, t.vapour_internal_energy},
                          printed);
      I += table.step;
    }
  }
}

TEST_F(GoldenValues, SaturationByPressure) {
  const auto rows = golden_rows("sat-pressure-eos-band", " P(KPa)   Tsat (C)");
  ASSERT_FALSE(rows.empty());
  std::int32_t I = 500000;
  for (const auto& printed : rows) {
    const float P = props::pressure_of_step(I, NDEC);
    SCOPED_TRACE("P = " + std::to_string(P) + " kPa");
    const d2o::SaturationRow r = d2o::saturation_row_by_pressure(P);
    EXPECT_EQ(r.pressure, P);
    expect_fields(
        {P, props::celsius(r.temperature), r.liquid_volume, r.vapour_volume, r.liquid_enthalpy,
         r.vapour_enthalpy, r.liquid_internal_energy, r.vapour_internal_energy},
        kSaturationColumns, printed);
    EXPECT_EQ(d2o::saturation_temperature(P), r.temperature);
    const d2o::SaturationRow t = d2o::tables::saturation_p_row(I);
    EXPECT_EQ(t.pressure, d2o::tables::pressure_of_step(I));
    expect_table_fields(
        d2o::tables::Table::saturation_p,
        {t.pressure, d2o::tables::celsius(t.temperature), t.liquid_volume, t.vapour_volume,
         t.liquid_enthalpy, t.vapour_enthalpy, t.liquid_internal_energy, t.vapour_internal_energy},
        printed);
    I += 100000;
  }
}

TEST_F(GoldenValues, SinglePhase) {
  const auto rows = golden_rows("single-phase-across-saturation", " DEG.C   V, m3/Kg");
  ASSERT_FALSE(rows.empty());
  const float P = 1000.0f;
  std::int32_t I = 15000;
  for (const auto& printed : rows) {
    const float T = props::temperature_of_step(I, NDEC);
    SCOPED_TRACE("T = " + std::to_string(T) + " K");
    const d2o::SinglePhaseRow r = d2o::single_phase_row(P, T);
    EXPECT_EQ(r.temperature, T);
    expect_fields({props::celsius(T), r.volume, r.enthalpy, r.internal_energy, r.entropy},
                  kSinglePhaseColumns, printed);
    EXPECT_EQ(shown(1.0f / d2o::density(P, T), kSinglePhaseColumns[1]), printed[1]);
    EXPECT_EQ(d2o::internal_energy(P, T), r.internal_energy);
    EXPECT_EQ(d2o::enthalpy(P, T), r.enthalpy);
    EXPECT_EQ(d2o::entropy(P, T), r.entropy);
    const d2o::SinglePhaseRow t = d2o::tables::single_phase_row(P, I);
    EXPECT_EQ(t.temperature, T);
    expect_table_fields(
        d2o::tables::Table::single_phase,
        {d2o::tables::celsius(t.temperature), t.volume, t.enthalpy, t.internal_energy, t.entropy},
        printed);
    I += 500;
  }
}

}  // namespace
