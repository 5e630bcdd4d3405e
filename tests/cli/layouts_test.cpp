// The columns of the three formulations' tables fit together: the IAPWS-2017 tables start with
// the legacy columns and add their own; a comparison has the legacy key, then for every legacy
// column the legacy column itself, NAME_iapws and NAME_rel (pressures and volumes) or
// NAME_diff, then the further IAPWS-2017 columns as NAME_iapws. The temperature tables of the
// legacy and comparison kinds end with the 32-bit temperature T_float, the comparisons with the
// phases and the note. Every generated text header label is narrower than its blanks and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/table.h"

namespace {

using cli::Column;
using cli::ColumnRole;
using cli::Formulation;
using cli::Precision;
using cli::TableKind;

const TableKind kKinds[] = {TableKind::saturation_t, TableKind::saturation_p,
                            TableKind::single_phase};

// The columns of the table that hold values of the properties (not T_float, phases or note).
std::vector<Column> values_of(TableKind kind, Formulation formulation) {
  std::vector<Column> values;
  for (const Column& c : cli::layout_of(kind, formulation).columns)
    if (c.role == ColumnRole::value) values.push_back(c);
  return values;
}

std::string name_of(const Column& c) {
  return std::string(c.name);
}

// Relative differences are of pressures and volumes: Psat, P, V, Vf, Vg.
bool relative(const Column& c) {
  return c.name.starts_with("P") || c.name.starts_with("V");
}

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

TEST(LayoutsTest, IapwsTablesExtendTheLegacyColumns) {
  for (const TableKind kind : kKinds) {
    const auto legacy = values_of(kind, Formulation::legacy);
    const auto iapws = values_of(kind, Formulation::iapws2017);
    ASSERT_GT(iapws.size(), legacy.size());
    for (std::size_t k = 0; k < iapws.size(); ++k) {
      EXPECT_EQ(iapws[k].precision, Precision::float64) << iapws[k].name;
      if (k < legacy.size()) {
        EXPECT_EQ(iapws[k].name, legacy[k].name);
        EXPECT_EQ(iapws[k].unit, legacy[k].unit);
      }
    }
  }
}

TEST(LayoutsTest, ComparisonsInterleaveLegacyIapwsAndDifference) {
  for (const TableKind kind : kKinds) {
    const auto legacy = values_of(kind, Formulation::legacy);
    const auto iapws = values_of(kind, Formulation::iapws2017);
    const auto compare = values_of(kind, Formulation::compare);
    ASSERT_EQ(compare.size(), 1 + 3 * (legacy.size() - 1) + (iapws.size() - legacy.size()));
    EXPECT_EQ(compare[0].name, legacy[0].name);
    for (std::size_t j = 1; j < legacy.size(); ++j) {
      const Column& L = legacy[j];
      const Column* c = &compare[3 * j - 2];
      EXPECT_EQ(c[0].name, L.name);
      EXPECT_EQ(c[0].unit, L.unit);
      EXPECT_EQ(c[0].precision, Precision::float32) << L.name;
      EXPECT_EQ(name_of(c[1]), name_of(L) + "_iapws");
      EXPECT_EQ(c[1].unit, L.unit);
      EXPECT_EQ(c[1].precision, Precision::float64) << c[1].name;
      EXPECT_EQ(name_of(c[2]), name_of(L) + (relative(L) ? "_rel" : "_diff"));
      // A difference of temperatures is in K.
      EXPECT_EQ(c[2].unit, relative(L) ? "1" : L.unit == "°C" ? "K" : L.unit) << c[2].name;
      EXPECT_EQ(c[2].precision, Precision::float64) << c[2].name;
    }
    for (std::size_t j = legacy.size(); j < iapws.size(); ++j) {
      const Column& extra = compare[3 * legacy.size() - 2 + (j - legacy.size())];
      EXPECT_EQ(name_of(extra), name_of(iapws[j]) + "_iapws");
      EXPECT_EQ(extra.unit, iapws[j].unit);
    }
  }
}

TEST(LayoutsTest, TheOtherColumnsEndTheTables) {
  struct Case {
    TableKind kind;
    Formulation formulation;
    std::vector<std::string> last;
  };
  const Case cases[] = {
      {TableKind::saturation_t, Formulation::legacy, {"Ug", "T_float"}},
      {TableKind::saturation_p, Formulation::legacy, {"Ug"}},
      {TableKind::single_phase, Formulation::legacy, {"S", "T_float"}},
      {TableKind::saturation_t, Formulation::iapws2017, {"Sigma", "extrapolated"}},
      {TableKind::saturation_p, Formulation::iapws2017, {"Sigma", "extrapolated"}},
      {TableKind::single_phase, Formulation::iapws2017, {"Pr", "extrapolated"}},
      {TableKind::saturation_t,
       Formulation::compare,
       {"Sigma_iapws", "extrapolated_iapws", "T_float", "phase", "phase_iapws", "note"}},
      {TableKind::saturation_p,
       Formulation::compare,
       {"Sigma_iapws", "extrapolated_iapws", "phase", "phase_iapws", "note"}},
      {TableKind::single_phase,
       Formulation::compare,
       {"Pr_iapws", "extrapolated_iapws", "T_float", "phase", "phase_iapws", "note"}},
  };
  for (const Case& c : cases) {
    const auto columns = cli::layout_of(c.kind, c.formulation).columns;
    ASSERT_GE(columns.size(), c.last.size());
    const std::size_t first = columns.size() - c.last.size();
    for (std::size_t k = 0; k < c.last.size(); ++k) {
      const Column& column = columns[first + k];
      EXPECT_EQ(column.name, c.last[k]);
      const ColumnRole role = c.last[k] == "T_float"                  ? ColumnRole::used_key
                              : c.last[k] == "note"                   ? ColumnRole::note
                              : c.last[k].starts_with("phase")        ? ColumnRole::phase
                              : c.last[k].starts_with("extrapolated") ? ColumnRole::extrapolated
                                                                      : ColumnRole::value;
      EXPECT_EQ(column.role, role) << column.name;
      // The 32-bit temperature the legacy library computes with, in degrees Celsius.
      if (role == ColumnRole::used_key) {
        EXPECT_EQ(column.precision, Precision::float32);
        EXPECT_EQ(column.unit, "°C");
      }
    }
    // The key is the stepped decimal, held as a double.
    EXPECT_EQ(columns[0].precision, Precision::float64) << columns[0].name;
  }
}

TEST(LayoutsTest, GeneratedHeaderLabelsFitTheirFields) {
  for (const Formulation f : {Formulation::iapws2017, Formulation::compare})
    for (const TableKind kind : kKinds) {
      const cli::Layout& layout = cli::layout_of(kind, f);
      EXPECT_TRUE(layout.column_header.empty()) << layout.title;
      for (const Column& c : layout.columns)
        for (const std::string_view label : {c.name, c.unit})
          // Not in the text table, or headed at its start after the last field.
          if (c.role != ColumnRole::used_key && c.role != ColumnRole::note &&
              c.role != ColumnRole::extrapolated) {
            EXPECT_LT(display_width(label), static_cast<std::size_t>(c.blanks + c.width))
                << layout.title << ": " << label;
          }
    }
}

}  // namespace
