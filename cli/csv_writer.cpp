// The CSV format: a header line of column names with their units (a column of words has no
// unit), then one line per row, and nothing else: every line has the same fields. A number is
// the shortest decimal that reads back to the row's value (32-bit or 64-bit, as the column holds
// it); a column without a value is an empty field; words are written as they are, quoted if
// they hold a comma or a quote. No field is ever too narrow.
#include "cli/writer.h"

namespace cli {
namespace {

// The words as one CSV field at out; returns its end.
char* write_words(std::string_view words, char* out) {
  const bool quoted = words.find_first_of(",\"\n") != std::string_view::npos;
  if (quoted) *out++ = '"';
  for (const char c : words) {
    if (c == '"') *out++ = '"';
    *out++ = c;
  }
  if (quoted) *out++ = '"';
  return out;
}

class CsvWriter final : public TableWriter {
 public:
  explicit CsvWriter(OutputBuffer& out) : out_(out) {}

  void begin(const Heading& heading) override {
    columns_ = heading.layout.columns;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      if (k > 0) out_.append(',');
      out_.append(columns_[k].name);
      if (holds_words(columns_[k])) continue;
      out_.append(" (");
      out_.append(columns_[k].unit);
      out_.append(')');
    }
    out_.append('\n');
  }

  void row(const Row& values) override {
    std::size_t words = 0;
    for (const std::string_view w : values.words) words += w.size();
    // Every word may be doubled, and every field quoted.
    char* p = out_.reserve(kMaxColumns * (kMaxDoubleText + 3) + 2 * words);
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      if (k > 0) *p++ = ',';
      if (holds_words(columns_[k]))
        p = write_words(values.words[k], p);
      else if (values[k])
        p = write_shortest(columns_[k].precision, *values[k], p);
    }
    *p++ = '\n';
    out_.commit(p);
  }

  void end(std::string_view) override {}

  std::unique_ptr<TableWriter> rows_writer(OutputBuffer& out) const override {
    auto writer = std::make_unique<CsvWriter>(out);
    writer->columns_ = columns_;
    return writer;
  }

  void append_rows(std::string_view text, std::size_t) override { out_.append(text); }

 private:
  OutputBuffer& out_;
  std::span<const Column> columns_;
};

}  // namespace

std::unique_ptr<TableWriter> make_csv_writer(OutputBuffer& out) {
  return std::make_unique<CsvWriter>(out);
}

}  // namespace cli
