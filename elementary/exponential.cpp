// The exponentials: x is reduced to 2^(n + f) with an integer n and f in [0, 1), and
// 2^f = 2^(i/256) * 2^(j/65536) * e^(g log 2) with g < 2^-16, from two tables and a series.
#include "elementary/function_approximations.h"
#include "elementary/log_exp_tables.h"

namespace elementary {
namespace {

// e^u - 1 for u < 2^-16.5 (u = g log 2), below kSeriesError<N> units of the last limb plus u's
// error from exact: u + u^2 q, q = 1/2! + u (1/3! + u (1/4! + ...)). With two limbs the terms
// from u^4 on are summed in one limb, whose error of a few units of 2^-64 then weighs 2^-66 times
// less, and the products are short: u^2 below 2 units, u^2 q below 3 more, and q's error, under
// 2^33 units, weighs u^2 < 2^-33 as much (5 in all). With more limbs the products are below 1
// unit each (3 in all).
template <int N>
constexpr Limb kSeriesError = N == kFastLimbs ? 5 : 3;

template <int N>
Fixed<N> exp_minus_one(const Fixed<N>& u) {
  if constexpr (N == kFastLimbs) {
    const Fixed<N> u2 = short_square(u);  // u's top limb is below 2^48
    const Limb u_top = u.limb[N - 1];
    Limb s = kExpCoefficients[8][kTableLimbs - 1];
    ELEMENTARY_UNROLL
    for (int k = 7; k >= 4; --k) s = kExpCoefficients[k][kTableLimbs - 1] + multiply(u_top, s).high;
    Fixed<N> s_fraction;
    s_fraction.limb[N - 1] = s;
    const Fixed<N> q = leading<N>(kExpCoefficients[2]) +
                       short_product(u, leading<N>(kExpCoefficients[3])) +
                       multiply_high(u2, s_fraction);
    return u + short_product(u2, q);
  } else {
    const Fixed<N> u2 = multiply_high(u, u);
    Fixed<N> q = leading<N>(kExpCoefficients[kExpTerms]);
    for (int k = kExpTerms - 1; k >= 2; --k) {
      q = leading<N>(kExpCoefficients[k]) + multiply_high(u, q);
    }
    return u + multiply_high(u2, q);
  }
}

// n + f = x (2^x) or x log2(e) (e^x), f a fraction of N limbs below f_error units from exact.
template <int N>
struct Reduced {
  int n;
  Fixed<N> f;
  Limb f_error;
};

// The reduction of n + f, or of its negative: -(n + f) = -n - 1 + (1 - f), or -n when f = 0.
template <int N>
Reduced<N> with_sign(bool negative, int n, const Fixed<N>& f, Limb error) {
  const int carry = is_zero(f) ? 0 : 1;
  return {negative ? -n - carry : n, negate_if(f, negative), error};
}

// The integer and fraction parts of product * 2^-point (a positive number below 2^16, M > N,
// 64N + 49 <= point < 64N + 192), and the reduction of its negative.
template <int N, int M>
Reduced<N> split(bool negative, const Fixed<M>& product, int point, Limb error) {
  // The limbs of product from 64 q up (q <= 2), with three zero limbs above so that limb q + N + 1
  // is there, shifted by b bits (the left shift in two steps, so that b = 0 takes no bits from the
  // limb above).
  const int s = point - 64 * N, q = s / 64, b = s % 64;
  Limb padded[M + 3] = {};
  ELEMENTARY_UNROLL
  for (int k = 0; k < M; ++k) padded[k] = product.limb[k];
  const auto at = [&](int k) {
    return (padded[q + k] >> b) | ((padded[q + k + 1] << 1) << (63 - b));
  };
  Fixed<N> f;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) f.limb[i] = at(i);
  return with_sign<N>(negative, static_cast<int>(at(N)), f, error);
}

template <int N>
Reduced<N> reduce(bool negative, Limb significand, int exponent, Base base) {
  if (base == Base::kTwo) {
#ifdef ELEMENTARY_NATIVE_PRODUCT
    if constexpr (N == 2) {
      // x 2^128 = significand 2^shift exactly, shift from 0 to 79: its integer part and its
      // fraction of two limbs, in registers.
      const int shift = exponent + 65;
      const int n = shift > 64 ? static_cast<int>(significand >> (128 - shift)) : 0;
      const unsigned __int128 fraction =
          shift >= 64 ? static_cast<unsigned __int128>(significand << (shift - 64)) << 64
                      : static_cast<unsigned __int128>(significand) << shift;
      Fixed<N> f;
      f.limb[0] = static_cast<Limb>(fraction);
      f.limb[1] = static_cast<Limb>(fraction >> 64);
      return with_sign<N>(negative, n, f, 0);
    }
#endif
    // x exactly: its significand at the top of N + 1 limbs.
    Fixed<N + 1> x;
    x.limb[N] = significand;
    return split<N>(negative, x, 64 * N + 63 - exponent, 0);
  }
  // x log2(e) = significand * (log2(e)/2 in N + 1 limbs) * 2^(exponent - 62 - 64(N+1)); the
  // constant's error and the cut below the fraction stay within 2 units.
  const Fixed<N + 2> product = multiply_limb(leading<N + 1>(kHalfLog2e), significand);
  return split<N>(negative, product, 64 * (N + 1) + 62 - exponent, 2);
}

}  // namespace

template <int N>
Approximation<N> exponential(bool negative, Limb significand, int exponent, Base base) {
  const Reduced<N> r = reduce<N>(negative, significand, exponent, base);
  Approximation<N> a;
  a.exponent = r.n + 1;
  if (is_zero(r.f)) {  // 2^n exactly (only for 2^x: e^x with x != 0 never is)
    a.significand.limb[N - 1] = extended::kIntegerBit;
    a.error = r.f_error;
    return a;
  }
  const Limb top = r.f.limb[N - 1];
  const int i = static_cast<int>(top >> 56), j = static_cast<int>((top >> 48) & 0xff);
  Fixed<N> g = r.f;
  g.limb[N - 1] &= (Limb{1} << 48) - 1;
  const Fixed<N> e_u_minus_one = exp_minus_one(short_product(g, leading<N>(kLn2)));
  Fixed<N> half_power;  // 2^g / 2
  half_power.limb[N - 1] = extended::kIntegerBit;
  half_power = half_power + shift_right(e_u_minus_one, 1);
  // 2^(i/256) 2^(j/65536) / 4 in [1/4, 0.499], doubled; then times 2^g / 2: 2^f / 4.
  const Fixed<N> tables =
      shift_left(short_product(leading<N>(kExp2Coarse[i]), leading<N>(kExp2Fine[j])), 1);
  const Fixed<N> power = short_product(tables, half_power);
  // Errors in units of the last bit of 2^f / 4, with P = kShortProductError<N> for each product
  // and W = kSeriesError<N>: the tables' product below 2 + P (1 for each entry), 4 + 2P once
  // doubled, times 2^g / 2 < 0.50001; u = g log 2 below P + 2^-16 plus f_error log 2, whence
  // e^u - 1 below W + 1.00004 (P + 2^-16 + 0.6932 f_error) and 2^g / 2 below half that plus 1/2
  // for the shift, times the tables' product < 1; and P for the last product: in all below
  // 3.0001 + 2.5001 P + W / 2 + 0.35 f_error, below 4 + (5 P + W) / 2 + f_error (5 P + W is
  // even): 8 + f_error for P = 1, W = 3 and 14 + f_error for P = 3, W = 5. Normalizing doubles or
  // quadruples them.
  constexpr Limb kError = 4 + (5 * kShortProductError<N> + kSeriesError<N>) / 2;
  return normalize<N>(false, power, 64 * N - r.n - 2, kError + r.f_error);
}

template Approximation<kFastLimbs> exponential(bool, Limb, int, Base);
template Approximation<kPreciseLimbs> exponential(bool, Limb, int, Base);

}  // namespace elementary
