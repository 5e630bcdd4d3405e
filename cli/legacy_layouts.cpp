// The columns of the three legacy tables, in the order and with the fields of the interactive
// tables, the layouts of the other formulations' tables titled after them, and the choice of a
// table's layout by its formulation.
// Each row of the text table is a record whose first character is carriage control and is
// dropped: for the saturation tables a leading blank, for the single-phase table the first
// character of its temperature field (a blank for every temperature the library accepts).
// The key is the stepped decimal (I / 100 to the nearest double, whose shortest decimal is the
// value stepped to); its F7.2 field is the interactive one, since the 32-bit key the library
// computes with lies far closer to it than half a hundredth. The temperature tables also give
// that 32-bit key, in CSV and JSON.
#include <array>

#include "cli/columns.h"
#include "d2o/tables.h"

namespace cli {
namespace {

constexpr Column kUsedTemperature = {
    "T_float", "°C", 0, 0, 0, Precision::float32, TextEdit::fixed, ColumnRole::used_key};

constexpr std::string_view kKindNames[] = {"saturation-t", "saturation-p", "single-phase"};

// The most columns of a legacy table: the eight of the temperature-based saturation table and
// its 32-bit key.
constexpr std::size_t kMaxLegacyColumns = 9;

// The columns of the three tables as the interactive tables show them: the names and units of
// their items, the fields of their row formats, the key (the first column) as the stepped
// decimal; then, for the temperature tables, the 32-bit key. Built in place once.
struct LegacyLayouts {
  std::array<std::array<Column, kMaxLegacyColumns>, 3> columns{};
  std::array<Layout, 3> layouts{};

  LegacyLayouts() {
    for (std::size_t t = 0; t < layouts.size(); ++t) {
      const auto kind = static_cast<TableKind>(t);
      const d2o::tables::Layout& table = d2o::tables::layout(kind);
      std::size_t n = 0;
      for (const d2o::tables::Field& field : table.fields) {
        const Precision precision = n == 0 ? Precision::float64 : Precision::float32;
        columns[t][n++] = {field.name,  field.unit,     field.blanks,
                           field.width, field.decimals, precision};
      }
      if (kind != TableKind::saturation_p) columns[t][n++] = kUsedTemperature;
      layouts[t] = {kKindNames[t], table.fields[0].unit, std::span(columns[t].data(), n),
                    table.title, table.column_header};
    }
  }
};

}  // namespace

const Layout& legacy_layout(TableKind kind) {
  static const LegacyLayouts legacy;
  return legacy.layouts[static_cast<std::size_t>(kind)];
}

FormulationLayouts::FormulationLayouts(std::span<const Column> saturation_t,
                                       std::span<const Column> saturation_p,
                                       std::span<const Column> single_phase,
                                       std::string_view formulation) {
  const std::span<const Column> columns[] = {saturation_t, saturation_p, single_phase};
  for (std::size_t t = 0; t < layouts_.size(); ++t) {
    const auto kind = static_cast<TableKind>(t);
    titles_[t] = std::string(d2o::tables::layout(kind).title) + std::string(formulation);
    layouts_[t] = {legacy_layout(kind).kind_name, columns[t][0].unit, columns[t], titles_[t], ""};
  }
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
