// The approximations behind the logarithms and exponentials, of N limbs: kFastLimbs for the
// fast path, kPreciseLimbs for the arguments whose rounding the fast one cannot decide. Each
// argument is significand * 2^(exponent - 63) with the significand's leading bit set.
#pragma once

#include "elementary/approximation.h"

namespace elementary {

constexpr int kFastLimbs = 2;
constexpr int kPreciseLimbs = 4;

enum class Base { kE, kTwo };

// log(x) or log2(x) for x = significand * 2^(exponent - 63) > 0 (exponent from -16445 for the
// subnormals to 16383).
template <int N>
Approximation<N> logarithm(Limb significand, int exponent, Base base);

// e^x or 2^x for x = (negative ? -1 : 1) * significand * 2^(exponent - 63), exponent from -65
// to 14 (2^-65 <= |x| < 2^15).
template <int N>
Approximation<N> exponential(bool negative, Limb significand, int exponent, Base base);

}  // namespace elementary
