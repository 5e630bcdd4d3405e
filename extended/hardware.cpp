#include "extended/hardware.h"

#include "extended/conditions.h"
#include "extended/encoding.h"

namespace extended {
namespace hardware {
namespace {

long double from_canonical(Bits x) {
  long double value = 0.0L;
  std::memcpy(&value, &x.significand, sizeof x.significand);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &x.sign_exponent, sizeof x.sign_exponent);
  return value;
}

}  // namespace

void raise_for(Operation operation, long double a, long double b, long double r) {
  const Bits x = to_bits(a), y = to_bits(b);
  if (encoding::is_nan(x) || encoding::is_nan(y)) {
    if (encoding::is_signaling(x) || encoding::is_signaling(y)) raise(kInvalid);
    return;
  }
  if (__builtin_isnan(r)) {  // a NaN from numbers: infinity - infinity, 0 * infinity, 0/0, ...
    raise(kInvalid);
    return;
  }
  if (__builtin_isinf(a) || __builtin_isinf(b)) return;  // an exact infinity
  raise(operation == Operation::divide && b == 0.0L ? kDivideByZero : kOverflow);
}

void raise_for_multiply_add(long double a, long double b, long double c, long double r) {
  const long double product = a * b;  // the same product again
  if (!__builtin_isfinite(product)) raise_for(Operation::multiply, a, b, product);
  raise_for(Operation::add, product, c, r);
}

void raise_for_nan(long double x) {
  if (encoding::is_signaling(to_bits(x))) raise(kInvalid);
}

void raise_for_unordered(bool ordered, long double a, long double b) {
  if (ordered || encoding::is_signaling(to_bits(a)) || encoding::is_signaling(to_bits(b)))
    raise(kInvalid);
}

long double square_root(long double a) {
  if (__builtin_isnan(a)) {
    raise_for_nan(a);
    return from_canonical(encoding::quieted(to_bits(a)));
  }
  if (a < 0.0L) {
    raise(kInvalid);
    return from_canonical(encoding::kDefaultNaN);
  }
  asm("fsqrt" : "+t"(a));
  return a;
}

long double nearest_integer(long double a) {
  if (__builtin_isnan(a)) raise_for_nan(a);
  asm("frndint" : "+t"(a));  // the x87 rounds to nearest, ties to even
  return a;
}

std::int64_t to_int64(long double a) {
  const long double r = nearest_integer(a);
  if (__builtin_isnan(r) || !(r >= -0x1p63L && r < 0x1p63L)) {
    raise(kInvalid);
    return INT64_MIN;
  }
  return static_cast<std::int64_t>(r);
}

long double from_bits(Bits x) {
  if (!encoding::is_supported(x)) {
    raise(kInvalid);
    return from_canonical(encoding::kDefaultNaN);
  }
  return from_canonical(encoding::canonical(x));
}

void raise_for_narrowing(long double x, bool nan) {
  if (nan) {
    raise_for_nan(x);
  } else if (__builtin_isfinite(x)) {
    raise(kOverflow);
  }
}

}  // namespace hardware

}  // namespace extended
