#include "console/format.h"

#include "console/console_state.h"
#include "console/io_errors.h"

namespace console {
namespace {

using Kind = Descriptor::Kind;

// Reads a format text character by character: outside quoted text blanks are skipped and
// letters come upper case; inside quoted text every character is taken as it stands.
class FormatScanner {
 public:
  explicit FormatScanner(std::string_view text) : text_(text) {}

  // The next significant character, or '\0' at the end of the text.
  char peek() {
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
    if (position_ == text_.size()) return '\0';
    const char c = text_[position_];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  void skip() { ++position_; }
  bool at_digit() {
    const char c = peek();
    return c >= '0' && c <= '9';
  }

  // An unsigned number of at most kMaxFormatNumber; blanks between its digits are ignored.
  int number() {
    int value = 0;
    while (at_digit()) {
      value = value * 10 + (peek() - '0');
      if (value > kMaxFormatNumber) data_format_error();
      skip();
    }
    return value;
  }

  // The characters of a quoted text whose opening quote has been taken, up to and including the
  // closing quote; two quotes in a row stand for one quote character.
  void quoted(std::string& out) {
    for (;;) {
      if (position_ == text_.size()) data_format_error();
      const char c = text_[position_++];
      if (c == '\'') {
        if (position_ == text_.size() || text_[position_] != '\'') return;
        ++position_;
      }
      out += c;
    }
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// Compiles the elements between an opening parenthesis and its partner, the partner included.
class FormatCompiler {
 public:
  explicit FormatCompiler(std::string_view text) : scanner_(text) {}

  CompiledFormat compile() {
    if (scanner_.peek() != '(') data_format_error();
    scanner_.skip();
    elements(0);
    format_.descriptors.push_back({Kind::end});
    return std::move(format_);
  }

 private:
  // Elements up to the ")" that closes the current level; a comma only between two elements.
  void elements(int depth) {
    bool after_element = false;
    for (;;) {
      const char c = scanner_.peek();
      if (c == ')') {
        scanner_.skip();
        return;
      }
      if (c == ',') {
        if (!after_element) data_format_error();
        scanner_.skip();
        if (scanner_.peek() == ')') data_format_error();
        after_element = false;
        continue;
      }
      element(depth);
      after_element = true;
    }
  }

  void element(int depth) {
    const bool counted = scanner_.at_digit();
    const int count = counted ? scanner_.number() : 1;
    if (count == 0) data_format_error();
    const char c = scanner_.peek();
    scanner_.skip();
    switch (c) {
      case '\'': {
        if (counted) data_format_error();
        const int begin = static_cast<int>(format_.literals.size());
        scanner_.quoted(format_.literals);
        const int length = static_cast<int>(format_.literals.size()) - begin;
        format_.descriptors.push_back(
            {.kind = Kind::text, .text_begin = begin, .text_length = length});
        return;
      }
      case 'X':
        format_.descriptors.push_back({.kind = Kind::blanks, .count = count});
        return;
      case '/':
      case '$':
        if (counted) data_format_error();
        format_.descriptors.push_back({c == '/' ? Kind::slash : Kind::dollar});
        return;
      case 'A':
        format_.descriptors.push_back({.kind = Kind::a, .count = count, .width = width_or_zero()});
        return;
      case 'F': {
        const int width = positive_number();
        if (scanner_.peek() != '.') data_format_error();
        scanner_.skip();
        if (!scanner_.at_digit()) data_format_error();
        const int decimals = scanner_.number();
        format_.descriptors.push_back(
            {.kind = Kind::f, .count = count, .width = width, .decimals = decimals});
        return;
      }
      case '(':
        group(count, depth + 1);
        return;
      default:
        data_format_error();
    }
  }

  void group(int count, int depth) {
    if (depth > kMaxGroupDepth) data_format_error();
    const int open = static_cast<int>(format_.descriptors.size());
    format_.descriptors.push_back({.kind = Kind::group_open, .count = count});
    elements(depth);
    const int close = static_cast<int>(format_.descriptors.size());
    format_.descriptors.push_back({.kind = Kind::group_close, .partner = open});
    format_.descriptors[open].partner = close;
  }

  int positive_number() {
    if (!scanner_.at_digit()) data_format_error();
    const int value = scanner_.number();
    if (value == 0) data_format_error();
    return value;
  }

  int width_or_zero() { return scanner_.at_digit() ? positive_number() : 0; }

  FormatScanner scanner_;
  CompiledFormat format_;
};

}  // namespace

CompiledFormat compile_format(std::string_view text) {
  return FormatCompiler(text).compile();
}

const CompiledFormat& cached_format(std::string_view text) {
  FormatCache& cache = console_state.thread_resources().formats;
  if (cache.latest != nullptr && cache.latest->first == text) return cache.latest->second;
  auto found = cache.compiled.find(text);
  if (found == cache.compiled.end())
    found = cache.compiled.emplace(std::string(text), compile_format(text)).first;
  cache.latest = &*found;
  return found->second;
}

}  // namespace console
