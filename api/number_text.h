// Numbers for the words of an error: the shortest text that reads back as the same value.
#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace d2o::detail {

// 200 gives "200", 276.949f "276.949", a NaN "nan", an infinity "inf" or "-inf". Where the C++
// library has no floating-point std::to_chars (WebAssembly), the fewest significant digits of
// %g that read back to the value.
template <class Real>
std::string number_text(Real x) {
  char text[32];
#if defined(__cpp_lib_to_chars)
  const auto end = std::to_chars(text, text + sizeof text, x).ptr;
  return std::string(text, end);
#else
  for (int digits = 1; digits < 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(x));
    if (static_cast<Real>(std::strtod(text, nullptr)) == x) return text;
  }
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(x));
  return text;
#endif
}

}  // namespace d2o::detail
