// The layout read from a format text at compile time: the fields of a row with the blanks before
// each (repeat counts and groups expanded), and the records of a heading with quoted text, nX,
// doubled quotes and "$". The expected fields are the screen columns of the tables.
#include "app/format_layout.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/table_descriptions.h"

namespace {

struct FieldCase {
  std::string_view format;
  std::vector<app::Field> fields;
};

TEST(FormatLayout, RowFieldsWithTheBlanksBeforeThem) {
  const FieldCase cases[] = {
      // Columns 1-7, 9-17, 21-29, 30-41, 45-51, 55-60, 64-70, 74-79 after the carriage control.
      {app::kSaturationRow,
       {{1, 7, 2}, {1, 9, 3}, {3, 9, 7}, {0, 12, 6}, {3, 7, 2}, {3, 6, 1}, {3, 7, 2}, {3, 6, 1}}},
      {app::kSinglePhase.row_format, {{0, 7, 2}, {0, 12, 7}, {0, 12, 1}, {0, 12, 1}, {0, 12, 4}}},
      {"(2X, 3 ( F5.1 ,1X) )", {{2, 5, 1}, {1, 5, 1}, {1, 5, 1}}},
  };
  for (const FieldCase& c : cases) {
    ASSERT_EQ(app::field_count(c.format), c.fields.size()) << c.format;
    for (std::size_t k = 0; k < c.fields.size(); ++k) {
      const app::Field f = app::field_of(c.format, k);
      EXPECT_EQ(f.blanks, c.fields[k].blanks) << c.format << " field " << k;
      EXPECT_EQ(f.width, c.fields[k].width) << c.format << " field " << k;
      EXPECT_EQ(f.decimals, c.fields[k].decimals) << c.format << " field " << k;
    }
  }
}

TEST(FormatLayout, RecordsAndThePiecesAroundFields) {
  constexpr std::string_view kFormat = "(/,2X,'it''s'/ 'a=',F5.1,' b',$,'never')";
  static_assert(app::record_count(kFormat) == 3);
  EXPECT_EQ(app::record_text(kFormat, 0).view(), "");
  EXPECT_EQ(app::record_text(kFormat, 1).view(), "  it's");
  EXPECT_EQ(app::record_text(kFormat, 2).view(), "a= b");
  EXPECT_EQ(app::record_text(kFormat, 2, 0).view(), "a=");
  EXPECT_EQ(app::record_text(kFormat, 2, 1).view(), " b");
  EXPECT_EQ(app::first_record_with_fields(kFormat), 2u);
}

// The heading lines the screen shows (the dialogues of tests/data/golden hold them).
TEST(FormatLayout, HeadingLinesOfTheTables) {
  EXPECT_EQ(app::title_of(app::kSaturationByPressure).view(),
            "                   SATURATION TABLE FOR D2O BASED ON PRESSURE");
  EXPECT_EQ(app::column_header_of(app::kSaturationByTemperature).view(),
            " DEG.C   Psat(KPa)      Vf (m3/Kg)  Vg        Hf (KJ/Kg) Hg      Uf (KJ/Kg) Ug");
  EXPECT_EQ(app::title_of(app::kSinglePhase).view(),
            "     LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O");
  EXPECT_EQ(app::kPressureLabel.view(), "PRESSURE =");
  EXPECT_EQ(app::kSaturationTemperatureLabel.view(), " KPa,    SAT. TEMP. =");
  EXPECT_EQ(app::kSaturationTemperatureUnit.view(), " DEG C");
}

}  // namespace
