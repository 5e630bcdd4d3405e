// e^x - 1 in double precision, from double operations in one fixed order.
#include <cfloat>
#include <cstdint>
#include <limits>

#include "binary64/binary64.h"
#include "binary64/exponential_minus_one_coefficients.h"
#include "extended/bit_cast.h"

static_assert(FLT_EVAL_METHOD == 0, "each double operation must round to double");

namespace binary64 {
namespace {

using namespace expm1_coefficients;
using extended::bit_cast;

constexpr std::uint64_t kMagnitudeMask = 0x7fffffffffffffff;
constexpr std::uint64_t kTinyBits = bit_cast<std::uint64_t>(0x1p-54);
constexpr std::uint64_t kSmallBits = bit_cast<std::uint64_t>(kSmallReach);
constexpr double kMinusOneBelow = -38.0;  // e^-38 = 3.1e-17 < 2^-54: e^x - 1 rounds to -1
constexpr double kShift = 0x1.8p52;       // added to |y| < 2^51, rounds y to an integer
constexpr double kSplitter = 0x1p27 + 1;  // splits a double into two halves of 26 bits

// 2^-k as a double, for -1022 < k < 1023.
double power_of_two_minus(std::int64_t k) {
  return bit_cast<double>(static_cast<std::uint64_t>(1023 - k) << 52);
}

}  // namespace

// e^x - 1 to within 0.52 ulp (the measured figures are in binary64.h), remembering nothing.
//
// x = k ln2 + r with k = round(x / ln2) and |r| <= ln2/2 + 2^-42; x - k ln2_high is exact (ln2
// to 42 bits, |k| <= 1024) and r is carried as r_high + r_low, exactly the difference of it and
// the rounded k ln2_low. Then
//   e^r - 1 = r + r^2/2 + r^3 P(r),
// r_high^2/2 exact by Veltkamp's splitting, r_low's share taken as r_low (1 + r + r^2/2), and P
// of degree 9 (relative error of the sum below 2^-58.5 on |r| <= 0.3466). The sum is kept as
// a head and a tail below 3% of it. Finally
//   e^x - 1 = 2^k ((1 - 2^-k) + (e^r - 1)),
// with 1 - 2^-k as an exact pair and (1 - 2^-k)_high + head added exactly (the head is at most
// 0.41, below |1 - 2^-k| when k != 0): the one rounding that matters is the last addition, and
// the scaling by 2^k is exact. Everything before it adds some 2^-56 of the result, and so the
// error stays below 0.52 ulp for every k: for k = 0 the sum is e^x - 1 itself, for k > 0 the
// tail of 2^-k is kept, for k < 0 the integer 1 - 2^-k is exact.
double expm1(double x) {
  const std::uint64_t magnitude = bit_cast<std::uint64_t>(x) & kMagnitudeMask;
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
  const auto k =
      static_cast<std::int64_t>(bit_cast<std::uint64_t>(shifted) - bit_cast<std::uint64_t>(kShift));
  const double kd = shifted - kShift;
  const double a = x - kd * kLn2High;
  const double b = kd * kLn2Low;
  const double r_high = a - b;  // the exact sum of a and -b as r_high + r_low
  const double a_part = r_high + b;
  const double b_part = r_high - a_part;
  const double r_low = (a - a_part) - (b + b_part);

  // r + r^2/2 as head + head_low + square_low, exactly but for r_low's square.
  const double split = r_high * kSplitter;
  const double r1 = split - (split - r_high);
  const double r2 = r_high - r1;
  const double square = r_high * r_high;
  const double square_error = ((r1 * r1 - square) + (r1 + r1) * r2) + r2 * r2;
  const double half_square = 0.5 * square;
  const double head = r_high + half_square;
  const double head_low = (r_high - head) + half_square;

  // r^3 P(r) = c0 r^3 + r^3 (c0_low + r (c1 + c2 r + ... + c9 r^8)), the bracket by Estrin's
  // scheme in powers of r^2.
  const double* c = kPolynomial;
  const double square2 = square * square;
  const double p12 = c[1] + c[2] * r_high;
  const double p34 = c[3] + c[4] * r_high;
  const double p56 = c[5] + c[6] * r_high;
  const double p78 = c[7] + c[8] * r_high;
  const double p = (p12 + square * p34) + square2 * ((p56 + square * p78) + square2 * c[9]);
  const double cube = square * r_high + square_error * r_high;
  const double cubic = c[0] * cube + cube * (kPolynomialLow + r_high * p);
  const double tail = cubic + (head_low + (0.5 * square_error + (r_low + r_low * head)));

  // 1 - 2^-k as one_high + one_low (2^-k from k <= 60 at most: 2^-60 is below the tail).
  const double power = power_of_two_minus(k < 60 ? k : 60);
  const double one_high = 1.0 - power;
  const double one_part = one_high + power;
  const double power_part = one_high - one_part;
  const double one_low = (1.0 - one_part) - (power + power_part);

  const double sum = one_high + head;
  const double sum_low = (one_high - sum) + head;
  const double v = sum + (sum_low + (one_low + tail));
  // v 2^k, with v in [0.2, 1) for k = 1024 and 2^k beyond the doubles.
  return bit_cast<double>(bit_cast<std::uint64_t>(v) + (static_cast<std::uint64_t>(k) << 52));
}

}  // namespace binary64
