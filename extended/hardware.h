// The extended format on the x87 hardware: long double where it is exactly that format. The
// values are those of SoftwareExtended, bit for bit. The floating-point conditions do not come
// from the hardware's flags: a result that is not finite is looked at together with the
// operands, and the condition the operation met is raised through extended/conditions.h. So a
// condition is raised exactly when the program performs the operation, whatever the compiler
// moves or merges.
#pragma once

#include "extended/platform.h"

#if !D2O_X87_LONG_DOUBLE
#error "HardwareExtended needs long double in the x87 80-bit format"
#endif

#include <concepts>
#include <cstdint>
#include <cstring>

#include "extended/bits.h"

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

inline Bits to_bits(long double x) {
  Bits bits;
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8,
              sizeof bits.sign_exponent);
  return bits;
}

}  // namespace hardware

// A number of the extended format, computed by the x87. Conversions are explicit, and mixed
// operations need an explicit conversion first.
class HardwareExtended {
 public:
  HardwareExtended() = default;  // +0
  explicit HardwareExtended(float x) : value_(x) {}
  explicit HardwareExtended(double x) : value_(x) {}
  template <std::signed_integral Integer>
  explicit HardwareExtended(Integer n)
      : value_(static_cast<long double>(static_cast<std::int64_t>(n))) {}
  explicit HardwareExtended(Bits x) : value_(hardware::from_bits(x)) {}

  explicit operator float() const {
    const float result = static_cast<float>(value_);
    if (!__builtin_isfinite(result)) [[unlikely]]
      hardware::raise_for_narrowing(value_, __builtin_isnan(result));
    return result;
  }
  explicit operator double() const {
    const double result = static_cast<double>(value_);
    if (!__builtin_isfinite(result)) [[unlikely]]
      hardware::raise_for_narrowing(value_, __builtin_isnan(result));
    return result;
  }
  Bits bits() const { return hardware::to_bits(value_); }

  friend HardwareExtended operator+(HardwareExtended a, HardwareExtended b) {
    return checked(hardware::Operation::add, a.value_, b.value_, a.value_ + b.value_);
  }
  friend HardwareExtended operator-(HardwareExtended a, HardwareExtended b) {
    return checked(hardware::Operation::add, a.value_, -b.value_, a.value_ - b.value_);
  }
  friend HardwareExtended operator*(HardwareExtended a, HardwareExtended b) {
    return checked(hardware::Operation::multiply, a.value_, b.value_, a.value_ * b.value_);
  }
  friend HardwareExtended operator/(HardwareExtended a, HardwareExtended b) {
    return checked(hardware::Operation::divide, a.value_, b.value_, a.value_ / b.value_);
  }
  // (a * b) + c, each operation rounded (no fused multiply-add), with one look at the sum: a
  // product that is not finite makes the sum not finite too.
  friend HardwareExtended multiply_add(HardwareExtended a, HardwareExtended b, HardwareExtended c) {
    const long double r = a.value_ * b.value_ + c.value_;
    if (__builtin_isnan(r - r)) [[unlikely]]
      hardware::raise_for_multiply_add(a.value_, b.value_, c.value_, r);
    return raw(r);
  }
  friend HardwareExtended operator-(HardwareExtended a) { return raw(-a.value_); }
  friend bool operator==(HardwareExtended a, HardwareExtended b) {
    if (__builtin_isunordered(a.value_, b.value_)) [[unlikely]]
      hardware::raise_for_unordered(false, a.value_, b.value_);
    return a.value_ == b.value_;
  }
  friend bool operator<(HardwareExtended a, HardwareExtended b) {
    if (__builtin_isunordered(a.value_, b.value_)) [[unlikely]]
      hardware::raise_for_unordered(true, a.value_, b.value_);
    return a.value_ < b.value_;
  }
  friend bool operator<=(HardwareExtended a, HardwareExtended b) {
    if (__builtin_isunordered(a.value_, b.value_)) [[unlikely]]
      hardware::raise_for_unordered(true, a.value_, b.value_);
    return a.value_ <= b.value_;
  }
  friend bool operator>(HardwareExtended a, HardwareExtended b) { return b < a; }
  friend bool operator>=(HardwareExtended a, HardwareExtended b) { return b <= a; }

  friend HardwareExtended sqrt(HardwareExtended a) { return raw(hardware::square_root(a.value_)); }
  friend HardwareExtended abs(HardwareExtended a) { return raw(__builtin_fabsl(a.value_)); }
  friend HardwareExtended nearest_integer(HardwareExtended a) {
    return raw(hardware::nearest_integer(a.value_));
  }
  friend std::int64_t round_to_int64(HardwareExtended a) { return hardware::to_int64(a.value_); }
  friend bool is_nan(HardwareExtended a) { return __builtin_isnan(a.value_); }
  friend bool is_finite(HardwareExtended a) { return __builtin_isfinite(a.value_); }

 private:
  static HardwareExtended raw(long double x) {
    HardwareExtended result;
    result.value_ = x;
    return result;
  }
  static HardwareExtended checked(hardware::Operation operation, long double a, long double b,
                                  long double r) {
    // r - r is 0 for a finite r and a NaN for an infinity or a NaN: the cheapest test on the x87.
    if (__builtin_isnan(r - r)) [[unlikely]]
      hardware::raise_for(operation, a, b, r);
    return raw(r);
  }
  long double value_ = 0.0L;
};

}  // namespace extended
