// READF: the formatted read of one input line.
#include <algorithm>

#include "console/console.h"
#include "console/format.h"
#include "console/format_walker.h"
#include "console/fpmath.h"
#include "console/input_line.h"
#include "console/io_errors.h"
#include "console/line_discipline.h"
#include "console/number_input.h"

namespace console {
namespace {

// The input line of a read and the read position in it; positions beyond its end read as blanks.
struct LineCursor {
  InputLine line;
  int position = 0;

  char at(int i) const { return i < line.length ? line.chars[i] : ' '; }
};

// The control elements of a read: nX skips characters, "/" goes on to the next input line.
// Quoted text has nothing to read into.
struct ReadEdits {
  LineCursor& cursor;
  void text(std::string_view) { data_format_error(); }
  void blanks(int count) {
    cursor.position = std::min(cursor.position + count, InputLine::kCapacity);
  }
  void slash() {
    read_console_line(cursor.line);
    cursor.position = 0;
  }
};

// Aw (width 0: A) into a character variable of length n: w characters are taken; the last n of
// them are kept when w > n, and the variable is filled up with blanks when w < n.
void read_text(LineCursor& cursor, int width, std::span<char> target) {
  const int length = static_cast<int>(target.size());
  if (width == 0) width = length;
  const int skipped = std::max(width - length, 0);
  for (int i = 0; i < length; ++i) {
    target[static_cast<std::size_t>(i)] =
        skipped + i < width ? cursor.at(cursor.position + skipped + i) : ' ';
  }
  cursor.position = std::min(cursor.position + width, InputLine::kCapacity);
}

// Fw.d into a float: the next w characters, of which a blank or tab on the typed line reads as
// the digit 0, positions beyond the typed line are skipped, and a comma ends the field early.
float read_real(LineCursor& cursor, const Descriptor& f) {
  NumberInput number(SignRule::f_field);
  const int end = std::min(cursor.position + f.width, cursor.line.length);
  for (int i = cursor.position; i < end; ++i) {
    const char c = cursor.line.chars[i];
    if (c == ',') {
      cursor.position = i + 1;
      return number.value(f.decimals);
    }
    number.take(c == ' ' || c == '\t' ? '0' : c);
  }
  cursor.position = std::min(cursor.position + f.width, InputLine::kCapacity);
  return number.value(f.decimals);
}

}  // namespace

void READF(std::string_view format, std::initializer_list<Target> targets) {
  check_fp_conditions();
  const CompiledFormat& compiled = cached_format(format);
  LineCursor cursor;
  read_console_line(cursor.line);
  ReadEdits edits{cursor};
  FormatWalker walker(compiled);
  for (const Target& target : targets) {
    const Descriptor* descriptor = walker.next_data(edits);
    // Every target needs a descriptor of its kind: F for a float, A for a character variable.
    if (descriptor == nullptr) data_format_error();
    if (target.is_real() != (descriptor->kind == Descriptor::Kind::f)) data_format_error();
    if (target.is_real()) {
      target.real() = read_real(cursor, *descriptor);
    } else {
      read_text(cursor, descriptor->width, target.text());
    }
  }
  walker.next_data(edits);
}

}  // namespace console
