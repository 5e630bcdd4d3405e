// The commonest steps of the extended arithmetic on doubles, for the software implementation:
// double(X(a) * X(b) + X(c)) and double(X(a) * X(b)), each operation rounded to the 64-bit
// format (to nearest, ties to even) and the last result rounded to a double. Most of them are
// computed with double operations and error-free transformations instead of the emulation: the
// exact product of two doubles as two doubles (Dekker), exact sums (Knuth's TwoSum), and a bound
// on how far the double rounding through 64 bits can be from the double arithmetic's nearest
// double; when the bound does not exclude another result, the step is emulated.
//
// Why the fast result is the emulated one. Let P = a b exactly, P64 its 64-bit rounding, S the
// 64-bit rounding of V = P64 + c, and R the double nearest S, the step's result. The fast path
// forms P = ph + pl exactly, (s, t) = TwoSum(ph, c), lo = t + pl rounded, and
// (r, e) = TwoSum(s, lo), so that r + e = s + lo exactly and r is a double. With u = 2^-53:
// |P64 - P| <= 2^-64 |P|, |S - V| <= 2^-64 |V|, |lo - (t + pl)| <= u |t + pl| <= 2 u^2 (|s| +
// |ph|), and P + c = s + t + pl; so |S - (r + e)| <= 2^-64 (|P| + |V|) + 2 u^2 (|s| + |ph|), which
// is below 2^-63 (|r| + |ph|) (|P| and |V| exceed |ph| and |r| by factors 1 + 2^-52 at most, |s| by
// 1.01 |r| + 1.02 u |ph|). The bound computed, (|r| + |ph|) 2^-62 rounded, is above that. Where r
// is not a power of 2, its neighbours are one unit in its last place away on both sides; when
// ulp(r)/2 - |e| (rounded, within a factor 1 + u) exceeds the bound, |S - r| < ulp(r)/2, so that
// r is the double nearest S, and no tie. A power of 2, a zero r or a bound not met take the
// emulation.
//
// The ranges that make it hold. The fast path takes a and b of magnitude in [2^-400, 2^400) and
// c below 2^400 (zero and subnormal included). Then |P| is in [2^-800, 2^800), every partial
// product of Dekker's method is a multiple of 2^-904 with at most 53 bits, so exact and normal,
// no sum can overflow, and no operation of the emulation could raise a condition: the product
// and the sum are finite and far from the extended format's limits, and S, below 2^801, narrows
// to a finite double. A NaN or an infinity is outside the ranges and is emulated.
#pragma once

#include <cfloat>
#include <cstdint>

#include "extended/bit_cast.h"

static_assert(FLT_EVAL_METHOD == 0, "double expressions must be evaluated in double precision");

namespace extended::software {

// double(X(a) * X(b) + X(c)) and double(X(a) * X(b)) by the emulation, every case.
double emulated_multiply_add_to_double(double a, double b, double c);
double emulated_multiply_to_double(double a, double b);

namespace double_steps {

// A value as the unevaluated sum high + low of two doubles.
struct Pair {
  double high;
  double low;
};

// a + b exactly: the rounded sum and its error (any finite a and b whose sum does not
// overflow).
inline Pair exact_sum(double a, double b) {
  const double sum = a + b;
  const double b_part = sum - a;
  const double a_part = sum - b_part;
  return {sum, (a - a_part) + (b - b_part)};
}

// a * b exactly: the rounded product and its error, for the ranges of the fast path. With a
// fused multiply-add in the processor, one of them; otherwise Dekker's method on halves of 26
// bits (Veltkamp's splitting).
inline Pair exact_product(double a, double b) {
  const double product = a * b;
#ifdef __FP_FAST_FMA
  return {product, __builtin_fma(a, b, -product)};
#else
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double a_scaled = kSplitter * a, b_scaled = kSplitter * b;
  const double a_high = a_scaled - (a_scaled - a), b_high = b_scaled - (b_scaled - b);
  const double a_low = a - a_high, b_low = b - b_high;
  return {product,
          (((a_high * b_high - product) + a_high * b_low) + a_low * b_high) + a_low * b_low};
#endif
}

constexpr std::uint64_t kExponentField = std::uint64_t{0x7ff} << 52;
constexpr std::uint64_t kFractionField = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kLowestExponent = 1023 - 400;  // biased, 2^-400
constexpr std::uint64_t kExponentSpan = 800;           // up to 2^400

// Whether the biased exponent field of x is that of a magnitude in [2^-400, 2^400).
inline bool in_product_range(double x) {
  return ((bit_cast<std::uint64_t>(x) >> 52 & 0x7ff) - kLowestExponent) < kExponentSpan;
}

// Whether x is below 2^400 in magnitude (zero and subnormal included).
inline bool in_sum_range(double x) {
  return (bit_cast<std::uint64_t>(x) >> 52 & 0x7ff) < kLowestExponent + kExponentSpan;
}

// Whether the step's result is known to be r: e is the distance of the double arithmetic's exact
// value from r and p the product's high part (see the top of this file).
inline bool is_result(double r, double e, double p) {
  const std::uint64_t bits = bit_cast<std::uint64_t>(r);
  // ulp(r)/2 = 2^(exponent - 53); for r = 0 the subtraction gives a negative number.
  const double half_ulp = bit_cast<double>((bits & kExponentField) - (std::uint64_t{53} << 52));
  const double bound = (__builtin_fabs(r) + __builtin_fabs(p)) * 0x1p-62;
  return (bits & kFractionField) != 0 && half_ulp - __builtin_fabs(e) > bound;
}

}  // namespace double_steps

// double(X(a) * X(b) + X(c)), each operation rounded to the 64-bit format.
inline double multiply_add_to_double(double a, double b, double c) {
  using namespace double_steps;
  if (in_product_range(a) && in_product_range(b) && in_sum_range(c)) [[likely]] {
    const Pair p = exact_product(a, b);
    const Pair s = exact_sum(p.high, c);
    const Pair r = exact_sum(s.high, s.low + p.low);
    if (is_result(r.high, r.low, p.high)) [[likely]]
      return r.high;
  }
  return emulated_multiply_add_to_double(a, b, c);
}

// double(X(a) * X(b)), the product rounded to the 64-bit format.
inline double multiply_to_double(double a, double b) {
  using namespace double_steps;
  if (in_product_range(a) && in_product_range(b)) [[likely]] {
    const Pair p = exact_product(a, b);
    if (is_result(p.high, p.low, p.high)) [[likely]]
      return p.high;
  }
  return emulated_multiply_to_double(a, b);
}

}  // namespace extended::software
