#include "cli/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/decimal_conversion.h"

namespace cli {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_exponent_letter(char c) {
  return c == 'e' || c == 'E';
}

bool is_nonzero_digit(char c) {
  return c >= '1' && c <= '9';
}

// Largest magnitude of a range value in hundredths: the loop integers are 32-bit signed.
constexpr std::int64_t kLargestHundredths = 2147483647;

// An exponent beyond this magnitude is only accepted for a zero mantissa; clamping it keeps the
// arithmetic below in range and changes no verdict (it is far beyond ten digits).
constexpr std::int64_t kExponentClamp = 1000;

}  // namespace

Hundredths parse_hundredths(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

  // The significant digits of the mantissa, without leading zeros, and the power of ten that
  // scales them: value = digits * 10^scale.
  std::string digits;
  std::int64_t scale = 0;
  bool any_digit = false;
  bool after_point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '.' && !after_point) {
      after_point = true;
    } else if (is_digit(c)) {
      any_digit = true;
      if (!(digits.empty() && c == '0')) digits += c;
      if (after_point) --scale;
    } else {
      break;
    }
  }
  if (!any_digit) return {0, DecimalError::not_a_number};

  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negative_exponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
      negative_exponent = text[pos++] == '-';
    if (pos == text.size()) return {0, DecimalError::not_a_number};
    std::int64_t exponent = 0;
    for (; pos < text.size() && is_digit(text[pos]); ++pos)
      exponent = std::min(exponent * 10 + (text[pos] - '0'), kExponentClamp);
    scale += negative_exponent ? -exponent : exponent;
  }
  if (pos != text.size()) return {0, DecimalError::not_a_number};

  // Leading zeros were never kept; dropping the trailing ones leaves digits that end in a
  // non-zero digit, so a negative power of ten in hundredths means a fraction of a hundredth.
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }
  if (digits.empty()) return {0, DecimalError::none};
  const std::int64_t power = scale + 2;
  if (power < 0) return {0, DecimalError::too_many_decimals};
  if (static_cast<std::int64_t>(digits.size()) + power > 10) return {0, DecimalError::out_of_range};

  std::int64_t magnitude = 0;
  for (char c : digits) magnitude = magnitude * 10 + (c - '0');
  for (std::int64_t k = 0; k < power; ++k) magnitude *= 10;
  if (magnitude > kLargestHundredths) return {0, DecimalError::out_of_range};
  return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), DecimalError::none};
}

std::string_view describe(DecimalError error) {
  switch (error) {
    case DecimalError::none:
      return "is a valid value";
    case DecimalError::not_a_number:
      return "is not a decimal number";
    case DecimalError::too_many_decimals:
      return "has more than two decimals";
    case DecimalError::out_of_range:
      return "is out of range (at most 21474836.47 in magnitude)";
  }
  return "";
}

TypedPressure parse_pressure(std::string_view text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  double value = 0.0;
  const auto [end, error] = platform::decimal_from_chars(first, last, value);
  // A decimal too small for a 64-bit float comes back as 0 and is refused as one too large is.
  const char* const mantissa_end = std::find_if(first, last, is_exponent_letter);
  const bool underflow =
      value == 0.0 && std::find_if(first, mantissa_end, is_nonzero_digit) != mantissa_end;
  const bool number = error == std::errc() && end == last && std::isfinite(value) && !underflow;
  if (number && std::fabs(value) <= std::numeric_limits<float>::max()) return {value};
  const bool decimal_form = parse_hundredths(text).error != DecimalError::not_a_number;
  return {0.0, decimal_form ? DecimalError::out_of_range : DecimalError::not_a_number};
}

std::string format_hundredths(std::int32_t value) {
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
  std::string text = value < 0 ? "-" : "";
  text += std::to_string(magnitude / 100);
  text += '.';
  text += static_cast<char>('0' + magnitude / 10 % 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

}  // namespace cli
