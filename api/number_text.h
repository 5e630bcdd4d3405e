// Numbers for the words of an error: the shortest text that reads back as the same value.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace d2o::detail {

// 200 gives "200", 276.949f "276.949", a NaN "nan", an infinity "inf" or "-inf". Where the C++
// library has no floating-point std::to_chars (WebAssembly), the same text from printf: the
// fewest significant digits that read back to the value, written fixed or with an exponent,
// whichever is shorter (fixed on a tie).
template <class Real>
std::string number_text(Real x) {
  char text[64];
#if defined(__cpp_lib_to_chars)
  const auto end = std::to_chars(text, text + sizeof text, x).ptr;
  return std::string(text, end);
#else
  const double value = static_cast<double>(x);
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    if (static_cast<Real>(std::strtod(text, nullptr)) == x) break;
  }
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  const std::string scientific = text;
  const std::size_t e = scientific.find('e');
  if (e == std::string::npos) return scientific;  // nan, inf
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), value);
  const std::string fixed = text;
  return fixed.size() <= scientific.size() ? fixed : scientific;
#endif
}

}  // namespace d2o::detail
