// The arctangent of a double, within 0.52 units in the last place (0.5151 the worst measured
// against MPFR).
#include "binary64/arctangent_table.h"
#include "binary64/binary64.h"
#include "binary64/exact.h"

namespace binary64 {
namespace {

using namespace arctangent_table;

// atan t - t, as t u Q(u) with u = t^2, for |t| <= 0.139: less than 0.0064 |t|, within 2^-61 |t|
// (Q's fit, 2^-55.6) plus a few roundings of 2^-53 of the result; Q in Estrin's order.
double odd_terms(double t) {
  const double u = t * t;
  const double u2 = u * u;
  const double u4 = u2 * u2;
  const double q =
      (kQ[0] + kQ[1] * u) + u2 * (kQ[2] + kQ[3] * u) + u4 * ((kQ[4] + kQ[5] * u) + u2 * kQ[6]);
  return t * u * q;
}

// atan a for a in [kRegion[0].start, 2^66): atan c + atan t with t = (a - c) / (1 + c a) for
// the centre c of a's region (t = -1/a and atan c = pi/2 in the last), |t| <= 0.139. The
// quotient t = t_high + t_low is found to about 2^-100 relative: a - c is exact, 1 + c a and
// the remainder of the division are sums of two doubles. atan c + t_high is an exact sum of
// two doubles; its low part, atan c's and t_low and the odd terms are summed in double and
// added last, so that the result has one rounding of 0.5 ulp plus errors below 0.03 ulp (the
// odd terms are less than 0.0009 with errors of a few 2^-53 of them, against a result of at
// least 0.13).
double reduced(double a) {
  double numerator, denominator, denominator_low, atan_high, atan_low;
  if (a >= kLastStart) {
    numerator = -1.0;
    denominator = a;
    denominator_low = 0.0;
    atan_high = kHalfPiHigh;
    atan_low = kHalfPiLow;
  } else {
    int k = 0;
    while (k + 1 < kRegions && a >= kRegion[k + 1].start) ++k;
    const Region& r = kRegion[k];
    numerator = a - r.centre;  // exact: a in [c/2, 2c]
    const Sum product = two_product(r.centre, a);
    const Sum sum = two_sum(1.0, product.high);
    denominator = sum.high;
    denominator_low = sum.low + product.low;
    atan_high = r.atan_high;
    atan_low = r.atan_low;
  }
  const double t = numerator / denominator;
  const Sum back = two_product(t, denominator);
  const double remainder = ((numerator - back.high) - back.low) - t * denominator_low;
  const double t_low = remainder / denominator;
  const Sum head = fast_two_sum(atan_high, t);  // |t| < 0.14 < atan c
  return head.high + (((t_low + atan_low) + head.low) + odd_terms(t));
}

}  // namespace

// Odd: atan(-x) = -atan(x) bit for bit. Below 2^-27 atan x = x (1 - x^2/3 + ...) rounds to x;
// beyond 2^66 to pi/2 rounded; below 0.1328 x plus its odd terms, whose errors below 2^-58 x add
// up to 0.02 ulp to the rounding (the worst measured, 0.5151 ulp, is there); between, the
// reduction above.
double atan(double x) {
  const double a = x < 0 ? -x : x;
  if (a < kRegion[0].start) {
    if (a < 0x1p-27) return x;
    return x + odd_terms(x);
  }
  if (!(a < 0x1p66)) {
    if (a != a) return x + x;  // NaN
    return x < 0 ? -kHalfPiHigh : kHalfPiHigh;
  }
  const double y = reduced(a);
  return x < 0 ? -y : y;
}

}  // namespace binary64
