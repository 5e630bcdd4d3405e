// The columns of the three formulations' tables fit together: the IAPWS-2017 tables start with
// the legacy columns and add their own; a comparison has the legacy key, then for every legacy
// column the legacy column itself, NAME_iapws and NAME_rel (pressures and volumes) or
// NAME_diff, then the further IAPWS-2017 columns as NAME_iapws. Every generated text header
// label is narrower than its blanks and field.
#include <gtest/gtest.h>

#include <string>

#include "cli/table.h"

namespace {

using cli::Column;
using cli::Formulation;
using cli::Precision;
using cli::TableKind;

const TableKind kKinds[] = {TableKind::saturation_t, TableKind::saturation_p,
                            TableKind::single_phase};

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
    const auto legacy = cli::layout_of(kind, Formulation::legacy).columns;
    const auto iapws = cli::layout_of(kind, Formulation::iapws2017).columns;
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
    const auto legacy = cli::layout_of(kind, Formulation::legacy).columns;
    const auto iapws = cli::layout_of(kind, Formulation::iapws2017).columns;
    const auto compare = cli::layout_of(kind, Formulation::compare).columns;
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

TEST(LayoutsTest, GeneratedHeaderLabelsFitTheirFields) {
  for (const Formulation f : {Formulation::iapws2017, Formulation::compare})
    for (const TableKind kind : kKinds) {
      const cli::Layout& layout = cli::layout_of(kind, f);
      EXPECT_TRUE(layout.column_header.empty()) << layout.title;
      for (const Column& c : layout.columns)
        for (const std::string_view label : {c.name, c.unit})
          EXPECT_LT(display_width(label), static_cast<std::size_t>(c.blanks + c.width))
              << layout.title << ": " << label;
    }
}

}  // namespace
