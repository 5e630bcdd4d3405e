// The bits of a value of the extended format: 1 sign bit and a 15-bit biased exponent (bias
// 16383) in sign_exponent, and a 64-bit significand with an explicit integer bit (bit 63). The
// same layout as the x87 80-bit format: a normal value has bit 63 set and a biased exponent of 1
// to 32766; a subnormal or zero has exponent 0 and bit 63 clear; 32767 with bit 63 set is an
// infinity (rest 0) or a NaN (rest not 0).
#pragma once

#include <cstdint>

namespace extended {

struct Bits {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;

  friend bool operator==(const Bits&, const Bits&) = default;
};

constexpr int kExponentBias = 16383;
constexpr std::uint16_t kExponentMask = 0x7fff;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

}  // namespace extended
