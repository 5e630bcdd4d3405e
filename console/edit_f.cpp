// The F edit of a 32-bit float: the fixed-point field of w characters with d decimals.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "console/console.h"
#include "console/decimal_digits.h"

namespace console {
namespace {

// The most significant digits a 32-bit float shows.
constexpr int kMaxShownDigits = 7;

// The two digit characters of 0 to 99.
constexpr auto kDigitPairs = [] {
  std::array<std::array<char, 2>, 100> pairs{};
  for (int n = 0; n < 100; ++n)
    pairs[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  return pairs;
}();

// The field for a value that is not finite: "*#INF", "*#IND" or "*#NAN", padded on the right
// with asterisks to w characters or cut to w.
void edit_nonfinite(float x, int w, char* out) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const std::uint32_t fraction = bits & 0x7FFFFF;
  // The indefinite value: a negative quiet NaN whose only fraction bit is the highest.
  constexpr std::uint32_t kIndefinite = 0xFFC00000;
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
  // The first eight significant digits as characters; the first `count` of them are kept.
  char digits[8];
  const std::uint32_t high = leading.digits / 10000;
  const std::uint32_t low = leading.digits % 10000;
  std::memcpy(digits, kDigitPairs[high / 100].data(), 2);
  std::memcpy(digits + 2, kDigitPairs[high % 100].data(), 2);
  std::memcpy(digits + 4, kDigitPairs[low / 100].data(), 2);
  std::memcpy(digits + 6, kDigitPairs[low % 100].data(), 2);
  int count = 0;
  const int k = std::min(d + exponent, kMaxShownDigits);
  if (leading.digits != 0 && k >= 0) {
    count = k;
    if (digits[k] >= '5') {  // digit k+1 rounds up
      int i = k - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {  // the carry out of the first digit: the single digit 1
        digits[0] = '1';
        count = 1;
        ++exponent;
      }
    }
  }
  // A value without a non-zero kept digit is zero: no sign, exponent 0. The first digit of a
  // non-zero value is not 0, so only count = 0 leaves no such digit.
  const bool zero = count == 0;
  const bool negative = !zero && std::signbit(x);
  if (zero) exponent = 0;
  int before_point = std::max(exponent, 0);
  if (before_point == 0 && d == 0) before_point = 1;
  const int length = (negative ? 1 : 0) + before_point + 1 + d;
  if (length > w) {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return;
  }
  char* p = out;
  std::memset(p, ' ', static_cast<std::size_t>(w - length));
  p += w - length;
  if (negative) *p++ = '-';
  // The digit positions, before and after the point, are 0 except for the kept digits: digit
  // number i (1 = most significant) has the weight 10^(exponent - i), so it stands at position
  // i - first, counting the positions from the left without the point.
  std::memset(p, '0', static_cast<std::size_t>(before_point + 1 + d));
  p[before_point] = '.';
  const int first = exponent - before_point + 1;
  for (int i = std::max(first, 1); i <= count && i - first < before_point + d; ++i) {
    const int position = i - first;
    p[position < before_point ? position : position + 1] = digits[i - 1];
  }
}

}  // namespace console
