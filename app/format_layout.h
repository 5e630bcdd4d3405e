// The layout a table's format text gives its records, read at compile time: the Fw.d fields with
// the blanks before each, and the text of each record. Other outputs of a table (the text,
// CSV and JSON of d2o-table) draw their fields and headings from the console's own format
// texts through these functions. Only the edits of the tables' formats are known: quoted text,
// nX, "/", "$", Fw.d, repeat counts and groups; any other edit does not compile.
#pragma once

#include <cstddef>
#include <string_view>

namespace app {

// One Fw.d field of a row and the blanks (nX) written before it since the previous field.
struct Field {
  int blanks = 0;
  int width = 0;
  int decimals = 0;
};

// A text built at compile time, at most N characters.
template <std::size_t N>
struct FixedText {
  char chars[N]{};
  std::size_t length = 0;

  constexpr void append(char c) {
    if (length == N) throw "FixedText: text too long";
    chars[length++] = c;
  }
  constexpr void append(std::string_view text) {
    for (const char c : text) append(c);
  }
  constexpr std::string_view view() const { return {chars, length}; }
};

// The longest record of the tables' formats, carriage control included.
inline constexpr std::size_t kMaxRecord = 128;
using RecordText = FixedText<kMaxRecord>;

namespace format_layout {

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// An unsigned number at text[i], blanks between its digits ignored; i moves past it.
constexpr int number_at(std::string_view text, std::size_t& i) {
  int value = 0;
  while (i < text.size() && (is_digit(text[i]) || text[i] == ' ')) {
    if (text[i] != ' ') value = value * 10 + (text[i] - '0');
    ++i;
  }
  return value;
}

// The index of the ")" that closes the "(" at open.
constexpr std::size_t closing(std::string_view text, std::size_t open) {
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '\'')
      quoted = !quoted;  // a doubled quote toggles twice
    else if (!quoted && text[i] == '(')
      ++depth;
    else if (!quoted && text[i] == ')' && --depth == 0)
      return i;
  }
  throw "format: unbalanced parentheses";
}

// Walks text[i, end), calling visit.text(c) for every character a record receives, visit.field(w,
// d) for every use of Fw.d and visit.record_end() at every "/". False when it stopped at "$".
template <class Visitor>
constexpr bool walk(std::string_view text, std::size_t i, std::size_t end, Visitor& visit) {
  while (i < end) {
    const char c = text[i];
    if (c == ' ' || c == ',') {
      ++i;
    } else if (c == '\'') {
      for (++i; !(text[i] == '\'' && text[i + 1] != '\''); ++i) {
        if (text[i] == '\'') ++i;  // two quotes stand for one
        visit.text(text[i]);
      }
      ++i;
    } else if (c == '/') {
      visit.record_end();
      ++i;
    } else if (c == '$') {
      return false;
    } else {
      const bool counted = is_digit(c);
      const int repeat = counted ? number_at(text, i) : 1;
      const char edit = text[i];
      if (edit == 'X' || edit == 'x') {
        for (int k = 0; k < repeat; ++k) visit.text(' ');
        ++i;
      } else if (edit == '(') {
        const std::size_t close = closing(text, i);
        for (int k = 0; k < repeat; ++k)
          if (!walk(text, i + 1, close, visit)) return false;
        i = close + 1;
      } else if (edit == 'F' || edit == 'f') {
        ++i;
        const int width = number_at(text, i);
        if (text[i] != '.') throw "format: Fw.d without its point";
        ++i;
        const int decimals = number_at(text, i);
        for (int k = 0; k < repeat; ++k) visit.field(width, decimals);
      } else {
        throw "format: an edit the tables do not use";
      }
    }
  }
  return true;
}

// Walks the whole format, from its "(" to the matching ")"; the last record ends there.
template <class Visitor>
constexpr void walk_format(std::string_view text, Visitor& visit) {
  const std::size_t open = text.find('(');
  walk(text, open + 1, closing(text, open), visit);
  visit.record_end();
}

}  // namespace format_layout

// The number of Fw.d fields a row format fills.
constexpr std::size_t field_count(std::string_view format) {
  struct Count {
    std::size_t fields = 0;
    constexpr void text(char) {}
    constexpr void field(int, int) { ++fields; }
    constexpr void record_end() {}
  } count;
  format_layout::walk_format(format, count);
  return count.fields;
}

// Field k of a row format (counted from 0), with the blanks before it.
constexpr Field field_of(std::string_view format, std::size_t k) {
  struct Find {
    std::size_t wanted;
    std::size_t seen = 0;
    int blanks = 0;
    Field found{};
    constexpr void text(char c) {
      if (c != ' ') throw "row format: text between fields";
      ++blanks;
    }
    constexpr void field(int width, int decimals) {
      if (seen++ == wanted) found = {blanks, width, decimals};
      blanks = 0;
    }
    constexpr void record_end() {}
  } find{k};
  format_layout::walk_format(format, find);
  if (find.seen <= k) throw "row format: no such field";
  return find.found;
}

// The text of record r of a format (counted from 0), carriage control included, and of its piece
// p: the characters after its p-th field and before the next (p = 0: before the first field).
// A piece of -1 stands for the whole record without its fields.
constexpr RecordText record_text(std::string_view format, std::size_t r, int p = -1) {
  struct Collect {
    std::size_t record;
    int piece;
    std::size_t at_record = 0;
    int at_piece = 0;
    RecordText out{};
    constexpr void text(char c) {
      if (at_record == record && (piece < 0 || at_piece == piece)) out.append(c);
    }
    constexpr void field(int, int) {
      if (at_record == record) ++at_piece;
    }
    constexpr void record_end() {
      ++at_record;
      at_piece = 0;
    }
  } collect{r, p};
  format_layout::walk_format(format, collect);
  return collect.out;
}

// The number of records a format writes.
constexpr std::size_t record_count(std::string_view format) {
  struct Count {
    std::size_t records = 0;
    constexpr void text(char) {}
    constexpr void field(int, int) {}
    constexpr void record_end() { ++records; }
  } count;
  format_layout::walk_format(format, count);
  return count.records;
}

// The first record of a format that holds a field (counted from 0).
constexpr std::size_t first_record_with_fields(std::string_view format) {
  struct Find {
    std::size_t record = 0;
    bool found = false;
    constexpr void text(char) {}
    constexpr void field(int, int) { found = true; }
    constexpr void record_end() {
      if (!found) ++record;
    }
  } find;
  format_layout::walk_format(format, find);
  if (!find.found) throw "format without fields";
  return find.record;
}

// A record as the screen shows it: without its first character, the carriage control.
constexpr RecordText shown(const RecordText& record) {
  RecordText text;
  if (record.length > 0) text.append(record.view().substr(1));
  return text;
}

// text followed by more.
constexpr RecordText joined(const RecordText& text, std::string_view more) {
  RecordText result = text;
  result.append(more);
  return result;
}

}  // namespace app
