// The decimal values of the command line: the range values, read and written as exact decimals
// in hundredths, and the fixed pressure, read to the nearest 64-bit float.
//
// A table steps over integer hundredths of a degree or a kPa. The command line gives the range
// as decimal text, which is converted exactly (0.7 is 70 hundredths): a sign, digits with at
// most one decimal point, and an optional exponent (1e2, 2.5E-1), as long as the value is a
// whole number of hundredths that fits a 32-bit signed integer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cli {

enum class DecimalError {
  none,
  not_a_number,       // not of the form [+-]digits[.digits][(e|E)[+-]digits]
  too_many_decimals,  // a non-zero digit beyond the hundredths
  out_of_range,       // 2^31 hundredths or more in magnitude
};

struct Hundredths {
  std::int32_t value = 0;
  DecimalError error = DecimalError::none;
};

// The decimal text as a count of hundredths, or the reason it is not one.
Hundredths parse_hundredths(std::string_view text);

// A short English description of a parse error ("has more than two decimals").
std::string_view describe(DecimalError error);

// A fixed pressure in kPa, to the nearest 64-bit float, or the reason the text is not one.
struct TypedPressure {
  double value = 0.0;
  DecimalError error = DecimalError::none;  // not_a_number or out_of_range
};

// The text as a fixed pressure: a decimal number (an optional "+" before what
// platform::decimal_from_chars reads) within the magnitude of a 32-bit float, and not one too
// small for a 64-bit float but 0. A text of the form of a range value that is refused is out of
// range; any other refused text is not a number.
TypedPressure parse_pressure(std::string_view text);

// value / 100 with exactly two decimals: 2000 -> "20.00", -5 -> "-0.05".
std::string format_hundredths(std::int32_t value);

}  // namespace cli
