// The cubic Hermite polynomial of an interval and its inverse, for the tables the root searches
// start from.
#pragma once

#include <algorithm>

namespace formulation2017 {

// The cubic through the value a at s = 0 and b at s = 1 with slopes m0 and m1 (per the whole
// interval), at s; and its slope in s. Remember nothing.
inline double hermite(double a, double b, double m0, double m1, double s) {
  const double s2 = s * s, s3 = s2 * s;
  return (2.0 * s3 - 3.0 * s2 + 1.0) * a + (s3 - 2.0 * s2 + s) * m0 + (-2.0 * s3 + 3.0 * s2) * b +
         (s3 - s2) * m1;
}
inline double hermite_slope(double a, double b, double m0, double m1, double s) {
  const double s2 = s * s;
  return (6.0 * s2 - 6.0 * s) * a + (3.0 * s2 - 4.0 * s + 1.0) * m0 + (-6.0 * s2 + 6.0 * s) * b +
         (3.0 * s2 - 2.0 * s) * m1;
}

// The share s in [0, 1] of the interval at which that cubic takes the value target: from the
// straight line through its ends, `steps` Newton steps on the cubic (fewer where its slope is not
// positive). Remembers nothing.
inline double hermite_inverse(double a, double b, double m0, double m1, double target, int steps) {
  double s = std::clamp((target - a) / (b - a), 0.0, 1.0);
  for (int step = 0; step < steps; ++step) {
    const double slope = hermite_slope(a, b, m0, m1, s);
    if (!(slope > 0.0)) break;
    s = std::clamp(s - (hermite(a, b, m0, m1, s) - target) / slope, 0.0, 1.0);
  }
  return s;
}

}  // namespace formulation2017
