// What a table is, apart from how its rows are computed and how they are written: its kind,
// its range in hundredths, its fixed pressure, and the columns it shows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace cli {

enum class TableKind {
  saturation_t,  // saturation table keyed by temperature, deg C
  saturation_p,  // saturation table keyed by pressure, kPa
  single_phase,  // liquid and vapour table at a fixed pressure, keyed by temperature, deg C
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
  float pressure = 0.0f;  // kPa; the fixed pressure of the single-phase table, unused otherwise
};

// One column: its name and unit (CSV header, JSON keys) and its field in the text table, which
// is the interactive table's field: blanks before it and an Fw.d edit.
struct Column {
  std::string_view name;
  std::string_view unit;
  int blanks;
  int width;
  int decimals;
};

// The most columns a table has.
inline constexpr std::size_t kMaxColumns = 8;

// One row's values in column order, 32-bit as the tables compute them.
using Row = std::array<float, kMaxColumns>;

struct Layout {
  std::string_view kind_name;  // the command name: "saturation-t"
  std::string_view key_unit;   // unit of the range values
  std::span<const Column> columns;
  // The heading of the text table: title line, blank line (the single-phase table's pressure
  // line follows here), and the column header line.
  std::string_view title;
  std::string_view column_header;
};

const Layout& layout_of(TableKind kind);

}  // namespace cli
