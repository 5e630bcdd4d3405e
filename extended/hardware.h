// The extended format on the x87 hardware: long double where it is exactly that format. The
// values are those of SoftwareExtended, bit for bit. In HardwareExtended the floating-point
// conditions do not come from the hardware's flags: a result that is not finite is looked at
// together with the operands, and the condition the operation met is raised through
// extended/conditions.h. So a condition is raised exactly when the program performs the
// operation, whatever the compiler moves or merges.
//
// PlainHardwareExtended gives the same values without those looks: its arithmetic and
// narrowings leave their conditions to the x87 status word alone (read with raised_flags()), and
// only its comparisons and the out-of-line operations raise through extended/conditions.h. A
// computation in it is exact in its values; whether it met a condition is known only at its end,
// and only as "perhaps" (the compiler may have moved an operation, or merged two), so a caller
// that needs the conditions computes again in HardwareExtended when either source reports one.
#pragma once

#include "extended/platform.h"

#if !D2O_X87_LONG_DOUBLE
#error "HardwareExtended needs long double in the x87 80-bit format"
#endif

#include <concepts>
#include <cstdint>
#include <cstring>

#include "extended/bits.h"
#include "extended/powers.h"

namespace extended {
namespace hardware {

// The conditions of an operation whose result is not finite (r is a NaN or an infinity).
enum class Operation { add, multiply, divide };
void raise_for(Operation operation, long double a, long double b, long double r);
// The conditions of (a * b) + c whose result r is not finite: those of the product, then those
// of the sum.
void raise_for_multiply_add(long double a, long double b, long double c, long double r);
// The conditions of an operation on x, a NaN: invalid for a signaling NaN.
void raise_for_nan(long double x);
// The conditions of a comparison with a NaN operand: invalid when ordered, or for a signaling
// NaN.
void raise_for_unordered(bool ordered, long double a, long double b);
// The conditions of narrowing x to a NaN (nan) or an infinity: invalid for a signaling NaN,
// overflow for a finite x.
void raise_for_narrowing(long double x, bool nan);
long double square_root(long double a);
long double nearest_integer(long double a);
std::int64_t to_int64(long double a);
long double from_bits(Bits x);

// The x87 status word's flags of invalid operation, division by zero and overflow (its bits 0, 2
// and 3); 0 when none of them is set. Reads the flags of every x87 operation the processor has
// completed before it.
constexpr unsigned kStatusConditionFlags = 0x0du;
inline unsigned raised_flags() {
  unsigned short status;
  asm volatile("fnstsw %0" : "=am"(status)::"memory");
  return status & kStatusConditionFlags;
}

// Clears the x87 status word's exception flags.
inline void clear_flags() {
  asm volatile("fnclex" ::: "memory");
}

inline Bits to_bits(long double x) {
  Bits bits;
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8,
              sizeof bits.sign_exponent);
  return bits;
}

}  // namespace hardware

// A number of the extended format, computed by the x87; kChecked: whether its arithmetic and
// narrowings raise their conditions themselves (HardwareExtended) or leave them to the status
// word (PlainHardwareExtended). Conversions are explicit, and mixed operations need an explicit
// conversion first.
template <bool kChecked>
class BasicHardwareExtended {
 public:
  BasicHardwareExtended() = default;  // +0
  explicit BasicHardwareExtended(float x) : value_(x) {}
  explicit BasicHardwareExtended(double x) : value_(x) {}
  template <std::signed_integral Integer>
  explicit BasicHardwareExtended(Integer n)
      : value_(static_cast<long double>(static_cast<std::int64_t>(n))) {}
  explicit BasicHardwareExtended(Bits x) : value_(hardware::from_bits(x)) {}

  explicit operator float() const {
    const float result = static_cast<float>(value_);
    if (kChecked && !__builtin_isfinite(result)) [[unlikely]]
      hardware::raise_for_narrowing(value_, __builtin_isnan(result));
    return result;
  }
  explicit operator double() const {
    const double result = static_cast<double>(value_);
    if (kChecked && !__builtin_isfinite(result)) [[unlikely]]
      hardware::raise_for_narrowing(value_, __builtin_isnan(result));
    return result;
  }
  Bits bits() const { return hardware::to_bits(value_); }

  friend BasicHardwareExtended operator+(BasicHardwareExtended a, BasicHardwareExtended b) {
    return checked(hardware::Operation::add, a.value_, b.value_, a.value_ + b.value_);
  }
  friend BasicHardwareExtended operator-(BasicHardwareExtended a, BasicHardwareExtended b) {
    return checked(hardware::Operation::add, a.value_, -b.value_, a.value_ - b.value_);
  }
  friend BasicHardwareExtended operator*(BasicHardwareExtended a, BasicHardwareExtended b) {
    return checked(hardware::Operation::multiply, a.value_, b.value_, a.value_ * b.value_);
  }
  friend BasicHardwareExtended operator/(BasicHardwareExtended a, BasicHardwareExtended b) {
    return checked(hardware::Operation::divide, a.value_, b.value_, a.value_ / b.value_);
  }
  // (a * b) + c, each operation rounded (no fused multiply-add), with one look at the sum: a
  // product that is not finite makes the sum not finite too.
  friend BasicHardwareExtended multiply_add(BasicHardwareExtended a, BasicHardwareExtended b,
                                            BasicHardwareExtended c) {
    const long double r = a.value_ * b.value_ + c.value_;
    if (kChecked && __builtin_isnan(r - r)) [[unlikely]]
      hardware::raise_for_multiply_add(a.value_, b.value_, c.value_, r);
    return raw(r);
  }
  // double(X(a) * X(b) + X(c)), double(X(a) * X(b)), double(X(a) + X(b)), double(X(a) - X(b))
  // and double(multiply_add(multiply_add(X(a), X(b), X(c)), X(d), X(e))) for X this type.
  static double multiply_add_to_double(double a, double b, double c) {
    return static_cast<double>(
        multiply_add(BasicHardwareExtended(a), BasicHardwareExtended(b), BasicHardwareExtended(c)));
  }
  static double multiply_to_double(double a, double b) {
    return static_cast<double>(BasicHardwareExtended(a) * BasicHardwareExtended(b));
  }
  static double add_to_double(double a, double b) {
    return static_cast<double>(BasicHardwareExtended(a) + BasicHardwareExtended(b));
  }
  static double subtract_to_double(double a, double b) {
    return static_cast<double>(BasicHardwareExtended(a) - BasicHardwareExtended(b));
  }
  static double multiply_add_twice_to_double(double a, double b, double c, double d, double e) {
    using X = BasicHardwareExtended;
    return static_cast<double>(multiply_add(multiply_add(X(a), X(b), X(c)), X(d), X(e)));
  }
  // double(int_pow(X(x), n)) for n = 1 to N into power[n] (extended/powers.h).
  template <int N>
  static void powers_to_double(double x, Powers& power) {
    powers_in<N, BasicHardwareExtended>(x, power);
  }
  friend BasicHardwareExtended operator-(BasicHardwareExtended a) { return raw(-a.value_); }
  friend bool operator==(BasicHardwareExtended a, BasicHardwareExtended b) {
    if (__builtin_isunordered(a.value_, b.value_)) [[unlikely]]
      hardware::raise_for_unordered(false, a.value_, b.value_);
    return a.value_ == b.value_;
  }
  friend bool operator<(BasicHardwareExtended a, BasicHardwareExtended b) {
    if (__builtin_isunordered(a.value_, b.value_)) [[unlikely]]
      hardware::raise_for_unordered(true, a.value_, b.value_);
    return a.value_ < b.value_;
  }
  friend bool operator<=(BasicHardwareExtended a, BasicHardwareExtended b) {
    if (__builtin_isunordered(a.value_, b.value_)) [[unlikely]]
      hardware::raise_for_unordered(true, a.value_, b.value_);
    return a.value_ <= b.value_;
  }
  friend bool operator>(BasicHardwareExtended a, BasicHardwareExtended b) { return b < a; }
  friend bool operator>=(BasicHardwareExtended a, BasicHardwareExtended b) { return b <= a; }

  friend BasicHardwareExtended sqrt(BasicHardwareExtended a) {
    return raw(hardware::square_root(a.value_));
  }
  friend BasicHardwareExtended abs(BasicHardwareExtended a) {
    return raw(__builtin_fabsl(a.value_));
  }
  friend BasicHardwareExtended nearest_integer(BasicHardwareExtended a) {
    return raw(hardware::nearest_integer(a.value_));
  }
  friend std::int64_t round_to_int64(BasicHardwareExtended a) {
    return hardware::to_int64(a.value_);
  }
  friend bool is_nan(BasicHardwareExtended a) { return __builtin_isnan(a.value_); }
  friend bool is_finite(BasicHardwareExtended a) { return __builtin_isfinite(a.value_); }

 private:
  static BasicHardwareExtended raw(long double x) {
    BasicHardwareExtended result;
    result.value_ = x;
    return result;
  }
  static BasicHardwareExtended checked(hardware::Operation operation, long double a, long double b,
                                       long double r) {
    // r - r is 0 for a finite r and a NaN for an infinity or a NaN: the cheapest test on the x87.
    if (kChecked && __builtin_isnan(r - r)) [[unlikely]]
      hardware::raise_for(operation, a, b, r);
    return raw(r);
  }
  long double value_ = 0.0L;
};

using HardwareExtended = BasicHardwareExtended<true>;
using PlainHardwareExtended = BasicHardwareExtended<false>;

}  // namespace extended
