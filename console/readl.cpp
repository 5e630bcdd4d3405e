// READL: the list-directed read of one 32-bit float.
#include <algorithm>

#include "console/console.h"
#include "console/fpmath.h"
#include "console/input_line.h"
#include "console/io_errors.h"
#include "console/line_discipline.h"
#include "console/number_input.h"

namespace console {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool ends_value(char c) {
  return is_blank(c) || c == ',' || c == '/';
}

// A value that starts like a constant other than a number: a quote starts a character constant
// (1283), a left parenthesis a complex constant (1281 when an asterisk follows before ")" or the
// end of the line, 1236 otherwise).
void reject_other_constants(std::string_view line, std::size_t start) {
  if (line[start] == '\'') list_directed_error(fatal::list_bad_repeat);
  if (line[start] != '(') return;
  const std::size_t close = std::min(line.find(')', start), line.size());
  if (line.substr(start, close - start).find('*') != std::string_view::npos) {
    list_directed_error(fatal::list_asterisk);
  }
  data_format_error();
}

// True when text is an unsigned integer of at least 1.
bool is_repeat_count(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         text.find_first_not_of('0') != std::string_view::npos;
}

// The value that starts at `start` of the line, a non-blank that is not a separator, into
// target; a null value (r*) leaves the target unchanged.
void read_value(std::string_view line, std::size_t start, float& target) {
  std::size_t end = start;
  while (end < line.size() && !ends_value(line[end])) ++end;
  reject_other_constants(line, start);
  std::string_view value = line.substr(start, end - start);
  if (const std::size_t star = value.find('*'); star != std::string_view::npos) {
    // r*v stands for r copies of v; r* alone for r null values.
    if (!is_repeat_count(value.substr(0, star))) list_directed_error(fatal::list_bad_repeat);
    value.remove_prefix(star + 1);
    if (value.empty()) return;
    reject_other_constants(line, start + star + 1);
    if (value.find('*') != std::string_view::npos) list_directed_error(fatal::list_second_repeat);
  }
  NumberInput number(SignRule::list);
  for (const char c : value) number.take(c);
  target = number.value();
}

}  // namespace

void READL(float& target) {
  check_fp_conditions();
  InputLine line;
  std::size_t position = 0;
  read_console_line(line);
  // Blanks and tabs are skipped, and so are lines that hold nothing else.
  for (;;) {
    while (position < static_cast<std::size_t>(line.length) && is_blank(line.chars[position])) {
      ++position;
    }
    if (position < static_cast<std::size_t>(line.length)) break;
    read_console_line(line);
    position = 0;
  }
  const char first = line.chars[position];
  if (first == ',' || first == '/') return;  // a null value; "/" also ends the read
  read_value(line.text(), position, target);
}

}  // namespace console
