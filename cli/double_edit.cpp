#include "cli/double_edit.h"

#include <charconv>
#include <cstring>

#include "cli/float_chars.h"

namespace cli {
namespace {

// Room for the text of any value that fits a field; to_chars reports a longer text (such as the
// 300 digits of 1e300), which is then too wide for its field.
constexpr int kMaxText = 64;

// Places the n characters of text right-aligned in the w characters at out, or w asterisks
// when they do not fit.
void place(const char* text, int n, int w, char* out) {
  if (n > w) {
    std::memset(out, '*', w);
    return;
  }
  std::memset(out, ' ', w - n);
  std::memcpy(out + (w - n), text, n);
}

}  // namespace

void edit_fixed(double x, int w, int d, char* out) {
  char text[kMaxText];
  const std::to_chars_result r =
      float_to_chars(text, text + kMaxText, x, std::chars_format::fixed, d);
  if (r.ec != std::errc()) {
    std::memset(out, '*', w);
    return;
  }
  char* begin = text;
  char* end = r.ptr;
  // "0.25" is written ".25", "-0.05" "-.05".
  char* const digits = *begin == '-' ? begin + 1 : begin;
  if (digits + 1 < end && digits[0] == '0' && digits[1] == '.') {
    std::memmove(digits, digits + 1, static_cast<std::size_t>(end - digits - 1));
    --end;
  }
  place(begin, static_cast<int>(end - begin), w, out);
}

void edit_scientific(double x, int w, int d, char* out) {
  char text[kMaxText];
  const std::to_chars_result r =
      float_to_chars(text, text + kMaxText, x, std::chars_format::scientific, d);
  if (r.ec != std::errc()) {
    std::memset(out, '*', w);
    return;
  }
  place(text, static_cast<int>(r.ptr - text), w, out);
}

void edit_fitted(double x, int w, int d, char* out) {
  edit_fixed(x, w, d, out);
  // A mantissa of one digit, a point, d decimals and an exponent of two digits with signs.
  for (int decimals = d; out[0] == '*' && decimals >= 0; --decimals) {
    if (decimals + 6 + (x < 0) > w) continue;
    edit_scientific(x, w, decimals, out);
  }
}

void edit_missing(int w, char* out) {
  place("n/a", 3, w, out);
}

}  // namespace cli
