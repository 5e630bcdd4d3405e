// WRITEF: the formatted write.
#include <algorithm>

#include "console/console.h"
#include "console/format.h"
#include "console/format_walker.h"
#include "console/fpmath.h"
#include "console/io_errors.h"
#include "console/output_record.h"

namespace console {
namespace {

// The control elements of a write: quoted text and blanks go into the record, "/" ends it.
struct RecordEdits {
  OutputRecord& record;
  void text(std::string_view chars) { record.append(chars); }
  void blanks(int count) { record.append_blanks(count); }
  void slash() { record.end(RecordEnd::completed); }
};

// Aw (width 0: A) of a text item: right-justified in w characters, or its first w characters.
void write_text(OutputRecord& record, int width, std::string_view text) {
  if (width == 0) width = static_cast<int>(text.size());
  const int shown = std::min(width, static_cast<int>(text.size()));
  record.append_blanks(width - shown);
  record.append(text.substr(0, static_cast<std::size_t>(shown)));
}

// Fw.d of a float item; a deferred value is computed here, and a floating-point condition it
// raised ends the run before anything more is sent.
void write_real(OutputRecord& record, const Descriptor& f, const Item& item) {
  const float value = item.real();
  if (item.kind() == Item::Kind::deferred) check_fp_conditions();
  if (char* slot = record.room(f.width)) return edit_f(value, f.width, f.decimals, slot);
  char field[kMaxFormatNumber];
  edit_f(value, f.width, f.decimals, field);
  record.append(std::string_view(field, static_cast<std::size_t>(f.width)));
}

}  // namespace

void WRITEF(std::string_view format, std::initializer_list<Item> items) {
  check_fp_conditions();
  const CompiledFormat& compiled = cached_format(format);
  OutputRecord record;
  ActiveWrite active(record);
  RecordEdits edits{record};
  FormatWalker walker(compiled);
  for (const Item& item : items) {
    const Descriptor* descriptor = walker.next_data(edits);
    // Every item needs a descriptor of its kind: A for a text, F for a float.
    if (descriptor == nullptr) data_format_error();
    const bool is_text = item.kind() == Item::Kind::text;
    if (is_text != (descriptor->kind == Descriptor::Kind::a)) data_format_error();
    if (is_text) {
      write_text(record, descriptor->width, item.text());
    } else {
      write_real(record, *descriptor, item);
    }
  }
  walker.next_data(edits);
  record.end(walker.stopped_at_dollar() ? RecordEnd::open : RecordEnd::completed);
}

}  // namespace console
