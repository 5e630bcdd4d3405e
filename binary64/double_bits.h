// The bits of a double and back, for the functions of this folder, which must see the same
// arithmetic on every platform: a platform that evaluates double expressions in a wider format
// fails to build here instead of printing other bits.
#pragma once

#include <cfloat>
#include <cstdint>

#include "extended/bit_cast.h"

static_assert(FLT_EVAL_METHOD == 0, "double expressions must be evaluated in double precision");

namespace binary64 {

constexpr std::uint64_t to_bits(double x) {
  return extended::bit_cast<std::uint64_t>(x);
}
constexpr double from_bits(std::uint64_t bits) {
  return extended::bit_cast<double>(bits);
}

// The sign and the exponent field: the top 12 bits.
constexpr unsigned top12(double x) {
  return static_cast<unsigned>(to_bits(x) >> 52);
}

}  // namespace binary64
