#include "cli/writer.h"

#include <charconv>

namespace cli {

std::unique_ptr<TableWriter> make_writer(OutputFormat format, OutputBuffer& out) {
  switch (format) {
    case OutputFormat::text:
      return make_text_writer(out);
    case OutputFormat::csv:
      return make_csv_writer(out);
    case OutputFormat::json:
      return make_json_writer(out);
  }
  return nullptr;
}

char* write_shortest(float value, char* out) {
  return std::to_chars(out, out + kMaxFloatText, value).ptr;
}

}  // namespace cli
