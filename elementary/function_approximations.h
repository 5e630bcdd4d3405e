// The approximations behind the logarithms and exponentials, of N limbs: kFastLimbs for the
// fast path, kPreciseLimbs for the arguments whose rounding the fast one cannot decide. Each
// argument is significand * 2^(exponent - 63) with the significand's leading bit set.
#pragma once

#include <cstdint>

#include "elementary/approximation.h"

namespace elementary {

constexpr int kFastLimbs = 2;
constexpr int kPreciseLimbs = 4;

// The error bounds of the precise approximations, as logarithm and exponential compute them, in
// units of the last bit of their kPreciseLimbs limbs, 2^(E-256) for a value in [2^(E-1), 2^E):
// - log: (6 + |e|) units of 2^-256 of the sum e log 2 + log(m), e the exponent the reduction
//   keeps, then normalized: below 14 units where |log x| >= 0.34 (e != 0), and at most 6 * 2^17
//   where the reduction's tables contribute (|log x| > 2^-17); 32 next to 1, where the series
//   alone gives log(1 + t) to the relative precision of the limbs;
// - log2: 12 units of 2^-256 of the sum, at most 12 * 2^16 once normalized; 32 next to 1;
// - exp: 20 units (10 of 2^f / 4 in [1/4, 1/2), doubled by normalizing); exp2: 16.
// All are at most kPreciseErrorBound = 3 * 2^18 units: a relative error below 3 * 2^-237 <
// 2^-235.4 (exp below 2^-250.6, exp2 at most 2^-251).
//
// The rounding of a precise approximation is decided unless the exact result lies within twice
// the bound of a midpoint between two extended values: within 3 * 2^-173 < 2^-171.4 units of the
// result's last place for the logarithms, 2^-186.6 for exp and 2^-187 for exp2 (less for a
// subnormal result). What is known about arguments that close:
// - None is exactly at a midpoint: e^x for rational x != 0 and log x for rational x != 1 are
//   transcendental (Hermite-Lindemann), 2^x for a non-integer rational x and log2 x for a rational
//   x not a power of two are irrational; the dyadic exact results (2^n, log2 2^n = n and
//   log 1 = 0) are extended values, half a last place from every midpoint.
// - No proof bounds how close the others come: that needs an exhaustive search of the 2^78
//   arguments of the logarithms and 2^71 of the exponentials, which has not been made. Were the
//   positions of the results within their last places independent and uniform, the chance that
//   any comes within 2^-171 of a midpoint would be about 2^-92 (2^-115 for the exponentials).
// - They are not so for e^x next to 0 and log x next to 1, whose series make the results follow
//   the arguments' bits. tools/search_hard_cases.cpp searches there (every crossing of a
//   midpoint by e^x and 2^x for |x| < 2^-41, the first 2^23 arguments on either side of 1),
//   where consecutive results lie close together (the exponentials next to 0, the logarithms
//   far from 1) and at random;
//   hard_cases.h lists the closest it found, at 2^-64.6 (log), 2^-36.8 (log2), 2^-67.0 (exp)
//   and 2^-70.8 (exp2) of a last place, and tests/elementary/hard_case_test.cpp checks that the
//   precise approximations decide each.
constexpr Limb kPreciseErrorBound = 3 << 18;

enum class Base { kE, kTwo };

// log(x) or log2(x) for x = significand * 2^(exponent - 63) > 0 (exponent from -16445 for the
// subnormals to 16383).
template <int N>
Approximation<N> logarithm(Limb significand, int exponent, Base base);

// e^x or 2^x for x = (negative ? -1 : 1) * significand * 2^(exponent - 63), exponent from -65
// to 14 (2^-65 <= |x| < 2^15).
template <int N>
Approximation<N> exponential(bool negative, Limb significand, int exponent, Base base);

// The number of calls so far, in all threads, whose precise approximation could not decide the
// rounding within its bound and which then took the extended value nearest the approximation:
// no argument is known to come that close (see kPreciseErrorBound).
std::uint64_t nearest_fallbacks();

}  // namespace elementary
