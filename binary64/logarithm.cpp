// The natural logarithm of double precision, as the sum of two doubles with a relative error
// of about 2^-70, rounded once for log (so below 0.5 + 2^-16 ulp). x = 2^k z with z in
// [0.7038, 1.4076); z lies in one of 256 intervals, each with a reciprocal invc of 13 bits near
// 1 / its middle (exactly 1 on the interval of z = 1, so that results near 0 keep their
// relative accuracy), and
//   log(x) = k log(2) - log(invc) + log1p(r),  r = z invc - 1, |r| <= 0.00203.
// With z split into 21 leading bits and the rest, r = rhi + rlo exactly, and
// k log(2)_hi - log(invc)_hi + rhi is exact (all multiples of 2^-42 below 2^10), as is
// rhi^2 / 2. The sum of these with rlo is carried with its rounding errors; the small terms
// (the low parts of log(2) and log(invc), the cross terms of r^2 / 2, and
// log1p(r) - r + r^2/2 = r^3 (b0 + b1 r + ... + b5 r^5), of error below 2^-74 |r|) are
// added in double, each far below an ulp of the result.
#include <cstdint>

#include "binary64/binary64.h"
#include "binary64/double_bits.h"
#include "binary64/double_double.h"
#include "binary64/exp_log_tables.h"

namespace binary64 {
namespace {

constexpr std::uint64_t kSmallestNormal = 0x0010000000000000;
constexpr std::uint64_t kInfinity = 0x7ff0000000000000;

// log(x) from the bits ix of a positive normal x (or of a subnormal one scaled by 2^52 with
// 52 taken from its exponent field).
inline DoubleDouble logarithm(std::uint64_t ix) {
  const std::uint64_t tmp = ix - kLogOffset;
  const int i = static_cast<int>((tmp >> (52 - kLogTableBits)) % kLogTableSize);
  const double kd = static_cast<double>(static_cast<std::int64_t>(tmp) >> 52);
  const std::uint64_t iz = ix - (tmp & (std::uint64_t{0xfff} << 52));
  const double z = from_bits(iz);
  const LogEntry& e = kLogTable[i];

  const double zhi = from_bits((iz + (std::uint64_t{1} << 31)) & (~std::uint64_t{0} << 32));
  const double zlo = z - zhi;
  const double rhi = zhi * e.invc - 1.0;  // exact, a multiple of 2^-33 below 2^-8.9
  const double rlo = zlo * e.invc;        // exact
  const double r = rhi + rlo;

  const double t = kd * kLn2Hi + e.logc_hi + rhi;  // exact
  const double half_square = -0.5 * rhi * rhi;     // exact
  // Two sums with their errors, exact as |t| > 2 |half_square| and |s| > 2 |rlo| unless s = 0:
  // rhi, where not 0, is a multiple of 2^-20 (z >= 1) or 2^-21 (z < 1) beside |rlo| at most
  // 2^-21 or 2^-22 on the interval with invc = 1, and |t| > 0.001 on every other one.
  const double s = t + half_square;
  const double s_error = (t - s) + half_square;
  const double hi = s + rlo;
  const double hi_error = (s - hi) + rlo;

  const double cross = -rlo * (rhi + 0.5 * rlo);  // the rest of -r^2 / 2
  const double r2 = r * r;
  const double p = r2 * r *
                   (kLogPoly[0] + r * kLogPoly[1] +
                    r2 * (kLogPoly[2] + r * kLogPoly[3] + r2 * (kLogPoly[4] + r * kLogPoly[5])));
  const double lo = kd * kLn2Lo + e.logc_lo + s_error + hi_error + cross + p;
  const double sum = hi + lo;
  return {sum, (hi - sum) + lo};
}

}  // namespace

double log(double x) {
  std::uint64_t ix = to_bits(x);
  if (ix - kSmallestNormal >= kInfinity - kSmallestNormal) {
    if ((ix << 1) == 0) return -1.0 / (x * x);  // +-0: -infinity, division by zero
    if (ix == kInfinity) return x;
    if ((ix >> 63) != 0 || ix > kInfinity) return (x - x) / (x - x);  // NaN, invalid if x < 0
    ix = to_bits(x * 0x1p52) - (std::uint64_t{52} << 52);             // subnormal
  }
  return logarithm(ix).hi;
}

DoubleDouble log_double_double(double x) {
  std::uint64_t ix = to_bits(x);
  if (ix < kSmallestNormal) ix = to_bits(x * 0x1p52) - (std::uint64_t{52} << 52);
  return logarithm(ix);
}

}  // namespace binary64
