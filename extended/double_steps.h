// The commonest steps of the extended arithmetic on doubles, for the software implementation:
// double(X(a) * X(b) + X(c)), double(X(a) * X(b)), double(X(a) + X(b)), double(X(a) - X(b)) and
// the nested double((X(a) * X(b) + X(c)) * X(d) + X(e)), each operation rounded to the 64-bit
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
// is below 2^-64 (1 + 2^-50) (|r| + |ph|) (|P| and |V| exceed |ph| and |r| by factors 1 + 2^-51
// at most, |s| by 1.01 |r| + 1.02 u |ph|), and so below a third of the bound computed,
// (|r| + |ph|) 2^-62 rounded. When r + (e + the bound with the sign of e), rounded, rounds to r,
// S is nearer r than either neighbour, and no tie, so that R = r (is_result below); a bound not
// met takes the emulation.
// A sum is the case P = a, exact: r + e = a + b, and the bound |r| 2^-62.
// The nested step double((X(a) X(b) + X(c)) X(d) + X(e)) carries its first three 64-bit
// roundings out exactly: see multiply_add_twice_to_double.
//
// The ranges that make it hold. The fast path takes the factors of its products (a, b, and in the
// nested step d and the inner sum's high part) of magnitude in [2^-256, 2^256) and the addends (c,
// e) below 2^512, zero and subnormal included. Then every product is in [2^-512, 2^512), every
// partial product of Dekker's method is a multiple of 2^-700 or more with at most 53 bits, so
// exact and normal (the nested step's low part of M, at least 2^-63 of M, times d too); the exact
// values are multiples of 2^-700 or more, so that a non-zero r is normal; no sum can overflow; and
// no operation of the emulation could raise a condition: the products and sums are finite and far
// from the extended format's limits, and S, below 2^800, narrows to a finite double. A NaN or an
// infinity is outside the ranges and is emulated.
#pragma once

#include <cfloat>
#include <cstdint>

#include "extended/bit_cast.h"

static_assert(FLT_EVAL_METHOD == 0, "double expressions must be evaluated in double precision");

namespace extended::software {

// Each step by the emulation, every case.
double emulated_multiply_add_to_double(double a, double b, double c);
double emulated_multiply_to_double(double a, double b);
double emulated_multiply_add_twice_to_double(double a, double b, double c, double d, double e);
double emulated_add_to_double(double a, double b);
double emulated_subtract_to_double(double a, double b);
double emulated_scaled_multiply_add_to_double(float a, double b, double c, double d, double e,
                                              double f);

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

// Veltkamp's splitting of x into a high and a low half of 26 bits each, for |x| < 2^995.
inline Pair halves(double x) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double scaled = kSplitter * x;
  const double high = scaled - (scaled - x);
  return {high, x - high};
}

// a * b exactly: the rounded product and its error, for the ranges of the fast path. With a
// fused multiply-add in the processor, one of them; otherwise Dekker's method on the halves.
inline Pair exact_product(double a, double b) {
  const double product = a * b;
#ifdef __FP_FAST_FMA
  return {product, __builtin_fma(a, b, -product)};
#else
  const Pair x = halves(a), y = halves(b);
  return {product,
          (((x.high * y.high - product) + x.high * y.low) + x.low * y.high) + x.low * y.low};
#endif
}

// a * b exactly for an a of at most 26 significant bits (Dekker's method with a as its own high
// half).
inline Pair short_product(double a, double b) {
  const double product = a * b;
#ifdef __FP_FAST_FMA
  return {product, __builtin_fma(a, b, -product)};
#else
  const Pair y = halves(b);
  return {product, (a * y.high - product) + a * y.low};
#endif
}

constexpr std::uint64_t kExponentField = std::uint64_t{0x7ff} << 52;
constexpr std::uint64_t kFractionField = (std::uint64_t{1} << 52) - 1;

constexpr std::uint64_t exponent_field(double x) {
  return bit_cast<std::uint64_t>(x) >> 52 & 0x7ff;
}

// Not 0 unless the magnitude of x is in [2^-256, 2^256) (biased exponents 767 to 1278); ORed
// over several operands, 0 when all are.
constexpr std::uint64_t outside_factor_range(double x) {
  return (exponent_field(x) - (1023 - 256)) & ~std::uint64_t{511};
}

// Not 0 unless x is below 2^512 in magnitude (biased exponents up to 1534, zero and subnormal
// included); ORed over several operands, 0 when all are.
constexpr std::uint64_t outside_addend_range(double x) {
  return (exponent_field(x) + (2048 - (1023 + 512))) & 2048;
}

constexpr bool is_power_of_2(double x) {  // or 0
  return (bit_cast<std::uint64_t>(x) & kFractionField) == 0;
}

// l rounded to the 64-bit format's last place in the binade of h, 2^(exponent of h - 63), ties
// to even, for an h that is not a power of 2 and |l| <= ulp(h)/2 (as TwoSum and the exact
// product leave it): h plus the result is then h + l rounded to the 64-bit format. Adding
// 1.5 2^52 times that place rounds l to it, and subtracting it again is exact.
inline double low_part_in_64_bits(double h, double l) {
  const double shifter =
      bit_cast<double>(((bit_cast<std::uint64_t>(h) & kExponentField) - (std::uint64_t{11} << 52)) |
                       (std::uint64_t{1} << 51));
  return (l + shifter) - shifter;
}

// Half the 64-bit format's last place in the binade of h, 2^(exponent of h - 64).
inline double half_64_bit_place(double h) {
  return bit_cast<double>((bit_cast<std::uint64_t>(h) & kExponentField) -
                          (std::uint64_t{64} << 52));
}

// Whether the step's result is known to be r: e is the distance of the double arithmetic's exact
// value from r, and bound exceeds three times the distance of the 64-bit result S from that
// exact value (see the top of this file and each step). With y = e + bound carrying the sign of
// e, rounded, the test is that r + y rounds to r. Then |y| is at most the half-gap g from r to
// its neighbour on the side of e (r + y rounds to r also when |y| = g and r is even),
// |e| + bound <= |y| (1 + u) with u = 2^-53, and u g < 2^-105 |r| is far below bound / 3; so
// |S - r| < |e| + bound / 3 < g: S lies nearer r than that neighbour. On the other side the
// half-gap is at least g / 2 (r a power of 2), and S is less than bound / 3 from r, below g / 2
// since bound <= g (1 + u). So the double nearest S is r, and no tie. The neighbours' side comes
// from the arithmetic: no test of a power of 2. An r of 0 passes only with e and bound 0, an
// exact sum of 0, whose 64-bit sum is that zero with its sign.
inline bool is_result(double r, double e, double bound) {
  const double y = e + __builtin_copysign(bound, e);
  return r + y == r;
}

// The exact product of a double a and a float b: short_product, b with its 24 bits being its
// own high half in Dekker's method, so that the partial products are those of exact_product
// and the ranges of the top of this file hold for them too.
inline Pair product_with_float(double a, double b) {
  return short_product(b, a);
}

// double(X(a) * X(b) + X(c)), a b formed exactly by product.
template <Pair (*product)(double, double)>
inline double multiply_add(double a, double b, double c) {
  if ((outside_factor_range(a) | outside_factor_range(b) | outside_addend_range(c)) == 0)
      [[likely]] {
    const Pair p = product(a, b);
    const Pair s = exact_sum(p.high, c);
    const Pair r = exact_sum(s.high, s.low + p.low);
    const double bound = (__builtin_fabs(r.high) + __builtin_fabs(p.high)) * 0x1p-62;
    if (is_result(r.high, r.low, bound)) [[likely]]
      return r.high;
  }
  return emulated_multiply_add_to_double(a, b, c);
}

}  // namespace double_steps

// double(X(a) * X(b) + X(c)), each operation rounded to the 64-bit format.
inline double multiply_add_to_double(double a, double b, double c) {
  return double_steps::multiply_add<double_steps::exact_product>(a, b, c);
}
// The same for a float b, whose product is formed with fewer operations.
inline double multiply_add_to_double(double a, float b, double c) {
  return double_steps::multiply_add<double_steps::product_with_float>(a, b, c);
}

// double(X(a) * X(b)), the product rounded to the 64-bit format.
inline double multiply_to_double(double a, double b) {
  using namespace double_steps;
  if ((outside_factor_range(a) | outside_factor_range(b)) == 0) [[likely]] {
    const Pair p = exact_product(a, b);
    if (is_result(p.high, p.low, __builtin_fabs(p.high) * 0x1p-62)) [[likely]]
      return p.high;
  }
  return emulated_multiply_to_double(a, b);
}

namespace double_steps {

// Whether the double a + b (s, TwoSum's) is known to be the 64-bit sum's nearest double.
inline bool is_sum_result(double a, double b, const Pair& s) {
  return (outside_addend_range(a) | outside_addend_range(b)) == 0 &&
         is_result(s.high, s.low, __builtin_fabs(s.high) * 0x1p-62);
}

}  // namespace double_steps

// double(X(a) + X(b)) and double(X(a) - X(b)), the sum rounded to the 64-bit format.
inline double add_to_double(double a, double b) {
  const double_steps::Pair s = double_steps::exact_sum(a, b);
  if (double_steps::is_sum_result(a, b, s)) [[likely]]
    return s.high;
  return emulated_add_to_double(a, b);
}

inline double subtract_to_double(double a, double b) {
  const double_steps::Pair s = double_steps::exact_sum(a, -b);
  if (double_steps::is_sum_result(a, b, s)) [[likely]]
    return s.high;
  return emulated_subtract_to_double(a, b);
}

namespace double_steps {

// double(multiply_add(multiply_add(X(a), X(b), X(c)), X(d), X(e))), each operation rounded to
// the 64-bit format, a b formed exactly by product. The sum with e may cancel most of the product's
// bits (in AD2O's exponential term it does, in the liquid), so that the 64-bit roundings before it
// decide the result: they are carried out exactly, each 64-bit value held as two doubles h + l with
// l on the format's last place (low_part_in_64_bits). The inner product q = a b is exact as two
// doubles, and so is its rounding Q; Q + c is exact as two doubles when the error of Q's low part
// plus TwoSum's is, and is rounded to M = m + ml, where ml has at most 11 bits; M d is exact as
// four doubles, the last two together below 2^-100 of it, so that its 64-bit rounding N = h2 + nl
// is that of the first two unless they lie within that much of a tie of the format, which is
// emulated. The sum N + e and its double are as in multiply_add_to_double, their bound |r| 2^-62 +
// |h2| 2^-98. A power of 2 as the high part of a value to round (whose binade the low part may
// leave) is emulated too.
template <Pair (*product)(double, double)>
inline double multiply_add_twice(double a, double b, double c, double d, double e) {
  if ((outside_factor_range(a) | outside_factor_range(b) | outside_factor_range(d) |
       outside_addend_range(c) | outside_addend_range(e)) == 0) [[likely]] {
    const Pair q = product(a, b);
    const double q_low = low_part_in_64_bits(q.high, q.low);
    const Pair s = exact_sum(q.high, c);
    const Pair t = exact_sum(s.low, q_low);  // exact when t.low is 0
    const Pair m = exact_sum(s.high, t.high);
    const double m_low = low_part_in_64_bits(m.high, m.low);
    const Pair n = exact_product(m.high, d);
    const Pair k = short_product(m_low, d);
    const Pair g = exact_sum(n.low, k.high);
    const Pair h = exact_sum(n.high, g.high);  // M d = h + g.low + k.low
    const double n_low = low_part_in_64_bits(h.high, h.low);
    const double tie_distance =
        __builtin_fabs(__builtin_fabs(h.low - n_low) - half_64_bit_place(h.high));
    const bool exact = (t.low == 0) & !is_power_of_2(q.high) & !is_power_of_2(m.high) &
                       (outside_factor_range(m.high) == 0) & !is_power_of_2(h.high) &
                       (tie_distance > 2 * (__builtin_fabs(g.low) + __builtin_fabs(k.low)));
    const Pair v = exact_sum(h.high, e);
    const Pair r = exact_sum(v.high, v.low + n_low);
    const double bound = __builtin_fabs(r.high) * 0x1p-62 + __builtin_fabs(h.high) * 0x1p-98;
    if (exact & is_result(r.high, r.low, bound)) [[likely]]
      return r.high;
  }
  return emulated_multiply_add_twice_to_double(a, b, c, d, e);
}

}  // namespace double_steps

inline double multiply_add_twice_to_double(double a, double b, double c, double d, double e) {
  return double_steps::multiply_add_twice<double_steps::exact_product>(a, b, c, d, e);
}

// The same for a float b, whose first product is formed with fewer operations.
inline double multiply_add_twice_to_double(double a, float b, double c, double d, double e) {
  return double_steps::multiply_add_twice<double_steps::product_with_float>(a, b, c, d, e);
}

// double((X(a) * X(b)) * (X(c) * X(d) + X(e)) + X(f)), each operation rounded to the 64-bit
// format, for a float a. Let G, H, K and S be the 64-bit roundings of a b, of the rounded c d
// plus e, of G H and of K + f, and W = a b (c d + e) + f exactly. Then |S - W| <= 2^-64 (|S| +
// |G H| + |G| (|c d| + |H|) + |a b| |c d + e|), below 2^-64 (1 + 2^-50) (|r| + 3 |g h| + |g p|)
// for the doubles below. The fast path forms a b = g + gl and c d = p + pl exactly, c d + e as
// h + hl as multiply_add does (within 2 u^2 (|s| + |p|), u = 2^-53), their product
// g h = k + kl exactly and the rest of it, g hl + gl h, rounded (gl hl, below u^2 |g h|, left
// out), then k + f and the low terms as in multiply_add, r + er; in all within 14 u^2 (|g h| +
// |g p| + |r|) of W. So the bound ((|r| + |g p|) + 4 |k|) 2^-62 exceeds three times
// |S - (r + er)|, as is_result takes it. Ranges: a, b, c, d and h (the inner sum, which may
// cancel) of magnitude in [2^-256, 2^256), e and f below 2^512. Then g is in [2^-512, 2^384) (a
// float is below 2^128), the partial products of g h are multiples of 2^-872 with at most 53
// bits, exact, g h is below 2^641 and g p below 2^897: nothing overflows; a low term that falls
// below the normal range is off by at most 2^-1074, far below the bound (at least
// 2^-62 |k| >= 2^-831), and an r below 2^-777 (a sum that cancels) fails the test, its half-gap
// below the bound. No operation of the emulation raises a condition there, and S narrows to a
// finite double.
inline double scaled_multiply_add_to_double(float a, double b, double c, double d, double e,
                                            double f) {
  using namespace double_steps;
  if ((outside_factor_range(a) | outside_factor_range(b) | outside_factor_range(c) |
       outside_factor_range(d) | outside_addend_range(e) | outside_addend_range(f)) == 0)
      [[likely]] {
    const Pair g = short_product(a, b);
    const Pair p = exact_product(c, d);
    const Pair s = exact_sum(p.high, e);
    const Pair h = exact_sum(s.high, s.low + p.low);
    const Pair k = exact_product(g.high, h.high);
    const double k_low = k.low + (g.high * h.low + g.low * h.high);
    const Pair v = exact_sum(k.high, f);
    const Pair r = exact_sum(v.high, v.low + k_low);
    const double bound =
        ((__builtin_fabs(r.high) + __builtin_fabs(g.high * p.high)) + 4 * __builtin_fabs(k.high)) *
        0x1p-62;
    if ((outside_factor_range(h.high) == 0) & is_result(r.high, r.low, bound)) [[likely]]
      return r.high;
  }
  return emulated_scaled_multiply_add_to_double(a, b, c, d, e, f);
}
}  // namespace extended::software
