// What a table is, apart from how its rows are computed and how they are written: its kind,
// the formulation its values come from, its range in hundredths, its fixed pressure, and the
// columns it shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "d2o/tables.h"

namespace cli {

// saturation_t, saturation_p or single_phase.
using TableKind = d2o::tables::Table;

enum class Formulation {
  legacy,     // the property library of the interactive program, 32-bit values
  iapws2017,  // the IAPWS Formulation 2017 for heavy water, 64-bit values
  compare,    // each legacy value beside its IAPWS-2017 value and their difference
};

// A range of the key variable in hundredths, as the tables step it; the step is never 0.
struct Range {
  std::int32_t IBEG = 0;
  std::int32_t IEND = 0;
  std::int32_t ISTEP = 1;
};

struct TableRequest {
  TableKind kind = TableKind::saturation_t;
  Range range;
  // The fixed pressure of the single-phase table in kPa, unused otherwise: the typed decimal as
  // the interactive program keeps it (to the nearest 64-bit, then 32-bit float), and to the
  // nearest 64-bit float for the IAPWS-2017 table.
  float pressure = 0.0f;
  double decimal_pressure = 0.0;
  // The viscosity of the IAPWS-2017 values (--viscosity).
  d2o::iapws2017::ViscosityForm viscosity = d2o::iapws2017::ViscosityForm::full;

  // Whether the typed pressure, not 0, is too small for a 32-bit float: the legacy library is
  // given 0 for it.
  bool pressure_lost() const { return pressure == 0.0f && decimal_pressure != 0.0; }
};

// How a column's values are held and written: the 32-bit numbers of the legacy library (the
// shortest decimal of the float, the interactive F edit) or 64-bit numbers (the shortest decimal
// of the double, an F or E edit of the double).
enum class Precision { float32, float64 };
// fitted: the fixed edit, or the scientific one where the value is too wide for it, so that the
// field never shows asterisks (the differences of a comparison).
enum class TextEdit { fixed, scientific, fitted };

// What a column holds. A value is a number shown in every format. used_key is the 32-bit value
// of the key the legacy library computed the row at (370.00003 for the row of 370 deg C), in CSV
// and JSON only: the text table shows the key as the interactive table does. phase and note are
// words: the phase of each formulation's state in a comparison, and why a comparison row has no
// differences; the text table writes the note at the end of the line. extrapolated names, in
// CSV and JSON only, the IAPWS-2017 transport properties of the row that lie outside their
// formulation's range of validity: "mu", "k" or "mu k", none where both are within it.
enum class ColumnRole { value, used_key, phase, note, extrapolated };

// One column: its name and unit (CSV header, JSON keys) and its field in the text table: blanks
// before it and an edit of width w with d decimals (Fw.d, or d decimals of the mantissa).
struct Column {
  std::string_view name;
  std::string_view unit;
  int blanks;
  int width;
  int decimals;
  Precision precision = Precision::float32;
  TextEdit edit = TextEdit::fixed;
  ColumnRole role = ColumnRole::value;
};

// Whether the column holds words (a phase or a note) rather than numbers.
constexpr bool holds_words(const Column& c) {
  return c.role == ColumnRole::phase || c.role == ColumnRole::note ||
         c.role == ColumnRole::extrapolated;
}

// The most columns a table has (the temperature-keyed comparison).
inline constexpr std::size_t kMaxColumns = 42;

// One row in column order: the numbers, and the words of the phase and note columns. A number
// column without a value (a state outside the range of the IAPWS-2017 formulation, or a
// difference of states in different phases, in a comparison) is empty, and so is a word column
// without words. 32-bit values are held exactly; the words are constant texts.
struct Row {
  std::array<std::optional<double>, kMaxColumns> values{};
  std::array<std::string_view, kMaxColumns> words{};

  std::optional<double>& operator[](std::size_t k) { return values[k]; }
  const std::optional<double>& operator[](std::size_t k) const { return values[k]; }
};

struct Layout {
  std::string_view kind_name;  // the command name: "saturation-t"
  std::string_view key_unit;   // unit of the range values
  std::span<const Column> columns;
  // The heading of the text table: the title line, a blank line, then the table's heading lines
  // (the single-phase pressure line, the reference-state lines), then the column header line.
  // An empty column header stands for two lines made from the columns: names, then units.
  std::string_view title;
  std::string_view column_header;
};

const Layout& layout_of(TableKind kind, Formulation formulation);

// The IAPWS-2017 energies and entropies moved to the reference state of the legacy library:
// h and u plus du (kJ/kg), s plus ds (kJ/(kg K)), the legacy minus the IAPWS-2017 values of the
// saturated liquid at the temperature T (K). All zero: the formulation's own reference state.
struct ReferenceShift {
  double T = 0.0;
  double du = 0.0;
  double ds = 0.0;
};

// The values computed once per table before its first row: shown by the heading and used by
// the rows.
struct TableConstants {
  // Saturation temperature of the fixed pressure, deg C: the legacy library's (single-phase
  // legacy and comparison tables) and the IAPWS-2017 one (none outside its saturation curve).
  float saturation_celsius = 0.0f;
  std::optional<double> iapws_saturation_celsius;
  // K: the IAPWS-2017 single-phase rows are liquid below this temperature and vapour at and
  // above it (the one supercritical root above the critical temperature).
  double iapws_phase_boundary = 0.0;
  ReferenceShift shift;  // comparison tables only
  // The viscosity of the IAPWS-2017 rows: the full formulation or its industrial form.
  d2o::iapws2017::ViscosityForm viscosity = d2o::iapws2017::ViscosityForm::full;
};

// The legacy and IAPWS-2017 layouts of a kind, and its comparison layout.
const Layout& legacy_layout(TableKind kind);
const Layout& iapws_layout(TableKind kind);
const Layout& compare_layout(TableKind kind);

}  // namespace cli
