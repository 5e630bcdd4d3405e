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

#include "extended/bit_cast.h"
#include "extended/bits.h"
#include "extended/double_steps.h"
#include "extended/powers.h"
#include "extended/wide.h"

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
  const std::uint32_t bits = bit_cast<std::uint32_t>(x);
  const int exponent = static_cast<int>(bits >> 23) & 0xff;
  if (exponent == 0 || exponent == 0xff) return widen_float(x);
  return {kIntegerBit | (std::uint64_t{bits & 0x7fffffu} << 40),
          static_cast<std::uint16_t>((bits >> 16 & kSignBit) | (exponent - 127 + kExponentBias))};
}

inline Bits from_double(double x) {
  const std::uint64_t bits = bit_cast<std::uint64_t>(x);
  const int exponent = static_cast<int>(bits >> 52) & 0x7ff;
  if (exponent == 0 || exponent == 0x7ff) return widen_double(x);
  return {kIntegerBit | ((bits & 0xfffffffffffffu) << 11),
          static_cast<std::uint16_t>((bits >> 48 & kSignBit) | (exponent - 1023 + kExponentBias))};
}

// n exactly (inline, so that a constant folds).
inline Bits from_integer(std::int64_t n) {
  const bool negative = n < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  if (magnitude == 0) return {};
  const int shift = std::countl_zero(magnitude);
  return {magnitude << shift,
          static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kExponentBias + 63 - shift))};
}

Bits from_bits(Bits x);           // the canonical encoding; invalid for one that is no value
float narrow_to_float(Bits x);    // every value
double narrow_to_double(Bits x);  // every value

// x rounded to a float: a normal result here, the others out of line.
inline float to_float(Bits x) {
  const int exponent = (x.sign_exponent & kExponentMask) - kExponentBias + 127;
  if (exponent >= 1 && exponent <= 254) [[likely]] {
    std::uint64_t kept = x.significand >> 40;  // the integer bit is set
    const std::uint64_t rest = x.significand & 0xffffffffffu;
    // Up, without a branch, when the rest is above half the last place 2^39, or is half of it
    // and kept odd.
    kept += (rest + (kept & 1) + ((std::uint64_t{1} << 39) - 1)) >> 40;
    const std::uint64_t rounded_exponent = static_cast<std::uint64_t>(exponent) + (kept >> 24);
    if (rounded_exponent <= 254) {
      const std::uint32_t sign = static_cast<std::uint32_t>(x.sign_exponent & kSignBit) << 16;
      return bit_cast<float>(sign | static_cast<std::uint32_t>(rounded_exponent << 23) |
                             static_cast<std::uint32_t>(kept & 0x7fffffu));
    }
  }
  return narrow_to_float(x);
}

// x rounded to a double: a normal result here, the others out of line.
inline double to_double(Bits x) {
  const int exponent = (x.sign_exponent & kExponentMask) - kExponentBias + 1023;
  if (exponent >= 1 && exponent <= 2046) [[likely]] {
    std::uint64_t kept = x.significand >> 11;  // the integer bit is set
    const std::uint64_t rest = x.significand & 0x7ff;
    kept += (rest + (kept & 1) + 0x3ff) >> 11;  // up when above 0x400, or 0x400 and kept odd
    const std::uint64_t rounded_exponent = static_cast<std::uint64_t>(exponent) + (kept >> 53);
    if (rounded_exponent <= 2046) {
      const std::uint64_t sign = static_cast<std::uint64_t>(x.sign_exponent & kSignBit) << 48;
      return bit_cast<double>(sign | rounded_exponent << 52 | (kept & 0xfffffffffffffu));
    }
  }
  return narrow_to_double(x);
}
std::int64_t to_int64(Bits x);    // ties to even; INT64_MIN and invalid when out of range or NaN
bool equal(Bits a, Bits b);       // invalid only for a signaling NaN
bool less(Bits a, Bits b);        // invalid for any NaN
bool less_equal(Bits a, Bits b);  // invalid for any NaN

// m * 2^(exponent - kExponentBias - 127), m with bit 127 set, rounded once to the format; every
// case (subnormal results, overflow) out of line.
Bits round_and_pack(bool sign, int exponent, Wide m);

// round_and_pack with a normal result here.
inline Bits round_inline(bool sign, int exponent, Wide m) {
  if (exponent >= 1 && exponent < kExponentMask) [[likely]] {
    std::uint64_t significand = m.high;
    int rounded_exponent = exponent;
    // Up, without a branch, when the low half is above half the last place, or is half of it
    // and the significand odd.
    significand += m.low >> 63 & (static_cast<std::uint64_t>(m.low << 1 != 0) | (significand & 1));
    if (significand == 0) [[unlikely]] {
      significand = kIntegerBit;
      ++rounded_exponent;
    }
    if (rounded_exponent < kExponentMask)
      return {significand, static_cast<std::uint16_t>((sign ? kSignBit : 0) | rounded_exponent)};
  }
  return round_and_pack(sign, exponent, m);
}

// A finite non-zero number: significand * 2^(exponent - kExponentBias - 63) with bit 63 of the
// significand set; the exponent of a subnormal number is below 1.
struct Finite {
  bool sign;
  int exponent;
  std::uint64_t significand;
};

// x + y, rounded once.
inline Bits add_unpacked(Finite x, Finite y) {
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
    const Finite larger = y;
    y = x;
    x = larger;
  }
  // |x| >= |y|; the integer bit of x at bit 126 leaves room for a carry.
  const Wide mx{x.significand >> 1, x.significand << 63};
  const Wide my =
      shift_right_jam({y.significand >> 1, y.significand << 63}, x.exponent - y.exponent);
  if (x.sign == y.sign) {  // the sum's top bit is bit 127 or bit 126
    const Wide m = add(mx, my);
    if ((m.high & kIntegerBit) != 0) return round_inline(x.sign, x.exponent + 1, m);
    return round_inline(x.sign, x.exponent, {(m.high << 1) | (m.low >> 63), m.low << 1});
  }
  const Wide m = subtract(mx, my);
  if (m == Wide{}) return {0, 0};  // x - x is +0
  const int shift = leading_zeros(m);
  return round_inline(x.sign, x.exponent + 1 - shift, shift_left(m, shift));
}

constexpr bool is_normal_exponent(int exponent) {
  return exponent != 0 && exponent != kExponentMask;
}

// a + b: normal operands here, the others out of line.
inline Bits add_inline(Bits a, Bits b) {
  const int ea = a.sign_exponent & kExponentMask, eb = b.sign_exponent & kExponentMask;
  if (is_normal_exponent(ea) && is_normal_exponent(eb)) [[likely]]
    return add_unpacked({(a.sign_exponent & kSignBit) != 0, ea, a.significand},
                        {(b.sign_exponent & kSignBit) != 0, eb, b.significand});
  return add(a, b);
}

// a - b: normal operands here, the others out of line.
inline Bits subtract_inline(Bits a, Bits b) {
  const int ea = a.sign_exponent & kExponentMask, eb = b.sign_exponent & kExponentMask;
  if (is_normal_exponent(ea) && is_normal_exponent(eb)) [[likely]]
    return add_unpacked({(a.sign_exponent & kSignBit) != 0, ea, a.significand},
                        {(b.sign_exponent & kSignBit) == 0, eb, b.significand});
  return subtract(a, b);
}

// a * b: normal operands with a normal product here, the others out of line.
inline Bits multiply_inline(Bits a, Bits b) {
  const int ea = a.sign_exponent & kExponentMask, eb = b.sign_exponent & kExponentMask;
  if (is_normal_exponent(ea) && is_normal_exponent(eb)) [[likely]] {
    Wide product = multiply(a.significand, b.significand);
    int exponent = ea + eb - kExponentBias + 1;
    if ((product.high & kIntegerBit) == 0) {
      product = shift_left(product, 1);
      --exponent;
    }
    return round_inline(((a.sign_exponent ^ b.sign_exponent) & kSignBit) != 0, exponent, product);
  }
  return multiply(a, b);
}

// A normal number of the extended format, unpacked: significand * 2^(exponent - 63), bit 63 of
// the significand set, the exponent unbiased.
struct Magnitude {
  std::uint64_t significand;
  int exponent;
};

// a * b rounded once to 64 bits, to nearest with ties to even: multiply_inline's product and
// rounding, for a product known to be normal, without the packing between the factors and
// without a branch on the rounding's direction.
inline Magnitude multiply_magnitudes(Magnitude a, Magnitude b) {
  const Wide product = multiply(a.significand, b.significand);
  // A product below 2^127 is shifted up by one place.
  const std::uint64_t top = product.high >> 63, shift = 1 - top;
  std::uint64_t significand = product.high << shift | (product.low >> 63 & shift);
  const std::uint64_t rest = product.low << shift;
  int exponent = a.exponent + b.exponent + static_cast<int>(top);
  // Up when the rest is above half the last place, or is half of it and the significand odd.
  significand += rest >> 63 & (static_cast<std::uint64_t>(rest << 1 != 0) | (significand & 1));
  if (significand == 0) [[unlikely]] {
    significand = kIntegerBit;
    ++exponent;
  }
  return {significand, exponent};
}

// The signed number of magnitude m rounded to a double: a normal double that cannot round up
// to an infinity here, without a branch on the rounding's direction (the rounding's carry runs
// into the exponent field); the others through to_double.
inline double magnitude_to_double(bool negative, Magnitude m) {
  const int exponent = m.exponent + 1023;
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (static_cast<unsigned>(exponent - 1) < 2045u) [[likely]] {
    const std::uint64_t kept = m.significand >> 11;  // with the integer bit, at bit 52
    // 1 when the dropped 11 bits are above 0x400, or 0x400 and kept odd.
    const std::uint64_t up = ((m.significand & 0x7ff) + (kept & 1) + 0x3ff) >> 11;
    return bit_cast<double>(sign | ((static_cast<std::uint64_t>(exponent - 1) << 52) + kept + up));
  }
  return to_double({m.significand, static_cast<std::uint16_t>((negative ? kSignBit : 0) |
                                                              (m.exponent + kExponentBias))});
}

// powers_in<N, SoftwareExtended>: for any x.
void emulated_powers_to_double(double x, int count, Powers& power);

// powers_in<N, SoftwareExtended> (extended/powers.h), the same bits and conditions: a normal x
// here, the others emulated. The powers of a normal double, at most 2^7176 and at least 2^-7154
// in magnitude, are normal numbers of the extended format, so that every product is formed and
// rounded as multiply_inline does and never raises a condition; only the narrowing to a double
// may overflow, and it is that of the emulation.
template <int N>
inline void powers_to_double(double x, Powers& power) {
  static_assert(N >= 1 && N <= 7);
  const std::uint64_t bits = bit_cast<std::uint64_t>(x);
  const int exponent = static_cast<int>(bits >> 52) & 0x7ff;
  if (exponent == 0 || exponent == 0x7ff) [[unlikely]] {
    emulated_powers_to_double(x, N, power);
    return;
  }
  const bool negative = (bits >> 63) != 0;
  const Magnitude x1{kIntegerBit | (bits & 0xfffffffffffffu) << 11, exponent - 1023};
  power[1] = x;  // widened and narrowed, exactly
  if constexpr (N >= 2) {
    const Magnitude x2 = multiply_magnitudes(x1, x1);
    power[2] = magnitude_to_double(false, x2);
    if constexpr (N >= 3) {
      const Magnitude x3 = multiply_magnitudes(x1, x2);
      power[3] = magnitude_to_double(negative, x3);
      if constexpr (N >= 4) {
        const Magnitude x4 = multiply_magnitudes(x2, x2);
        power[4] = magnitude_to_double(false, x4);
        if constexpr (N >= 5) power[5] = magnitude_to_double(negative, multiply_magnitudes(x1, x4));
        if constexpr (N >= 6) power[6] = magnitude_to_double(false, multiply_magnitudes(x2, x4));
        if constexpr (N >= 7) power[7] = magnitude_to_double(negative, multiply_magnitudes(x3, x4));
      }
    }
  }
}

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
    return raw(software::add_inline(a.bits_, b.bits_));
  }
  friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b) {
    return raw(software::subtract_inline(a.bits_, b.bits_));
  }
  friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b) {
    return raw(software::multiply_inline(a.bits_, b.bits_));
  }
  friend SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b) {
    return raw(software::divide(a.bits_, b.bits_));
  }
  // (a * b) + c, each operation rounded (no fused multiply-add).
  friend SoftwareExtended multiply_add(SoftwareExtended a, SoftwareExtended b, SoftwareExtended c) {
    return a * b + c;
  }
  // double(X(a) * X(b) + X(c)), double(X(a) * X(b)), double(X(a) + X(b)), double(X(a) - X(b))
  // and double(multiply_add(multiply_add(X(a), X(b), X(c)), X(d), X(e))) for X this type: the same
  // bits as those operations, mostly computed in double arithmetic (extended/double_steps.h).
  static double multiply_add_to_double(double a, double b, double c) {
    return software::multiply_add_to_double(a, b, c);
  }
  static double multiply_add_to_double(double a, float b, double c) {
    return software::multiply_add_to_double(a, b, c);
  }
  static double multiply_to_double(double a, double b) {
    return software::multiply_to_double(a, b);
  }
  static double add_to_double(double a, double b) { return software::add_to_double(a, b); }
  static double subtract_to_double(double a, double b) {
    return software::subtract_to_double(a, b);
  }
  static double multiply_add_twice_to_double(double a, double b, double c, double d, double e) {
    return software::multiply_add_twice_to_double(a, b, c, d, e);
  }
  static double multiply_add_twice_to_double(double a, float b, double c, double d, double e) {
    return software::multiply_add_twice_to_double(a, b, c, d, e);
  }
  // double((X(a) * X(b)) * (X(c) * X(d) + X(e)) + X(f)), the same bits as those operations.
  static double scaled_multiply_add_to_double(float a, double b, double c, double d, double e,
                                              double f) {
    return software::scaled_multiply_add_to_double(a, b, c, d, e, f);
  }
  // double(int_pow(X(x), n)) for n = 1 to N into power[n] (extended/powers.h).
  template <int N>
  static void powers_to_double(double x, Powers& power) {
    software::powers_to_double<N>(x, power);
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
