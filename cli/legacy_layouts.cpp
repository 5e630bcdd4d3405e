// The columns of the three legacy tables, in the order and with the fields of the interactive
// tables, and the choice of a table's layout by its formulation.
// Each row of the text table is a record whose first character is carriage control and is
// dropped: for the saturation tables a leading blank, for the single-phase table the first
// character of its temperature field (a blank for every temperature the library accepts).
// The key is the stepped decimal (I / 100 to the nearest double, whose shortest decimal is the
// value stepped to); its F7.2 field is the interactive one, since the 32-bit key the library
// computes with lies far closer to it than half a hundredth. The temperature tables also give
// that 32-bit key, in CSV and JSON.
#include "app/table_descriptions.h"
#include "cli/columns.h"

namespace cli {
namespace {

constexpr Precision k64 = Precision::float64;
constexpr std::array<Column, 1> kUsedTemperature = {
    {{"T_float", "°C", 0, 0, 0, Precision::float32, TextEdit::fixed, ColumnRole::used_key}}};

// The columns of a table as the interactive table shows them: the names and units of its items,
// the fields of its row format; the key (the first column) as the stepped decimal.
template <const app::TableDescription& table>
constexpr auto legacy_columns() {
  std::array<Column, app::field_count(table.row_format)> columns{};
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const app::Field field = app::field_of(table.row_format, k);
    columns[k] = {table.columns[k].name, table.columns[k].unit, field.blanks,
                  field.width,           field.decimals,        k == 0 ? k64 : Precision::float32};
  }
  return columns;
}

constexpr auto kSaturationByTemperature =
    join(legacy_columns<app::kSaturationByTemperature>(), kUsedTemperature);
constexpr auto kSaturationByPressure = legacy_columns<app::kSaturationByPressure>();
constexpr auto kSinglePhase = join(legacy_columns<app::kSinglePhase>(), kUsedTemperature);

// The title and column header lines of the interactive headings.
constexpr app::RecordText kTitles[] = {
    app::title_of(app::kSaturationByTemperature),
    app::title_of(app::kSaturationByPressure),
    app::title_of(app::kSinglePhase),
};
constexpr app::RecordText kColumnHeaders[] = {
    app::column_header_of(app::kSaturationByTemperature),
    app::column_header_of(app::kSaturationByPressure),
    app::column_header_of(app::kSinglePhase),
};

const Layout kLayouts[] = {
    {"saturation-t", kSaturationByTemperature[0].unit, kSaturationByTemperature, kTitles[0].view(),
     kColumnHeaders[0].view()},
    {"saturation-p", kSaturationByPressure[0].unit, kSaturationByPressure, kTitles[1].view(),
     kColumnHeaders[1].view()},
    {"single-phase", kSinglePhase[0].unit, kSinglePhase, kTitles[2].view(),
     kColumnHeaders[2].view()},
};

}  // namespace

const Layout& legacy_layout(TableKind kind) {
  return kLayouts[static_cast<int>(kind)];
}

const Layout& layout_of(TableKind kind, Formulation formulation) {
  switch (formulation) {
    case Formulation::iapws2017:
      return iapws_layout(kind);
    case Formulation::compare:
      return compare_layout(kind);
    case Formulation::legacy:
      break;
  }
  return legacy_layout(kind);
}

}  // namespace cli
