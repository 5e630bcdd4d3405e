// The bits of a double and its text for the failure messages of the tests of the steps on
// doubles: hexadecimal floating point and the bits in hex.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "extended/bit_cast.h"

namespace extended {

inline std::uint64_t bits_of(double x) {
  return bit_cast<std::uint64_t>(x);
}

inline std::string text(double x) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%a (%016llx)", x,
                static_cast<unsigned long long>(bits_of(x)));
  return buffer;
}

}  // namespace extended
