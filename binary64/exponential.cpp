// The exponential of double precision. e^x = 2^(k/N) e^r with N = kExpTableSize = 256, k the
// nearest integer to x N / log(2) and r = x - k log(2) / N, |r| <= log(2) / 512 (0.00135),
// k log(2) / N subtracted in two parts, the first exact for |k| < 2^19 (|x| < 1024).
// 2^(k/N) is a table entry scaled by 2^floor(k/N) through its exponent bits, with the entry's
// relative error (tail) kept apart, and e^r - 1 = r + r^2 (c0 + c1 r + c2 r^2 + c3 r^3), whose
// error is below 2^-69 on |r| <= 1.04 log(2) / 512. The result is scale + scale tmp with
// tmp = tail + e^r - 1, rounded once after four errors of at most 2^-53 |r| each (the tail's
// product with r left out, the roundings of r, tmp and scale tmp), below 2^-60.5 of the result
// in all: below 0.506 ulp, and 0.504 the worst measured against MPFR.
#include <cstdint>

#include "binary64/binary64.h"
#include "binary64/double_bits.h"
#include "binary64/double_double.h"
#include "binary64/exp_log_tables.h"

namespace binary64 {
namespace {

constexpr double kShift = 0x1.8p52;  // x N / log(2) + kShift rounds to an integer in its low bits
constexpr unsigned kTop12Tiny = 0x3c9;    // of 2^-54: below it e^x rounds to 1 + x
constexpr unsigned kTop12Large = 0x408;   // of 512: from it 2^(k/N) may leave the normal range
constexpr unsigned kTop12Beyond = 0x409;  // of 1024: from it e^x is 0 or +infinity

// scale (1 + tmp) where scale = 2^(k/N) has the bits sbits, for |x| in [512, 1024), where
// 2^(k/N) itself may overflow (positive) or fall below the normal range. Results below the
// normal range are rounded once to the subnormal spacing: y + 1 rounds y to multiples of
// 2^-52, and the rounding errors of y are added back to that sum first, so that the error
// stays that of the normal results.
double beyond_normal_scale(double tmp, std::uint64_t sbits, bool positive) {
  if (positive) {
    const double scale = from_bits(sbits - (std::uint64_t{1009} << 52));  // 2^(k/N - 1009)
    return 0x1p1009 * (scale + scale * tmp);
  }
  const double scale = from_bits(sbits + (std::uint64_t{1022} << 52));  // 2^(k/N + 1022)
  double y = scale + scale * tmp;
  if (y < 1.0) {
    double lo = scale - y + scale * tmp;
    const double hi = 1.0 + y;
    lo = 1.0 - hi + y + lo;
    y = (hi + lo) - 1.0;
  }
  return 0x1p-1022 * y;
}

// e^(x + xtail), xtail 0 for exp itself (then left out) and below 2^-20 |x| for the power.
template <bool kWithTail>
inline double exponential(double x, double xtail) {
  const unsigned abstop = top12(x) & 0x7ff;
  const bool large = abstop - kTop12Tiny >= kTop12Large - kTop12Tiny;
  if (large) {
    if (abstop < kTop12Tiny) return 1.0 + x;  // +-0 and tiny x: e^x rounds as 1 + x does
    if (abstop >= kTop12Beyond) {
      if (to_bits(x) == 0xfff0000000000000) return 0.0;            // -infinity
      if (abstop >= 0x7ff) return 1.0 + x;                         // +infinity or a NaN
      return x < 0 ? 0x1p-1000 * 0x1p-1000 : 0x1p1000 * 0x1p1000;  // underflow or overflow
    }
  }
  double kd = kExpInvLn2N * x + kShift;
  const std::uint64_t ki = to_bits(kd);  // k in the low bits, in two's complement
  kd -= kShift;
  double r = x + kd * kExpNegLn2HiN + kd * kExpNegLn2LoN;
  if constexpr (kWithTail) r += xtail;
  const ExpEntry& entry = kExpTable[ki % kExpTableSize];
  const std::uint64_t sbits = entry.bits + (ki << (52 - kExpTableBits));
  const double r2 = r * r;
  const double tmp = entry.tail + r + r2 * (kExpPoly[0] + r * kExpPoly[1]) +
                     r2 * r2 * (kExpPoly[2] + r * kExpPoly[3]);
  if (large) return beyond_normal_scale(tmp, sbits, x > 0);
  const double scale = from_bits(sbits);
  return scale + scale * tmp;
}

}  // namespace

double exp(double x) {
  return exponential<false>(x, 0.0);
}

double exp_double_double(double hi, double lo) {
  return exponential<true>(hi, lo);
}

}  // namespace binary64
