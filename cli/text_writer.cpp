// The text format: the interactive table's heading and fixed columns, one line per row, LF
// line ends. Fields too narrow for their value show asterisks, as in the interactive table.
#include <cstring>

#include "cli/writer.h"
#include "console/console.h"

namespace cli {
namespace {

// Longest row record, carriage-control character included.
constexpr std::size_t kMaxRecord = 128;

class TextWriter final : public TableWriter {
 public:
  explicit TextWriter(OutputBuffer& out) : out_(out) {}

  void begin(const Heading& heading) override {
    columns_ = heading.layout.columns;
    out_.append(heading.layout.title);
    out_.append("\n\n");
    if (heading.request.kind == TableKind::single_phase) write_pressure_line(heading);
    out_.append(heading.layout.column_header);
    out_.append('\n');
  }

  // The record of the row's fields, written without its carriage-control character.
  void row(const Row& values) override {
    char record[kMaxRecord];
    char* p = record;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      const Column& c = columns_[k];
      std::memset(p, ' ', c.blanks);
      p += c.blanks;
      console::edit_f(values[k], c.width, c.decimals, p);
      p += c.width;
    }
    *p++ = '\n';
    const std::size_t length = static_cast<std::size_t>(p - record) - 1;
    char* at = out_.reserve(length);
    std::memcpy(at, record + 1, length);
    out_.commit(at + length);
  }

  void end(std::string_view) override {}

 private:
  // "PRESSURE =", the pressure in F9.2, the saturation temperature in F7.2.
  void write_pressure_line(const Heading& heading) {
    char field[9];
    out_.append("PRESSURE =");
    console::edit_f(heading.request.pressure, 9, 2, field);
    out_.append(std::string_view(field, 9));
    out_.append(" KPa,    SAT. TEMP. =");
    console::edit_f(heading.saturation_celsius, 7, 2, field);
    out_.append(std::string_view(field, 7));
    out_.append(" DEG C\n");
  }

  OutputBuffer& out_;
  std::span<const Column> columns_;
};

}  // namespace

std::unique_ptr<TableWriter> make_text_writer(OutputBuffer& out) {
  return std::make_unique<TextWriter>(out);
}

}  // namespace cli
