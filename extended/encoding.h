// The classes of the extended format's encodings and the rules both implementations of
// extended::Extended share for them: which encodings are values, how a NaN is chosen and quieted
// when operands are NaNs (the x87 rules), and the default NaN of an invalid operation.
#pragma once

#include "extended/bits.h"

namespace extended::encoding {

constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kMaxExponent = 0x7fff;

constexpr int exponent_of(Bits x) {
  return x.sign_exponent & kExponentMask;
}
constexpr bool sign_of(Bits x) {
  return (x.sign_exponent & kSignBit) != 0;
}
constexpr bool is_nan(Bits x) {
  return exponent_of(x) == kMaxExponent && (x.significand & ~kIntegerBit) != 0;
}
constexpr bool is_signaling(Bits x) {
  return is_nan(x) && (x.significand & kQuietBit) == 0;
}
constexpr bool is_infinity(Bits x) {
  return exponent_of(x) == kMaxExponent && x.significand == kIntegerBit;
}
constexpr bool is_zero(Bits x) {
  return exponent_of(x) == 0 && x.significand == 0;
}

// The NaN an invalid operation gives: negative, quiet, no payload (the x87 "real indefinite").
constexpr Bits kDefaultNaN{kIntegerBit | kQuietBit, kSignBit | kMaxExponent};

constexpr Bits quieted(Bits x) {
  return {x.significand | kQuietBit, x.sign_exponent};
}

// The NaN result of an operation with NaN operands: the NaN with the larger significand (compared
// as stored, quiet bit included), positive when both significands are equal and the signs
// differ, quieted. a or b (or both) is a NaN.
constexpr Bits propagated_nan(Bits a, Bits b) {
  if (!is_nan(b)) return quieted(a);
  if (!is_nan(a)) return quieted(b);
  if (a.significand > b.significand) return quieted(a);
  if (b.significand > a.significand) return quieted(b);
  return quieted({a.significand, static_cast<std::uint16_t>(a.sign_exponent & b.sign_exponent)});
}

// Whether x encodes a value: false for an unnormal (exponent 1 to 32766 without the integer
// bit), a pseudo-infinity or a pseudo-NaN (exponent 32767 without it), which the x87 refuses as
// invalid operands. A pseudo-denormal (exponent 0 with the integer bit) is a value.
constexpr bool is_supported(Bits x) {
  return exponent_of(x) == 0 || (x.significand & kIntegerBit) != 0;
}

// x in its one canonical encoding: a pseudo-denormal becomes the equal normal number with
// exponent 1. x is supported.
constexpr Bits canonical(Bits x) {
  if (exponent_of(x) == 0 && (x.significand & kIntegerBit) != 0)
    return {x.significand, static_cast<std::uint16_t>(x.sign_exponent | 1)};
  return x;
}

}  // namespace extended::encoding
