// Numbers for the words of an error: the shortest text that reads back as the same value.
#pragma once

#include <charconv>
#include <string>

namespace d2o::detail {

// 200 gives "200", 276.949f "276.949", a NaN "nan", an infinity "inf" or "-inf".
template <class Real>
std::string number_text(Real x) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, x).ptr;
  return std::string(text, end);
}

}  // namespace d2o::detail
