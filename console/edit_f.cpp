// The F edit of a 32-bit float: the fixed-point field of w characters with d decimals.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/console.h"
#include "console/decimal_digits.h"

namespace console {
namespace {

// The most significant digits a 32-bit float shows.
constexpr int kMaxShownDigits = 7;

// The field for a value that is not finite: "*#INF", "*#IND" or "*#NAN", padded on the right
// with asterisks to w characters or cut to w.
void edit_nonfinite(float x, int w, char* out) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  constexpr std::uint32_t kIndefinite =
      0xFFC00000;  // negative quiet NaN, highest fraction bit only
  const char* text = fraction == 0 ? "*#INF" : bits == kIndefinite ? "*#IND" : "*#NAN";
  const int shown = std::min(w, 5);
  std::memcpy(out, text, static_cast<std::size_t>(shown));
  std::memset(out + shown, '*', static_cast<std::size_t>(w - shown));
}

}  // namespace

void edit_f(float x, int w, int d, char* out) {
  if (!std::isfinite(x)) return edit_nonfinite(x, w, out);
  const LeadingDigits leading = leading_digits(x);
  int exponent = leading.exponent;
  // The kept digits: `kept` is the integer of the first `count` significant digits.
  std::uint32_t kept = 0;
  int count = 0;
  const int k = std::min(d + exponent, kMaxShownDigits);
  if (leading.digits != 0 && k >= 0) {
    const std::uint32_t cut = kPowersOfTen[8 - k];
    kept = leading.digits / cut;
    count = k;
    if ((leading.digits / (cut / 10)) % 10 >= 5 && ++kept == kPowersOfTen[k]) {
      kept = 1;  // the carry out of the first digit
      count = 1;
      ++exponent;
    }
  }
  const bool negative = kept != 0 && std::signbit(x);
  if (kept == 0) exponent = 0;
  int before_point = std::max(exponent, 0);
  if (before_point == 0 && d == 0) before_point = 1;
  const int length = (negative ? 1 : 0) + before_point + 1 + d;
  if (length > w) {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return;
  }
  char digits[kMaxShownDigits];
  for (int i = count - 1; i >= 0; --i, kept /= 10) digits[i] = static_cast<char>('0' + kept % 10);

  char* p = out;
  std::memset(p, ' ', static_cast<std::size_t>(w - length));
  p += w - length;
  if (negative) *p++ = '-';
  // Digit number i (1 = most significant) has the weight 10^(exponent - i).
  int i = exponent - before_point + 1;
  for (int n = 0; n < before_point; ++n, ++i) *p++ = i >= 1 && i <= count ? digits[i - 1] : '0';
  *p++ = '.';
  for (int n = 0; n < d; ++n, ++i) *p++ = i >= 1 && i <= count ? digits[i - 1] : '0';
}

}  // namespace console
