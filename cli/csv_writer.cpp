// The CSV format: for the IAPWS-2017 and comparison tables a comment line starting with "# "
// that states the reference state of the energies and entropies, then a header line of column
// names with their units, then one line per row of the shortest decimals that read back to the
// row's values (32-bit or 64-bit, as the column holds them). A column without a value is an
// empty field. No field is ever too narrow.
#include "cli/writer.h"

namespace cli {
namespace {

class CsvWriter final : public TableWriter {
 public:
  explicit CsvWriter(OutputBuffer& out) : out_(out) {}

  void begin(const Heading& heading) override {
    columns_ = heading.layout.columns;
    if (heading.formulation != Formulation::legacy) {
      out_.append("# ");
      out_.append(reference_state_line(heading));
      out_.append('\n');
    }
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      if (k > 0) out_.append(',');
      out_.append(columns_[k].name);
      out_.append(" (");
      out_.append(columns_[k].unit);
      out_.append(')');
    }
    out_.append('\n');
  }

  void row(const Row& values) override {
    char* p = out_.reserve(kMaxColumns * (kMaxDoubleText + 1));
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      if (k > 0) *p++ = ',';
      if (values[k]) p = write_shortest(columns_[k].precision, *values[k], p);
    }
    *p++ = '\n';
    out_.commit(p);
  }

  void end(std::string_view) override {}

 private:
  OutputBuffer& out_;
  std::span<const Column> columns_;
};

}  // namespace

std::unique_ptr<TableWriter> make_csv_writer(OutputBuffer& out) {
  return std::make_unique<CsvWriter>(out);
}

}  // namespace cli
