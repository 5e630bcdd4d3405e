#include "cli/float_chars.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace cli {
namespace from_fmt {
namespace {

std::to_chars_result copy_text(char* first, char* last, std::string_view text) {
  if (text.size() > static_cast<std::size_t>(last - first))
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// The shortest digits that read back to a finite value, without leading or trailing zeros
// ("0" for zero), and the decimal exponent of the first: value = D.DDD × 10^exponent.
struct ShortestDigits {
  std::string digits;
  int exponent = 0;
};

// fmt's shortest text ("1.25e-07", "0.001", "1200") taken apart into its digits and exponent.
template <typename T>
ShortestDigits shortest_digits(T magnitude) {
  const std::string text = fmt::format("{}", magnitude);
  const std::size_t e = text.find('e');
  const std::string_view mantissa = std::string_view(text).substr(0, e);
  int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
  const std::size_t point = mantissa.find('.');
  const std::size_t whole = point == std::string_view::npos ? mantissa.size() : point;
  ShortestDigits d;
  for (const char c : mantissa)
    if (c != '.') d.digits += c;
  exponent += static_cast<int>(whole) - 1;
  const std::size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) return {"0", 0};
  d.digits.erase(0, lead);
  exponent -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  d.exponent = exponent;
  return d;
}

template <typename T>
std::to_chars_result shortest(char* first, char* last, T value) {
  if (std::isnan(value)) return copy_text(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return copy_text(first, last, value < 0 ? "-inf" : "inf");
  const std::string sign = std::signbit(value) ? "-" : "";
  const ShortestDigits d = shortest_digits(std::fabs(value));
  const int n = static_cast<int>(d.digits.size());
  const int E = d.exponent;
  const int exponent_digits = std::abs(E) >= 100 ? 3 : 2;
  const int scientific_length = n + (n > 1 ? 1 : 0) + 2 + exponent_digits;
  const int fixed_length = E < 0 ? n + 1 - E : E < n - 1 ? n + 1 : E + 1;

  std::string text = sign;
  if (fixed_length <= scientific_length) {
    if (E >= n) {
      // An integer with more digits than the shortest: the closest text of that length is the
      // exact value.
      text += fmt::format("{:.0f}", std::fabs(value));
    } else if (E < 0) {
      text += "0." + std::string(static_cast<std::size_t>(-E - 1), '0') + d.digits;
    } else if (E < n - 1) {
      text += d.digits.substr(0, static_cast<std::size_t>(E + 1)) + "." +
              d.digits.substr(static_cast<std::size_t>(E + 1));
    } else {
      text += d.digits;
    }
  } else {
    text += d.digits.substr(0, 1);
    if (n > 1) {
      text += '.';
      text.append(d.digits, 1);
    }
    text += fmt::format("e{}{:02d}", E < 0 ? '-' : '+', std::abs(E));
  }
  return copy_text(first, last, text);
}

}  // namespace

std::to_chars_result float_to_chars(char* first, char* last, float value) {
  return shortest(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, double value) {
  return shortest(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, double value, std::chars_format format,
                                    int precision) {
  if (std::isnan(value)) return copy_text(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return copy_text(first, last, value < 0 ? "-inf" : "inf");
  const std::string text = format == std::chars_format::scientific
                               ? fmt::format("{:.{}e}", value, precision)
                               : fmt::format("{:.{}f}", value, precision);
  return copy_text(first, last, text);
}

}  // namespace from_fmt

// The standard library's own where it has them (__cpp_lib_to_chars: floating-point included).
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::to_chars_result float_to_chars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, double value, std::chars_format format,
                                    int precision) {
  return std::to_chars(first, last, value, format, precision);
}

#else

std::to_chars_result float_to_chars(char* first, char* last, float value) {
  return from_fmt::float_to_chars(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, double value) {
  return from_fmt::float_to_chars(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, double value, std::chars_format format,
                                    int precision) {
  return from_fmt::float_to_chars(first, last, value, format, precision);
}

#endif

}  // namespace cli
