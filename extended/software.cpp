#include "extended/software.h"

#include <utility>

#include "extended/bit_cast.h"
#include "extended/conditions.h"
#include "extended/encoding.h"
#include "extended/wide.h"

namespace extended::software {
namespace {

using namespace encoding;

constexpr int kBias = kExponentBias;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

Finite unpack(Bits x) {  // x finite, non-zero and canonical
  int exponent = exponent_of(x);
  std::uint64_t significand = x.significand;
  if (exponent == 0) {
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent = 1 - shift;
  }
  return {sign_of(x), exponent, significand};
}

constexpr std::uint16_t sign_exponent(bool sign, int exponent) {
  return static_cast<std::uint16_t>((sign ? kSignBit : 0) | exponent);
}

constexpr Bits infinity(bool sign) {
  return {kIntegerBit, sign_exponent(sign, kMaxExponent)};
}

constexpr Bits zero(bool sign) {
  return {0, sign_exponent(sign, 0)};
}

Bits invalid_operation() {
  raise(kInvalid);
  return kDefaultNaN;
}

// The result of an operation with a NaN operand; a signaling NaN is an invalid operation.
Bits nan_result(Bits a, Bits b) {
  if (is_signaling(a) || is_signaling(b)) raise(kInvalid);
  return propagated_nan(a, b);
}

// The exact value (-1)^sign * magnitude.
Bits from_magnitude(bool sign, std::uint64_t magnitude) {
  if (magnitude == 0) return zero(sign);
  const int shift = std::countl_zero(magnitude);
  return {magnitude << shift, sign_exponent(sign, kBias + 63 - shift)};
}

// Whether x is a normal number (neither zero, subnormal, infinite nor NaN).
constexpr bool is_normal(Bits x) {
  return static_cast<unsigned>(exponent_of(x) - 1) < kMaxExponent - 1;
}

// The sum of two finite numbers.
Bits add_finite(Bits a, Bits b) {
  if (is_zero(a) && is_zero(b)) return zero(sign_of(a) && sign_of(b));
  if (is_zero(a)) return b;
  if (is_zero(b)) return a;
  return add_unpacked(unpack(a), unpack(b));
}

// floor(sqrt(n)) and n - floor(sqrt(n))^2, two bits of n at a time.
struct Root {
  std::uint64_t root;
  Wide remainder;
};

Root integer_square_root(Wide n) {
  std::uint64_t root = 0;
  Wide remainder;
  for (int i = 63; i >= 0; --i) {
    const int bit = 2 * i;
    const std::uint64_t pair = bit >= 64 ? (n.high >> (bit - 64)) & 3 : (n.low >> bit) & 3;
    remainder = shift_left(remainder, 2);
    remainder.low |= pair;
    const Wide trial{root >> 62, (root << 2) | 1};  // 4 root + 1
    root <<= 1;
    if (!less(remainder, trial)) {
      remainder = subtract(remainder, trial);
      root |= 1;
    }
  }
  return {root, remainder};
}

// A binary interchange format of kMantissaBits stored fraction bits and kExponentBits exponent
// bits: x rounded once to it, as an unsigned integer of its bits.
template <int kMantissaBits, int kExponentBits>
std::uint64_t narrow(Bits x) {
  constexpr int kPrecision = kMantissaBits + 1;
  constexpr int kFormatBias = (1 << (kExponentBits - 1)) - 1;
  constexpr int kFormatMaxExponent = (1 << kExponentBits) - 1;
  constexpr int kDropped = 64 - kPrecision;
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << kMantissaBits) - 1;
  constexpr std::uint64_t kInfinity = std::uint64_t{kFormatMaxExponent} << kMantissaBits;
  const std::uint64_t sign = sign_of(x) ? std::uint64_t{1} << (kMantissaBits + kExponentBits) : 0;
  if (exponent_of(x) == kMaxExponent) {
    if (is_infinity(x)) return sign | kInfinity;
    if (is_signaling(x)) raise(kInvalid);
    const std::uint64_t quiet = std::uint64_t{1} << (kMantissaBits - 1);
    return sign | kInfinity | ((x.significand >> kDropped) & kFraction) | quiet;
  }
  const int normal_exponent = exponent_of(x) - kBias + kFormatBias;
  if (normal_exponent >= 1 && normal_exponent < kFormatMaxExponent) {
    // A normal result (x has its integer bit): round off the low kDropped bits.
    std::uint64_t kept = x.significand >> kDropped;
    const std::uint64_t rest = x.significand & ((std::uint64_t{1} << kDropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (kDropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    const int exponent = normal_exponent + static_cast<int>(kept >> kPrecision);  // a carry
    if (exponent < kFormatMaxExponent) [[likely]]
      return sign | (static_cast<std::uint64_t>(exponent) << kMantissaBits) | (kept & kFraction);
  }
  if (is_zero(x)) return sign;
  const Finite f = unpack(x);
  int exponent = f.exponent - kBias + kFormatBias;
  Wide m{f.significand, 0};
  if (exponent <= 0) {
    m = shift_right_jam(m, 1 - exponent);
    exponent = 0;
  }
  std::uint64_t kept = m.high >> kDropped;
  const std::uint64_t rest = m.high & ((std::uint64_t{1} << kDropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDropped - 1);
  if (rest > half || (rest == half && (m.low != 0 || (kept & 1) != 0))) ++kept;
  if ((kept >> kPrecision) != 0) {
    kept >>= 1;
    ++exponent;
  }
  if (exponent == 0 && (kept >> kMantissaBits) != 0) exponent = 1;  // rounded up to normal
  if (exponent >= kFormatMaxExponent) {
    raise(kOverflow);
    return sign | kInfinity;
  }
  return sign | (static_cast<std::uint64_t>(exponent) << kMantissaBits) | (kept & kFraction);
}

// The number of the binary interchange format with the given bits, exactly.
template <int kMantissaBits, int kExponentBits>
Bits widen(std::uint64_t bits) {
  constexpr int kFormatBias = (1 << (kExponentBits - 1)) - 1;
  constexpr int kFormatMaxExponent = (1 << kExponentBits) - 1;
  constexpr int kShift = 63 - kMantissaBits;
  const bool sign = (bits >> (kMantissaBits + kExponentBits)) != 0;
  const int exponent = static_cast<int>(bits >> kMantissaBits) & kFormatMaxExponent;
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
  if (exponent == kFormatMaxExponent) {
    if (fraction == 0) return infinity(sign);
    // Quieted like any NaN, a signaling one without a condition, as HardwareExtended does.
    return quieted({kIntegerBit | (fraction << kShift), sign_exponent(sign, kMaxExponent)});
  }
  if (exponent == 0) {
    if (fraction == 0) return zero(sign);
    // fraction * 2^(1 - kFormatBias - kMantissaBits)
    const int shift = std::countl_zero(fraction);
    return {fraction << shift,
            sign_exponent(sign, kBias + 63 - shift + 1 - kFormatBias - kMantissaBits)};
  }
  return {kIntegerBit | (fraction << kShift), sign_exponent(sign, exponent - kFormatBias + kBias)};
}

}  // namespace

// m * 2^(exponent - kBias - 127), m with bit 127 set, rounded once to the format: a result below
// the normal range is shifted into the subnormal position first and rounded there; one beyond
// the largest finite value is an infinity and an overflow.
Bits round_and_pack(bool sign, int exponent, Wide m) {
  if (exponent <= 0) {
    m = shift_right_jam(m, 1 - exponent);
    exponent = 0;
  }
  std::uint64_t significand = m.high;
  if (m.low > kHalf || (m.low == kHalf && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = kIntegerBit;
      ++exponent;
    }
  }
  if (exponent == 0 && (significand & kIntegerBit) != 0) exponent = 1;  // rounded up to normal
  if (exponent >= kMaxExponent) {
    raise(kOverflow);
    return infinity(sign);
  }
  return {significand, sign_exponent(sign, exponent)};
}

Bits add(Bits a, Bits b) {
  if (is_normal(a) && is_normal(b)) [[likely]]
    return add_unpacked({sign_of(a), exponent_of(a), a.significand},
                        {sign_of(b), exponent_of(b), b.significand});
  if (exponent_of(a) == kMaxExponent || exponent_of(b) == kMaxExponent) {
    if (is_nan(a) || is_nan(b)) return nan_result(a, b);
    if (is_infinity(a) && is_infinity(b) && sign_of(a) != sign_of(b)) return invalid_operation();
    return is_infinity(a) ? a : b;
  }
  return add_finite(a, b);
}

Bits subtract(Bits a, Bits b) {
  if (!is_nan(b)) b.sign_exponent ^= kSignBit;  // a NaN keeps its sign
  return add(a, b);
}

Bits multiply(Bits a, Bits b) {
  const bool sign = sign_of(a) != sign_of(b);
  if (is_normal(a) && is_normal(b)) [[likely]] {
    Wide product = extended::software::multiply(a.significand, b.significand);
    int exponent = exponent_of(a) + exponent_of(b) - kBias + 1;
    if ((product.high & kIntegerBit) == 0) {
      product = shift_left(product, 1);
      --exponent;
    }
    return round_and_pack(sign, exponent, product);
  }
  if (exponent_of(a) == kMaxExponent || exponent_of(b) == kMaxExponent) {
    if (is_nan(a) || is_nan(b)) return nan_result(a, b);
    if (is_zero(a) || is_zero(b)) return invalid_operation();  // infinity times 0
    return infinity(sign);
  }
  if (is_zero(a) || is_zero(b)) return zero(sign);
  const Finite x = unpack(a), y = unpack(b);
  Wide product = extended::software::multiply(x.significand, y.significand);
  int exponent = x.exponent + y.exponent - kBias + 1;
  if ((product.high & kIntegerBit) == 0) {
    product = shift_left(product, 1);
    --exponent;
  }
  return round_and_pack(sign, exponent, product);
}

Bits divide(Bits a, Bits b) {
  const bool sign = sign_of(a) != sign_of(b);
  if (exponent_of(a) == kMaxExponent || exponent_of(b) == kMaxExponent) {
    if (is_nan(a) || is_nan(b)) return nan_result(a, b);
    if (is_infinity(a) && is_infinity(b)) return invalid_operation();
    return is_infinity(a) ? infinity(sign) : zero(sign);
  }
  if (is_zero(b)) {
    if (is_zero(a)) return invalid_operation();
    raise(kDivideByZero);
    return infinity(sign);
  }
  if (is_zero(a)) return zero(sign);
  const Finite x = unpack(a), y = unpack(b);
  // The quotient of the significands scaled into [2^63, 2^64); below it, the remainder tells
  // whether the exact quotient lies below, at or above the half.
  int exponent = x.exponent - y.exponent + kBias;
  Wide numerator{x.significand >> 1, x.significand << 63};
  if (x.significand < y.significand) {
    numerator = {x.significand, 0};
    --exponent;
  }
  const Quotient q = extended::software::divide(numerator, y.significand);
  std::uint64_t below = 0;
  if (q.remainder != 0) {
    const std::uint64_t to_divisor = y.significand - q.remainder;
    below = q.remainder > to_divisor ? kHalf | 1 : q.remainder == to_divisor ? kHalf : 1;
  }
  return round_and_pack(sign, exponent, {q.quotient, below});
}

Bits square_root(Bits a) {
  if (is_nan(a)) return nan_result(a, a);
  if (is_zero(a)) return a;  // sqrt(-0) is -0
  if (sign_of(a)) return invalid_operation();
  if (is_infinity(a)) return a;
  const Finite x = unpack(a);
  // sqrt(significand * 2^(u - 63)) with u = exponent - kBias: the radicand is the significand
  // shifted to [2^126, 2^128) so that the remaining power of 2 has an even exponent.
  const int u = x.exponent - kBias;
  const bool even = (u & 1) == 0;
  const Wide radicand =
      even ? Wide{x.significand >> 1, x.significand << 63} : Wide{x.significand, 0};
  const Root r = integer_square_root(radicand);
  // The root is never a tie: round up when the radicand exceeds root^2 + root.
  const std::uint64_t root = r.root + (less(Wide{0, r.root}, r.remainder) ? 1 : 0);
  return {root, sign_exponent(false, kBias + 63 + (u - 127 + (even ? 1 : 0)) / 2)};
}

Bits nearest_integer(Bits a) {
  if (is_nan(a)) return nan_result(a, a);
  const int u = exponent_of(a) - kBias;
  if (u >= 63 || is_zero(a)) return a;  // infinities too
  if (u < -1) return zero(sign_of(a));  // below 1/2
  const int fraction_bits = 63 - u;     // 1 to 64
  std::uint64_t integer, rest, half;
  if (fraction_bits == 64) {
    integer = 0;
    rest = a.significand;
    half = kHalf;
  } else {
    integer = a.significand >> fraction_bits;
    rest = a.significand & ((std::uint64_t{1} << fraction_bits) - 1);
    half = std::uint64_t{1} << (fraction_bits - 1);
  }
  if (rest > half || (rest == half && (integer & 1) != 0)) ++integer;
  return from_magnitude(sign_of(a), integer);
}

Bits widen_float(float x) {
  return widen<23, 8>(bit_cast<std::uint32_t>(x));
}

Bits widen_double(double x) {
  return widen<52, 11>(bit_cast<std::uint64_t>(x));
}

Bits from_bits(Bits x) {
  if (!is_supported(x)) return invalid_operation();
  return canonical(x);
}

float narrow_to_float(Bits x) {
  return bit_cast<float>(static_cast<std::uint32_t>(narrow<23, 8>(x)));
}

double narrow_to_double(Bits x) {
  return bit_cast<double>(narrow<52, 11>(x));
}

std::int64_t to_int64(Bits x) {
  constexpr std::int64_t kIndefinite = INT64_MIN;
  if (is_nan(x)) {
    raise(kInvalid);
    return kIndefinite;
  }
  const Bits r = nearest_integer(x);
  if (is_zero(r)) return 0;
  const int u = exponent_of(r) - kBias;
  if (u >= 63) {
    if (u == 63 && sign_of(r) && r.significand == kIntegerBit) return kIndefinite;  // -2^63
    raise(kInvalid);
    return kIndefinite;
  }
  const std::uint64_t magnitude = r.significand >> (63 - u);
  return sign_of(r) ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

bool equal(Bits a, Bits b) {
  if (is_nan(a) || is_nan(b)) {
    if (is_signaling(a) || is_signaling(b)) raise(kInvalid);
    return false;
  }
  return a == b || (is_zero(a) && is_zero(b));
}

bool less(Bits a, Bits b) {
  if (is_nan(a) || is_nan(b)) {
    raise(kInvalid);
    return false;
  }
  if (is_zero(a) && is_zero(b)) return false;
  const bool sign_a = sign_of(a), sign_b = sign_of(b);
  if (sign_a != sign_b) return sign_a;
  const Wide magnitude_a{static_cast<std::uint64_t>(exponent_of(a)), a.significand};
  const Wide magnitude_b{static_cast<std::uint64_t>(exponent_of(b)), b.significand};
  return sign_a ? extended::software::less(magnitude_b, magnitude_a)
                : extended::software::less(magnitude_a, magnitude_b);
}

bool less_equal(Bits a, Bits b) {
  if (is_nan(a) || is_nan(b)) {
    raise(kInvalid);
    return false;
  }
  return a == b || (is_zero(a) && is_zero(b)) || less(a, b);
}

double emulated_multiply_add_to_double(double a, double b, double c) {
  return to_double(add_inline(multiply_inline(from_double(a), from_double(b)), from_double(c)));
}

double emulated_multiply_add_twice_to_double(double a, double b, double c, double d, double e) {
  const Bits inner = add_inline(multiply_inline(from_double(a), from_double(b)), from_double(c));
  return to_double(add_inline(multiply_inline(inner, from_double(d)), from_double(e)));
}

double emulated_scaled_multiply_add_to_double(float a, double b, double c, double d, double e,
                                              double f) {
  const Bits scale = multiply_inline(from_float(a), from_double(b));
  const Bits sum = add_inline(multiply_inline(from_double(c), from_double(d)), from_double(e));
  return to_double(add_inline(multiply_inline(scale, sum), from_double(f)));
}

double emulated_add_to_double(double a, double b) {
  return to_double(add_inline(from_double(a), from_double(b)));
}

double emulated_subtract_to_double(double a, double b) {
  return to_double(subtract_inline(from_double(a), from_double(b)));
}

double emulated_multiply_to_double(double a, double b) {
  return to_double(multiply_inline(from_double(a), from_double(b)));
}

void emulated_powers_to_double(double x, int count, Powers& power) {
  switch (count) {
    case 1:
      return powers_in<1, SoftwareExtended>(x, power);
    case 2:
      return powers_in<2, SoftwareExtended>(x, power);
    case 3:
      return powers_in<3, SoftwareExtended>(x, power);
    case 4:
      return powers_in<4, SoftwareExtended>(x, power);
    case 5:
      return powers_in<5, SoftwareExtended>(x, power);
    case 6:
      return powers_in<6, SoftwareExtended>(x, power);
    default:
      return powers_in<7, SoftwareExtended>(x, power);
  }
}

}  // namespace extended::software
