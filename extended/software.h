// The extended format in software, on 64-bit integers: for every platform whose long double is
// not the x87 80-bit format. Every operation rounds once, to nearest with ties to even, as the
// x87 does at 64-bit precision; subnormal results are rounded where they fall. A float or double
// NaN, signaling or quiet, widens to a quiet NaN without a condition. Division by zero,
// overflow and invalid operations are raised through extended/conditions.h. The value semantics
// are those of HardwareExtended, bit for bit.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

#include "extended/bits.h"

namespace extended {
namespace software {

Bits add(Bits a, Bits b);
Bits subtract(Bits a, Bits b);
Bits multiply(Bits a, Bits b);
Bits divide(Bits a, Bits b);
Bits square_root(Bits a);
Bits nearest_integer(Bits a);  // ties to even
Bits widen_float(float x);     // every float, exactly
Bits widen_double(double x);

// A float or double widened exactly: normal numbers here, the others out of line.
inline Bits from_float(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const int exponent = static_cast<int>(bits >> 23) & 0xff;
  if (exponent == 0 || exponent == 0xff) return widen_float(x);
  return {kIntegerBit | (std::uint64_t{bits & 0x7fffffu} << 40),
          static_cast<std::uint16_t>((bits >> 16 & kSignBit) | (exponent - 127 + kExponentBias))};
}

inline Bits from_double(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int exponent = static_cast<int>(bits >> 52) & 0x7ff;
  if (exponent == 0 || exponent == 0x7ff) return widen_double(x);
  return {kIntegerBit | ((bits & 0xfffffffffffffu) << 11),
          static_cast<std::uint16_t>((bits >> 48 & kSignBit) | (exponent - 1023 + kExponentBias))};
}
Bits from_integer(std::int64_t n);
Bits from_bits(Bits x);  // the canonical encoding; invalid for one that is no value
float to_float(Bits x);
double narrow_to_double(Bits x);  // every value

// x rounded to a double: a normal result here, the others out of line.
inline double to_double(Bits x) {
  const int exponent = (x.sign_exponent & kExponentMask) - kExponentBias + 1023;
  if (exponent >= 1 && exponent <= 2046) [[likely]] {
    std::uint64_t kept = x.significand >> 11;  // the integer bit is set
    const std::uint64_t rest = x.significand & 0x7ff;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0)) ++kept;
    const std::uint64_t rounded_exponent = static_cast<std::uint64_t>(exponent) + (kept >> 53);
    if (rounded_exponent <= 2046) {
      const std::uint64_t sign = static_cast<std::uint64_t>(x.sign_exponent & kSignBit) << 48;
      return std::bit_cast<double>(sign | rounded_exponent << 52 | (kept & 0xfffffffffffffu));
    }
  }
  return narrow_to_double(x);
}
std::int64_t to_int64(Bits x);    // ties to even; INT64_MIN and invalid when out of range or NaN
bool equal(Bits a, Bits b);       // invalid only for a signaling NaN
bool less(Bits a, Bits b);        // invalid for any NaN
bool less_equal(Bits a, Bits b);  // invalid for any NaN

}  // namespace software

// A number of the extended format, computed in software. Conversions are explicit, and mixed
// operations need an explicit conversion first.
class SoftwareExtended {
 public:
  SoftwareExtended() = default;  // +0
  explicit SoftwareExtended(float x) : bits_(software::from_float(x)) {}
  explicit SoftwareExtended(double x) : bits_(software::from_double(x)) {}
  template <std::signed_integral Integer>
  explicit SoftwareExtended(Integer n) : bits_(software::from_integer(n)) {}
  explicit SoftwareExtended(Bits x) : bits_(software::from_bits(x)) {}

  explicit operator float() const { return software::to_float(bits_); }
  explicit operator double() const { return software::to_double(bits_); }
  Bits bits() const { return bits_; }

  friend SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b) {
    return raw(software::add(a.bits_, b.bits_));
  }
  friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b) {
    return raw(software::subtract(a.bits_, b.bits_));
  }
  friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b) {
    return raw(software::multiply(a.bits_, b.bits_));
  }
  friend SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b) {
    return raw(software::divide(a.bits_, b.bits_));
  }
  friend SoftwareExtended operator-(SoftwareExtended a) {
    a.bits_.sign_exponent ^= kSignBit;
    return a;
  }
  friend bool operator==(SoftwareExtended a, SoftwareExtended b) {
    return software::equal(a.bits_, b.bits_);
  }
  friend bool operator<(SoftwareExtended a, SoftwareExtended b) {
    return software::less(a.bits_, b.bits_);
  }
  friend bool operator<=(SoftwareExtended a, SoftwareExtended b) {
    return software::less_equal(a.bits_, b.bits_);
  }
  friend bool operator>(SoftwareExtended a, SoftwareExtended b) { return b < a; }
  friend bool operator>=(SoftwareExtended a, SoftwareExtended b) { return b <= a; }

  friend SoftwareExtended sqrt(SoftwareExtended a) { return raw(software::square_root(a.bits_)); }
  friend SoftwareExtended abs(SoftwareExtended a) {
    a.bits_.sign_exponent &= kExponentMask;
    return a;
  }
  friend SoftwareExtended nearest_integer(SoftwareExtended a) {
    return raw(software::nearest_integer(a.bits_));
  }
  friend std::int64_t round_to_int64(SoftwareExtended a) { return software::to_int64(a.bits_); }
  friend bool is_nan(SoftwareExtended a) {
    return (a.bits_.sign_exponent & kExponentMask) == kExponentMask &&
           (a.bits_.significand & ~kIntegerBit) != 0;
  }
  friend bool is_finite(SoftwareExtended a) {
    return (a.bits_.sign_exponent & kExponentMask) != kExponentMask;
  }

 private:
  static SoftwareExtended raw(Bits x) {
    SoftwareExtended result;
    result.bits_ = x;
    return result;
  }

  Bits bits_;
};

}  // namespace extended
