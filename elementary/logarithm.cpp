// The logarithms: x = 2^e * m, and two exact products with short reciprocals from tables bring
// m to 1 + t with |t| < 2^-16.9, so that log(x) = e log 2 - log(r1) - log(r2) + log(1 + t), the
// last from its series. Near x = 1 the tables contribute nothing and log(1 + t) keeps its
// relative precision.
#include "elementary/function_approximations.h"
#include "elementary/log_exp_tables.h"

namespace elementary {
namespace {

// q = 1/2 - t (1/3 - t (1/4 - ...)) for log(1 + t) = t - t^2 q, |t| < 2^-16.9, given |t| and
// t^2 (each partial sum lies in (0, 1)). With more than two limbs q is below 3 units of the last
// limb from exact. With two the terms from t^3/5 on are summed in one limb, whose error of a few
// units of 2^-64 weighs |t|^3 < 2^-50 as much in q, and the products of t and t^2 are short:
// q is below 2^15 units from exact, which weigh |t| < 2^-16.9 as much in |t| q, of which the
// logarithm next to 1 needs the relative precision, and t^2 < 2^-33.8 as much in t^2 q.
template <int N>
Fixed<N> log_series(const Fixed<N>& tau, const Fixed<N>& tau2, bool t_negative) {
  if constexpr (N == kFastLimbs) {
    const Limb tau_top = tau.limb[N - 1];
    Limb s = kLogCoefficients[8][kTableLimbs - 1];
    ELEMENTARY_UNROLL
    for (int k = 7; k >= 5; --k) {
      const Limb c = kLogCoefficients[k][kTableLimbs - 1], product = multiply(tau_top, s).high;
      s = t_negative ? c + product : c - product;
    }
    Fixed<N> s_fraction;
    s_fraction.limb[N - 1] = s;
    const Fixed<N> fourth = leading<N>(kLogCoefficients[4]), ts = multiply_high(tau, s_fraction);
    const Fixed<N> inner = add_or_subtract(fourth, ts, !t_negative);  // 1/4 - t (1/5 - ...)
    const Fixed<N> third = short_product(tau, leading<N>(kLogCoefficients[3]));
    const Fixed<N> half = leading<N>(kLogCoefficients[2]) + short_product(tau2, inner);
    return add_or_subtract(half, third, !t_negative);
  } else {
    Fixed<N> q = leading<N>(kLogCoefficients[kLogTerms]);
    for (int k = kLogTerms - 1; k >= 2; --k) {
      const Fixed<N> c = leading<N>(kLogCoefficients[k]), product = multiply_high(tau, q);
      q = add_or_subtract(c, product, !t_negative);
    }
    return q;
  }
}

// t^2 below kSquareError<N> units of the last limb from exact, for |t| < 2^-16.9: short with two
// limbs (the top limb of |t| is below 2^48).
template <int N>
constexpr Limb kSquareError = N == kFastLimbs ? 2 : 1;

template <int N>
Fixed<N> square(const Fixed<N>& tau) {
  if constexpr (N == kFastLimbs) {
    return short_square(tau);
  } else {
    return multiply_high(tau, tau);
  }
}

// A signed fraction of N limbs in two's complement, sign-extended to N + 1 limbs.
template <int N>
Fixed<N + 1> widen_signed(const Fixed<N>& a) {
  Fixed<N + 1> r;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) r.limb[i] = a.limb[i];
  r.limb[N] = (a.limb[N - 1] >> 63) != 0 ? ~Limb{0} : 0;
  return r;
}

template <int N>
Fixed<N + 1> widen(const Fixed<N>& a) {
  Fixed<N + 1> r;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) r.limb[i] = a.limb[i];
  return r;
}

}  // namespace

template <int N>
Approximation<N> logarithm(Limb significand, int exponent, Base base) {
  // First step: significand * r1 * 2^-74 = 1 + t1, |t1| < 2^-8, exactly.
  const int i = static_cast<int>((significand >> 55) & 0xff);
  const LogStep& coarse = kLogCoarse[i];
  const int e = exponent + (i >= kLogShiftedIndex ? 1 : 0);
  const Product p1 = multiply(significand, coarse.reciprocal);  // < 2^75
  // Second step: index j = t1 * 2^16 rounded, then (1 + t1) * r2 * 2^-24 = 1 + t, in units of
  // 2^-98: p1 * r2 < 2^100.
  const Limb rounded_low = p1.low + (Limb{1} << 57);
  const Limb t1_high = p1.high - (Limb{1} << 10) + (rounded_low < p1.low ? 1 : 0);
  const int j = static_cast<int>(static_cast<std::int64_t>(t1_high) * 64 +
                                 static_cast<std::int64_t>(rounded_low >> 58));
  const LogStep& fine = kLogFine[j + kLogFineHalf];
  const Product low_part = multiply(p1.low, fine.reciprocal);
  Fixed<N> tau;  // t, then |t| < 2^81 units of 2^-98 as a fraction of N limbs, exactly
  tau.limb[0] = low_part.low;
  tau.limb[1] = p1.high * fine.reciprocal + low_part.high - (Limb{1} << 34);
  const bool t_negative = (tau.limb[1] >> 63) != 0;
  ELEMENTARY_UNROLL
  for (int k = 2; k < N; ++k) tau.limb[k] = t_negative ? ~Limb{0} : 0;  // t's sign extended
  tau = shift_left(negate_if(tau, t_negative), 64 * N - 98);

  const bool pure =
      e == 0 && is_zero(leading<N>(coarse.minus_log)) && is_zero(leading<N>(fine.minus_log));
  if (pure && is_zero(tau)) return {};  // log(1) = 0 exactly

  const Fixed<N> tau2 = square(tau);
  const Fixed<N> q = log_series(tau, tau2, t_negative);

  if (pure) {
    // |log(1 + t)| = |t| (1 - t q), to the relative precision of the limbs: |t| normalized
    // exactly times (1 - t q) / 2, then for log2 times log2(e) / 2.
    Fixed<N> half_factor;
    half_factor.limb[N - 1] = extended::kIntegerBit;
    const Fixed<N> half_tq = shift_right(multiply_high(tau, q), 1);  // |t| q < 2^-17.9
    half_factor = add_or_subtract(half_factor, half_tq, !t_negative);
    const int zeros = leading_zeros(tau);
    Fixed<N> value = multiply_high(shift_left(tau, zeros), half_factor);
    int scale = 64 * N + zeros - 1;
    if (base == Base::kTwo) {
      value = multiply_high(value, leading<N>(kHalfLog2e));
      scale -= 1;
    }
    // Errors: q's times |t| below 0.2 units, the products below 1 each: below 8 units of value
    // (32 after the doublings of normalizing, which normalize counts).
    return normalize<N>(t_negative, value, scale, 8);
  }

  // The sum in N + 1 limbs, two's complement, units 2^-64N: log(m) = -log(r1) - log(r2) + t -
  // t^2 q, each table term below 1 unit from exact, |t| exact, and t^2 q below E =
  // kSquareError<N> times q < 0.50001, plus P = kShortProductError<N> for the product, plus q's
  // error times t^2 (below 2^-18): below E / 2 + P + 1 (4.001 with two limbs, E = 2 and P = 3;
  // 1.6 with more), and with the tables' terms below 3 + E / 2 + P, 7 with two limbs (6 kept with
  // more).
  const Fixed<N + 1> tables =
      widen_signed(leading<N>(coarse.minus_log)) + widen_signed(leading<N>(fine.minus_log));
  const Fixed<N + 1> sum =
      add_or_subtract(tables, widen(tau), t_negative) - widen(short_product(tau2, q));
  const Limb sum_error = N == kFastLimbs ? 3 + kSquareError<N> / 2 + kShortProductError<N> : 6;
  // The approximation of the signed total, each branch its own (whole values, not reassigned,
  // stay in registers).
  const auto approximation = [](const Fixed<N + 1>& total, Limb error) {
    const bool negative = (total.limb[N] >> 63) != 0;
    return normalize<N>(negative, negate_if(total, negative), 64 * N, error);
  };
  if (base == Base::kTwo) {
    // log2(x) = e + log(m) + log(m) (log2(e) - 1), |log(m)| < 0.35: the sum's error times
    // log2(e) < 1.4427, plus 0.35 for the constant, plus P for the product: below 10.1 + 0.35 +
    // 3 < 14 with two limbs, 8.66 + 0.35 + 1 < 12 with more. The product of the signed sum, whose
    // top limb is its sign extended: with L its N low limbs and c the constant, it is L c - c
    // 2^(64N) for a negative sum, short_product(L, c) - c in units of 2^-64N, below the exact
    // product by less than P units as for a positive one.
    const Limb negative_mask = Limb{0} - (sum.limb[N] >> 63);
    const Fixed<N> c = leading<N>(kLog2eMinusOne);
    Fixed<N> low, c_if_negative;
    ELEMENTARY_UNROLL
    for (int k = 0; k < N; ++k) {
      low.limb[k] = sum.limb[k];
      c_if_negative.limb[k] = c.limb[k] & negative_mask;
    }
    Fixed<N + 1> total = sum + widen(short_product(low, c)) - widen(c_if_negative);
    total.limb[N] += static_cast<Limb>(static_cast<std::int64_t>(e));
    return approximation(total, N == kFastLimbs ? 14 : 12);
  }
  const Limb magnitude_e = static_cast<Limb>(e < 0 ? -e : e);
  const Fixed<N + 1> e_log2 = multiply_limb(leading<N>(kLn2), magnitude_e);
  // log 2 below 1 unit, times |e|
  return approximation(add_or_subtract(sum, e_log2, e < 0), sum_error + magnitude_e);
}

template Approximation<kFastLimbs> logarithm(Limb, int, Base);
template Approximation<kPreciseLimbs> logarithm(Limb, int, Base);

}  // namespace elementary
