// The texts std::to_chars writes for floating-point values, on every standard library: the
// shortest text that reads back to the value (fixed or exponent notation, whichever is shorter,
// fixed on a tie), and the fixed or exponent text with a number of decimals. Where the standard
// library has no floating-point to_chars (emscripten's libc++), fmt's digits make the same text.
#pragma once

#include <charconv>

namespace cli {

std::to_chars_result float_to_chars(char* first, char* last, float value);
std::to_chars_result float_to_chars(char* first, char* last, double value);
// format is fixed or scientific, precision the decimals after the point.
std::to_chars_result float_to_chars(char* first, char* last, double value, std::chars_format format,
                                    int precision);

// The same texts from fmt's digits on any standard library, so that tests hold them to the
// library's own.
namespace from_fmt {
std::to_chars_result float_to_chars(char* first, char* last, float value);
std::to_chars_result float_to_chars(char* first, char* last, double value);
std::to_chars_result float_to_chars(char* first, char* last, double value, std::chars_format format,
                                    int precision);
}  // namespace from_fmt

}  // namespace cli
