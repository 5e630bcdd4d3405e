#include "console/number_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "console/io_errors.h"
#include "platform/decimal_conversion.h"

namespace console {
namespace {

// The largest magnitude of a 64-bit value that rounds to a finite 32-bit float: the 64-bit float
// just below the midpoint between the largest finite 32-bit float and 2^128.
constexpr double kLargestConvertible = 3.4028235677973362E+38;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void NumberInput::take(char c) {
  const int position = taken_++;
  if (is_digit(c)) {
    if (c == '0' && leading_) return;  // a leading zero is dropped
    leading_ = false;
    after_digit_or_point_ = true;
    if (in_exponent_) {
      exponent_ = std::min(exponent_ * 10 + (c - '0'), kExponentLimit);
      return;
    }
    keep_in_mantissa(c);
    return;
  }
  switch (c) {
    case '.':
      if (point_ || in_exponent_) data_format_error();
      point_ = true;
      keep_in_mantissa(c);
      leading_ = false;
      after_digit_or_point_ = true;
      return;
    case 'E':
    case 'e':
    case 'D':
    case 'd':
      if (in_exponent_) data_format_error();
      start_exponent();
      return;
    case '+':
    case '-': {
      bool starts_exponent = after_digit_or_point_;
      if (rule_ == SignRule::list) {
        starts_exponent = position > 0 && !in_exponent_;
        if (starts_exponent && c == '+') data_format_error();
      }
      if (starts_exponent) {
        if (in_exponent_) data_format_error();
        start_exponent();
      } else if (!leading_ || signed_) {
        data_format_error();
      }
      signed_ = true;
      (in_exponent_ ? exponent_negative_ : negative_) = c == '-';
      after_digit_or_point_ = false;
      return;
    }
    default:
      data_format_error();
  }
}

void NumberInput::keep_in_mantissa(char c) {
  if (mantissa_length_ == kMaxDigits) data_format_error();
  mantissa_[mantissa_length_++] = c;
}

void NumberInput::start_exponent() {
  in_exponent_ = true;
  leading_ = true;
  signed_ = false;
  after_digit_or_point_ = false;
}

float NumberInput::value(int scale_down) const {
  // The text converted: [-]mantissa e exponent, a missing mantissa digit supplied as 0.
  char text[kMaxDigits + 16];
  char* end = text;
  if (negative_) *end++ = '-';
  if (mantissa_length_ == (point_ ? 1 : 0)) {
    *end++ = '0';
  } else {
    std::memcpy(end, mantissa_, static_cast<std::size_t>(mantissa_length_));
    end += mantissa_length_;
  }
  const int exponent = (exponent_negative_ ? -exponent_ : exponent_) - (point_ ? 0 : scale_down);
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, exponent).ptr;

  // Decimal to the nearest 64-bit float, the same on every platform. A value too large for it
  // comes back as an infinity, one too small as a zero of its sign.
  double value;
  const auto [stop, error] = platform::decimal_from_chars(text, end, value);
  if (error != std::errc() || stop != end) data_format_error();
  if (std::fabs(value) > kLargestConvertible) data_format_error();
  return static_cast<float>(value);  // |value| is in range: no condition
}

}  // namespace console
