// e^x - 1 in double precision, from double operations in one fixed order.
#include <cstdint>
#include <limits>

#include "binary64/binary64.h"
#include "binary64/double_bits.h"
#include "binary64/exponential_minus_one_coefficients.h"

namespace binary64 {
namespace {

using namespace expm1_coefficients;

constexpr std::uint64_t kMagnitudeMask = 0x7fffffffffffffff;
constexpr std::uint64_t kTinyBits = to_bits(0x1p-54);
constexpr std::uint64_t kSmallBits = to_bits(kSmallReach);
constexpr double kMinusOneBelow = -38.0;  // e^-38 = 3.1e-17 < 2^-54: e^x - 1 rounds to -1
constexpr double kShift = 0x1.8p52;       // added to |y| < 2^51, rounds y to an integer
constexpr std::uint64_t kHigh11Bits = 0xfffffc0000000000;  // sign, exponent, 10 + 1 bits

// 2^-k as a double, for -1022 < k < 1023.
double power_of_two_minus(std::int64_t k) {
  return from_bits(static_cast<std::uint64_t>(1023 - k) << 52);
}

}  // namespace

// e^x - 1 to within 0.53 ulp (the measured figures are in binary64.h); remembers nothing.
//
// x = k ln2 + r with k = round(x / ln2), |r| <= ln2/2 + 2^-42: x - k ln2_high is exact (ln2 to
// 42 bits, |k| <= 1024), and r = r_high + r_low exactly but for the rounding of k ln2_low, below
// 2^-86 |k|. Then
//   e^r - 1 = r + r^2/2 + c0 r^3 + r^3 (c0_low + r P(r)),
// where r + r^2/2 and c0 r^3 are exact (c0 of 18 bits, r_high split at 11 bits) but for
// roundings below 2^-60 of them, r_low's share is r_low (1 + r + r^2/2), and the polynomial's
// relative error on |r| <= 0.3466 is below 2^-59.6 (degree 9). Finally
//   e^x - 1 = 2^k ((1 - 2^-k) + (e^r - 1)),
// with 1 - 2^-k as an exact pair (an integer for k < 0, 0 for k = 0, with the tail -2^-k for
// k > 53), its high part, r + r^2/2 and c0 r^3 added exactly (r + r^2/2 is at most 0.41, below
// |1 - 2^-k| when k != 0), and the rest, below 0.3% of e^r - 1, added to their low parts and
// rounded once; the scaling by 2^k is exact. Beyond the last rounding's half ulp the error is
// the polynomial's and the rest's roundings, some 2^-60 of e^r - 1 against a result of 2^k
// times at least 0.2, the most for k = 1 and r near -ln2/2, where 1/2 + (e^r - 1) falls to 0.21.
double expm1(double x) {
  const std::uint64_t magnitude = to_bits(x) & kMagnitudeMask;
  // |x| < 2^-54, subnormal numbers and zeros: x + x^2/2 + ... is within 2^-55 |x| of x.
  if (magnitude < kTinyBits) return x;
  // |x| < 2^-7: x + (x^2/2 + x^3 P(x)), the bracket below 2^-8 |x| and within 2^-60 |x|.
  if (magnitude < kSmallBits) {
    const double* c = kSmallPolynomial;
    const double square = x * x;
    const double p = (c[0] + c[1] * x) + square * ((c[2] + c[3] * x) + square * c[4]);
    return x + (0.5 * square + (square * x) * p);
  }
  if (!(x >= kMinusOneBelow && x <= kOverflowThreshold)) {
    if (x != x) return x + x;
    return x > 0 ? std::numeric_limits<double>::infinity() : -1.0;
  }

  // The reduction: k and r = r_high + r_low.
  const double shifted = x * kInverseLn2 + kShift;
  const auto k = static_cast<std::int64_t>(to_bits(shifted) - to_bits(kShift));
  const double kd = shifted - kShift;
  const double a = x - kd * kLn2High;
  const double b = kd * kLn2Low;
  const double r_high = a - b;  // the exact sum of a and -b as r_high + r_low
  const double a_part = r_high + b;
  const double b_part = r_high - a_part;
  const double r_low = (a - a_part) - (b + b_part);

  // r_high = r1 + r2 with r1 of 11 bits, so that r1^2, r1^3 and c0 r1^3 (c0 of 18 bits) are
  // exact, and |r2| below 2^-10 |r_high|. r_high + r_high^2/2 = head + head_low + square_rest
  // and r_high^3 = cube + cube_rest, exactly but for the roundings of the rests.
  const double r1 = from_bits(to_bits(r_high) & kHigh11Bits);
  const double r2 = r_high - r1;
  const double r1_square = r1 * r1;
  const double half_square = 0.5 * r1_square;
  const double head = r_high + half_square;
  const double head_low = (r_high - head) + half_square;
  const double square_rest = r2 * (r1 + 0.5 * r2);
  const double cube = r1_square * r1;
  const double cube_rest = r2 * (3.0 * r1_square + r2 * (3.0 * r1 + r2));
  const double square = r_high * r_high;

  // r^3 P(r) = c0 r^3 + r^3 (c0_low + r (c1 + c2 r + ... + c9 r^8)), the bracket by Estrin's
  // scheme in powers of r^2 (the polynomial's square need not be exact).
  const double* c = kPolynomial;
  const double square2 = square * square;
  const double p12 = c[1] + c[2] * r_high;
  const double p34 = c[3] + c[4] * r_high;
  const double p56 = c[5] + c[6] * r_high;
  const double p78 = c[7] + c[8] * r_high;
  const double p = (p12 + square * p34) + square2 * ((p56 + square * p78) + square2 * c[9]);

  // 1 - 2^-k as one_high + one_low (with 2^-1000 for 2^-k when k > 1000: below any rounding).
  const double power = power_of_two_minus(k < 1000 ? k : 1000);
  const double one_high = 1.0 - power;
  const double one_part = one_high + power;
  const double power_part = one_high - one_part;
  const double one_low = (1.0 - one_part) - (power + power_part);

  // (1 - 2^-k) + (e^r - 1) = sum + sum_low + the rest, the rest added smallest first.
  const double cubic = c[0] * cube;
  const double head_sum = one_high + head;
  const double head_sum_low = (one_high - head_sum) + head;
  const double sum = head_sum + cubic;
  const double sum_low = (head_sum - sum) + cubic;
  const double small_terms =
      sum_low + (head_sum_low + (one_low + (head_low + (square_rest + (r_low + r_low * head)))));
  const double rest =
      (cube + cube_rest) * (kPolynomialLow + r_high * p) + (c[0] * cube_rest + small_terms);
  const double v = sum + rest;
  // v 2^k, with v in [0.2, 1) for k = 1024 and 2^k beyond the doubles.
  return from_bits(to_bits(v) + (static_cast<std::uint64_t>(k) << 52));
}

}  // namespace binary64
