// The output formats of a table. A writer gets the heading once, then the rows as they are
// computed, then the end, which says whether the table stopped early.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/output_buffer.h"
#include "cli/table.h"

namespace cli {

enum class OutputFormat {
  text,  // the interactive table's heading and columns, LF line ends
  csv,   // a header of column names and units, then the shortest exact decimals; nothing else
  json,  // one complete object: table kind, parameters, units, rows, and the error of a stop
};

// What a heading shows besides the layout.
struct Heading {
  const TableRequest& request;
  const Layout& layout;
  Formulation formulation;
  // None when the table stopped while computing them (the single-phase saturation temperature):
  // the heading is then followed by the end alone.
  const TableConstants* constants;
};

class TableWriter {
 public:
  virtual ~TableWriter() = default;
  virtual void begin(const Heading& heading) = 0;
  virtual void row(const Row& values) = 0;
  // failure: the one-line message when the table stopped before its end, else empty.
  virtual void end(std::string_view failure) = 0;

  // A writer of rows only, into out, as this one writes them after its begin: for rows
  // formatted on another thread and handed back through append_rows.
  virtual std::unique_ptr<TableWriter> rows_writer(OutputBuffer& out) const = 0;
  // The text of the next rows, formatted by a rows writer, appended as they are; counted as
  // rows written before the next one (text may be empty: rows another writer formats).
  virtual void append_rows(std::string_view text, std::size_t rows) = 0;
};

// A writer of the format into out; it remembers the layout given to begin.
std::unique_ptr<TableWriter> make_writer(OutputFormat format, OutputBuffer& out);
std::unique_ptr<TableWriter> make_text_writer(OutputBuffer& out);
std::unique_ptr<TableWriter> make_csv_writer(OutputBuffer& out);
std::unique_ptr<TableWriter> make_json_writer(OutputBuffer& out);

// Longest text of one 32-bit and of one 64-bit float from write_shortest.
inline constexpr std::size_t kMaxFloatText = 16;
inline constexpr std::size_t kMaxDoubleText = 24;

// The shortest decimal that reads back to the same 32-bit or 64-bit float, at out; returns its
// end.
char* write_shortest(float value, char* out);
char* write_shortest(double value, char* out);

// The sentence that states the reference state of the IAPWS-2017 energies and entropies of an
// IAPWS-2017 or comparison table: the formulation's own, or its shift to the legacy one.
std::string reference_state_line(Formulation formulation, const ReferenceShift& shift);

// The shortest decimal of a value held at the precision (a 32-bit value is held exactly in the
// double), at out; returns its end.
char* write_shortest(Precision precision, double value, char* out);

}  // namespace cli
