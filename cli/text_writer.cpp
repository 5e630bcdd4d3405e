// The text format: the interactive table's heading and fixed columns, one line per row, LF
// line ends. Fields too narrow for their value show asterisks, as in the interactive table.
// Every record starts with a carriage-control character that is not written: a blank, or for
// the single-phase table the first character of its temperature field. The IAPWS-2017 and
// comparison tables add the lines that state their reference state after the title, and head
// their columns with two lines made from the columns, names and units, right-aligned over the
// fields; a field without a value shows "n/a", and a comparison's note follows the last field.
// The 32-bit keys of CSV and JSON are not shown: the key field is the interactive one; nor are
// the extrapolation flags of the transport properties, which CSV and JSON give. A table
// that stops while its heading is computed writes nothing.
#include <algorithm>
#include <cstring>
#include <string>

#include "cli/double_edit.h"
#include "cli/writer.h"
#include "d2o/tables.h"

namespace cli {
namespace {

constexpr std::string_view kCompareLegend =
    "NAME_iapws: the IAPWS-2017 value; NAME_rel: legacy / IAPWS-2017 - 1; NAME_diff: legacy - "
    "IAPWS-2017";

// The longest words of a phase or note column.
constexpr std::size_t kMaxWords = 96;

// Whether the text table shows the column.
bool shown(const Column& c) {
  return c.role != ColumnRole::used_key && c.role != ColumnRole::extrapolated;
}

// The width of a row's record, carriage control included, with the longest note.
std::size_t record_length(std::span<const Column> columns) {
  std::size_t length = 0;
  for (const Column& c : columns)
    if (shown(c))
      length += static_cast<std::size_t>(c.blanks + c.width) +
                (c.role == ColumnRole::note ? kMaxWords : 0);
  return length;
}

// The number of terminal columns of UTF-8 text: its bytes that do not continue a character.
std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

// The F7.2 field of an IAPWS-2017 temperature, or "n/a".
void edit_celsius(const std::optional<double>& celsius, char* out) {
  if (celsius)
    edit_fixed(*celsius, 7, 2, out);
  else
    edit_missing(7, out);
}

// The field of the column holding value, w characters at out.
void edit_value(const Column& c, const std::optional<double>& value, char* out) {
  if (!value)
    edit_missing(c.width, out);
  else if (c.precision == Precision::float32)
    d2o::tables::edit_fixed(static_cast<float>(*value), c.width, c.decimals, out);
  else if (c.edit == TextEdit::scientific)
    edit_scientific(*value, c.width, c.decimals, out);
  else if (c.edit == TextEdit::fitted)
    edit_fitted(*value, c.width, c.decimals, out);
  else
    edit_fixed(*value, c.width, c.decimals, out);
}

// The words of a phase column right-aligned in its field, or "n/a".
void edit_words(const Column& c, std::string_view words, char* out) {
  if (words.empty()) {
    edit_missing(c.width, out);
    return;
  }
  const std::size_t n = std::min(words.size(), static_cast<std::size_t>(c.width));
  std::memset(out, ' ', c.width - n);
  std::memcpy(out + (c.width - n), words.data(), n);
}

class TextWriter final : public TableWriter {
 public:
  explicit TextWriter(OutputBuffer& out) : out_(out) {}

  void begin(const Heading& heading) override {
    columns_ = heading.layout.columns;
    record_length_ = record_length(columns_);
    if (!heading.constants) return;
    out_.append(heading.layout.title);
    out_.append("\n\n");
    if (heading.formulation != Formulation::legacy) {
      out_.append(reference_state_line(heading.formulation, heading.constants->shift));
      out_.append('\n');
    }
    if (heading.formulation == Formulation::compare) {
      out_.append(kCompareLegend);
      out_.append('\n');
    }
    if (heading.request.kind == TableKind::single_phase) write_pressure_line(heading);
    if (!heading.layout.column_header.empty()) {
      out_.append(heading.layout.column_header);
      out_.append('\n');
    } else {
      write_column_labels(&Column::name);
      write_column_labels(&Column::unit);
    }
  }

  void row(const Row& values) override {
    char* const record = out_.reserve(record_length_ + 1);
    char* p = record;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      const Column& c = columns_[k];
      if (!shown(c) || (c.role == ColumnRole::note && values.words[k].empty())) continue;
      std::memset(p, ' ', c.blanks);
      p += c.blanks;
      if (c.role == ColumnRole::note) {
        const std::string_view note = values.words[k].substr(0, kMaxWords);
        std::memcpy(p, note.data(), note.size());
        p += note.size();
      } else if (c.role == ColumnRole::phase) {
        edit_words(c, values.words[k], p);
        p += c.width;
      } else {
        edit_value(c, values[k], p);
        p += c.width;
      }
    }
    *p = '\n';
    drop_carriage_control(record, p);
  }

  void end(std::string_view) override {}

  std::unique_ptr<TableWriter> rows_writer(OutputBuffer& out) const override {
    auto writer = std::make_unique<TextWriter>(out);
    writer->columns_ = columns_;
    writer->record_length_ = record_length_;
    return writer;
  }

  void append_rows(std::string_view text, std::size_t) override { out_.append(text); }

 private:
  // The committed record from the reserved start to its line end at end, without its first
  // character.
  void drop_carriage_control(char* record, char* end) {
    std::memmove(record, record + 1, static_cast<std::size_t>(end - record));
    out_.commit(end);
  }

  // One header line: the label of every column right-aligned over its blanks and field (a
  // label is narrower than them; the width of "°C" is two columns), without trailing blanks.
  void write_column_labels(std::string_view Column::*label) {
    std::string line;
    for (const Column& c : columns_) {
      if (!shown(c)) continue;
      const std::string_view text = c.*label;
      // The note, of no fixed width, is headed at its start.
      const std::size_t n = static_cast<std::size_t>(c.blanks + c.width) +
                            (c.role == ColumnRole::note ? display_width(text) : 0);
      line.append(n - std::min(n, display_width(text)), ' ');
      line.append(text);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out_.append(std::string_view(line).substr(1));
    out_.append('\n');
  }

  // "PRESSURE =", the pressure in F9.2, the saturation temperature in F7.2, of the table's
  // formulation; a comparison adds the IAPWS-2017 saturation temperature.
  void write_pressure_line(const Heading& heading) {
    const TableConstants& constants = *heading.constants;
    const std::optional<double>& iapws_celsius = constants.iapws_saturation_celsius;
    const bool iapws = heading.formulation == Formulation::iapws2017;
    const d2o::tables::PressureLine& line = d2o::tables::pressure_line();
    char field[9];
    out_.append(line.before_pressure);
    if (iapws)
      edit_fixed(heading.request.decimal_pressure, 9, 2, field);
    else
      d2o::tables::edit_fixed(heading.request.pressure, 9, 2, field);
    out_.append(std::string_view(field, 9));
    out_.append(line.before_temperature);
    if (iapws)
      edit_celsius(iapws_celsius, field);
    else
      d2o::tables::edit_fixed(constants.saturation_celsius, 7, 2, field);
    out_.append(std::string_view(field, 7));
    out_.append(line.after_temperature);
    if (heading.formulation == Formulation::compare) {
      out_.append(", IAPWS-2017");
      edit_celsius(iapws_celsius, field);
      out_.append(std::string_view(field, 7));
      out_.append(" DEG C");
    }
    out_.append('\n');
  }

  OutputBuffer& out_;
  std::span<const Column> columns_;
  std::size_t record_length_ = 0;
};

}  // namespace

std::unique_ptr<TableWriter> make_text_writer(OutputBuffer& out) {
  return std::make_unique<TextWriter>(out);
}

}  // namespace cli
