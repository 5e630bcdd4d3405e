// WRITEL: the list-directed write of 32-bit floats as one record.
#include <cmath>
#include <cstring>

#include "console/console.h"
#include "console/decimal_digits.h"
#include "console/fpmath.h"
#include "console/output_record.h"

namespace console {
namespace {

constexpr int kFixedWidth = 17;     // [-]e digits, point, 7 digits, for 1 <= e <= 8
constexpr int kExponentWidth = 14;  // [-]d.ddddddE+ddd
constexpr int kSignificantDigits = 7;

// Writes text right-justified in a field of width characters.
void append_right(OutputRecord& record, std::string_view text, int width) {
  record.append_blanks(width - static_cast<int>(text.size()));
  record.append(text);
}

// One value rounded to 7 significant digits (an eighth digit of 5 or more rounds up), with e its
// decimal exponent after rounding: fixed notation with e digits before the point for
// 1 <= e <= 8, else d.ddddddE+xxx with the exponent e - 1. Zero is a point and seven zeros.
void append_value(OutputRecord& record, float x) {
  if (!std::isfinite(x)) {
    char field[kFixedWidth];
    edit_f(x, kFixedWidth, kSignificantDigits, field);
    return record.append(std::string_view(field, kFixedWidth));
  }
  const LeadingDigits leading = leading_digits(x);
  if (leading.digits == 0) return append_right(record, ".0000000", kFixedWidth);
  std::uint32_t kept = leading.digits / 10 + (leading.digits % 10 >= 5 ? 1 : 0);
  int e = leading.exponent;
  if (kept == kPowersOfTen[kSignificantDigits]) {
    kept = kPowersOfTen[kSignificantDigits - 1];
    ++e;
  }
  char digits[kSignificantDigits];
  for (int i = kSignificantDigits - 1; i >= 0; --i, kept /= 10) {
    digits[i] = static_cast<char>('0' + kept % 10);
  }
  char text[kFixedWidth];
  char* p = text;
  if (std::signbit(x)) *p++ = '-';
  if (e >= 1 && e <= 8) {
    for (int i = 0; i < e + kSignificantDigits; ++i) {
      if (i == e) *p++ = '.';
      *p++ = i < kSignificantDigits ? digits[i] : '0';
    }
    return append_right(record, std::string_view(text, p - text), kFixedWidth);
  }
  *p++ = digits[0];
  *p++ = '.';
  std::memcpy(p, digits + 1, kSignificantDigits - 1);
  p += kSignificantDigits - 1;
  *p++ = 'E';
  *p++ = e - 1 < 0 ? '-' : '+';
  const int magnitude = std::abs(e - 1);
  *p++ = static_cast<char>('0' + magnitude / 100);
  *p++ = static_cast<char>('0' + magnitude / 10 % 10);
  *p++ = static_cast<char>('0' + magnitude % 10);
  append_right(record, std::string_view(text, p - text), kExponentWidth);
}

}  // namespace

void WRITEL(std::initializer_list<float> values) {
  check_fp_conditions();
  OutputRecord record;
  ActiveWrite active(record);
  record.append(" ");  // the carriage-control blank
  for (const float x : values) {
    record.append(" ");
    append_value(record, x);
  }
  record.end(RecordEnd::completed);
}

}  // namespace console
