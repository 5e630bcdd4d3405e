// An approximation of a real result with a bound on its error, and its rounding to the extended
// format: the rounding succeeds only when every value within the bound rounds alike.
#pragma once

#include "elementary/fixed.h"
#include "extended/bits.h"

namespace elementary {

// value = significand * 2^(exponent - 64N), the significand's leading bit set (the value lies in
// [2^(exponent-1), 2^exponent)); an all-zero significand is an exact zero. error bounds
// |value - exact| in units of the significand's last bit.
template <int N>
struct Approximation {
  bool negative = false;
  int exponent = 0;
  Fixed<N> significand;
  Limb error = 0;
};

// The approximation of N limbs of value = magnitude * 2^-scale (with the given sign), whose error
// is below magnitude_error units of 2^-scale. magnitude is not zero.
template <int N, int M>
Approximation<N> normalize(bool negative, const Fixed<M>& magnitude, int scale,
                           Limb magnitude_error) {
  static_assert(M >= N);
  Approximation<N> a;
  a.negative = negative;
  const int top = 64 * M - 1 - leading_zeros(magnitude);  // position of the leading bit
  const int target = 64 * N - 1;
  Fixed<M> shifted;
  if (top >= target) {
    const int d = top - target;
    shifted = shift_right(magnitude, d);
    a.error = d >= 64 ? 1 : (magnitude_error >> d) + 2;  // the error shrinks; one more for the cut
  } else {
    const int d = target - top;
    shifted = shift_left(magnitude, d);
    a.error = d > 40 ? ~Limb{0} : magnitude_error << d;
  }
  for (int i = 0; i < N; ++i) a.significand.limb[i] = shifted.limb[i];
  a.exponent = top + 1 - scale;
  return a;
}

// Rounds a to the nearest extended value (ties to even; below the normal range to the nearest
// subnormal or zero, above the finite range to infinity) and returns true, or returns false and
// leaves out alone when a value within the error bound might round otherwise. An error of 0 means
// a is exact.
template <int N>
bool round_to_extended(const Approximation<N>& a, extended::Bits& out);

}  // namespace elementary
