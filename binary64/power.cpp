// x^y for x > 0 as e^t, t = y log(x): log(x) as the sum of two doubles (relative error about
// 2^-70), its product with y as the sum of two doubles (y and the leading part of log(x) cut
// to 26 bits, so that their product is exact, the rest below 2^-24 of it), and the exponential
// of that sum, whose error is that of exp. The error of t, about 2^-70 |t| with |t| < 746 for
// finite nonzero results, adds at most 2^-17 |t| ulp to the exponential's: 0.006 ulp at the
// ends of the range, 0.0002 where |t| < 25 (x in [0.01, 10], |y| <= 5).
//
// Special arguments as the C library: x^0 = 1 and 1^y = 1 even for a NaN; otherwise a NaN
// gives NaN. For x = +0 (or -0), +0 if y > 0 and +infinity if y < 0; for x = +infinity,
// +infinity if y > 0 and +0 if y < 0; for y = +-infinity, 0 or +infinity as |x| is on one side
// of 1 or the other. A negative x gives NaN, whatever y (unlike the C library for integer y).
#include <cstdint>

#include "binary64/binary64.h"
#include "binary64/double_bits.h"
#include "binary64/double_double.h"

namespace binary64 {
namespace {

constexpr std::uint64_t kInfinity = 0x7ff0000000000000;

// x^y where x is not a positive finite number, or y is zero, infinite or a NaN.
double special_power(double x, double y) {
  if (y == 0) return 1.0;
  if (x == 1.0) return 1.0;
  if (x != x || y != y) return x + y;
  if (x < 0) return (x - x) / (x - x);               // NaN, invalid
  if (x == 0) return y < 0 ? 1.0 / (x * x) : x * x;  // +infinity (division by zero) or +0
  if ((to_bits(y) << 1) == (kInfinity << 1)) {       // y = +-infinity
    if (x < 1.0) return y < 0 ? -y : 0.0;
    return y < 0 ? 0.0 : y;
  }
  return y < 0 ? 0.0 : x;  // x = +infinity
}

}  // namespace

double pow(double x, double y) {
  const std::uint64_t ix = to_bits(x);
  const std::uint64_t iy = to_bits(y);
  // x positive and finite (+0 wraps around), y finite and not zero.
  if (ix - 1 >= kInfinity - 1 || (iy << 1) - 1 >= (kInfinity << 1) - 1) {
    return special_power(x, y);
  }
  const DoubleDouble l = log_double_double(x);
  const double yhi = from_bits(iy & (~std::uint64_t{0} << 27));
  const double ylo = y - yhi;
  const double lhi = from_bits(to_bits(l.hi) & (~std::uint64_t{0} << 27));
  const double llo = (l.hi - lhi) + l.lo;
  return exp_double_double(yhi * lhi, ylo * lhi + y * llo);
}

}  // namespace binary64
