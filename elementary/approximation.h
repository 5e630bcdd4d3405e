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
  const int d = top - (64 * N - 1);  // the shift right that brings it to the top of N limbs
  if (d >= 0) {
    a.error = d >= 64 ? 1 : (magnitude_error >> d) + 2;  // the error shrinks; one more for the cut
  } else {
    a.error = d < -40 ? ~Limb{0} : magnitude_error << -d;
  }
  if constexpr (N == 2 && M <= 3) {
    // The 128 bits from position d up, in registers: 0 < d <= 64 (three limbs only) takes them
    // from all three (the right shifts in two steps, so that d = 64 takes no bits from the limb
    // itself); where d <= 0, the top limb is zero.
    const Limb m0 = magnitude.limb[0], m1 = magnitude.limb[1];
    Limb m2 = 0;
    if constexpr (M == 3) m2 = magnitude.limb[2];
    if (d > 0) {
      a.significand.limb[0] = ((m0 >> 1) >> (d - 1)) | (m1 << (64 - d));
      a.significand.limb[1] = ((m1 >> 1) >> (d - 1)) | (m2 << (64 - d));
    } else {
      a.significand = shift_left(Fixed<N>{{m0, m1}}, -d);
    }
    a.exponent = top + 1 - scale;
    return a;
  }
  if constexpr (M == N) {
    a.significand = d >= 0 ? shift_right(magnitude, d) : shift_left(magnitude, -d);
  } else {
    // The magnitude with M zero limbs below and one above, so that limb i of the significand is
    // the 64 bits from position 64 i + d up without a test on the ends (the left shift in two
    // steps, so that b = 0 takes no bits from the limb above).
    Limb padded[2 * M + 1] = {};
    ELEMENTARY_UNROLL
    for (int k = 0; k < M; ++k) padded[M + k] = magnitude.limb[k];
    ELEMENTARY_UNROLL
    for (int i = 0; i < N; ++i) {
      const int p = 64 * (M + i) + d, q = p / 64, b = p % 64;
      a.significand.limb[i] = (padded[q] >> b) | ((padded[q + 1] << 1) << (63 - b));
    }
  }
  a.exponent = top + 1 - scale;
  return a;
}

// Rounds a to the nearest extended value (ties to even; below the normal range to the nearest
// subnormal or zero, above the finite range to infinity) and returns true, or returns false and
// leaves out alone when a value within the error bound might round otherwise. An error of 0 means
// a is exact.
template <int N>
bool round_to_extended_in_full(const Approximation<N>& a, extended::Bits& out);

// The same, with the common case of two limbs, a normal result, in short.
template <int N>
ELEMENTARY_ALWAYS_INLINE bool round_to_extended(const Approximation<N>& a, extended::Bits& out) {
  if constexpr (N == 2) {
    int biased = a.exponent + extended::kExponentBias - 1;
    if (a.significand.limb[1] != 0 && a.error < Limb{1} << 60 && biased >= 1 &&
        biased < extended::kExponentMask) {
      const Limb low = a.significand.limb[0], half = Limb{1} << 63;
      const Limb d = low < half ? half - low : low - half;
      if (a.error != 0 && d <= a.error) return false;  // a midpoint within the bound
      Limb r = a.significand.limb[1];
      if (low > half || (low == half && (r & 1) != 0)) {
        if (++r == 0) {  // carried into the next binade, perhaps to infinity
          r = extended::kIntegerBit;
          ++biased;
        }
      }
      out = {r, static_cast<std::uint16_t>((a.negative ? extended::kSignBit : 0) | biased)};
      return true;
    }
  }
  return round_to_extended_in_full(a, out);
}

}  // namespace elementary
