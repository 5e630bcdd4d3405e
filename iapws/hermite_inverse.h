// The inverse of a cubic Hermite interpolant, for the start tables of the root searches.
#pragma once

#include <algorithm>

namespace formulation2017 {

// The share s in [0, 1] of an interval at which the cubic through the values a and b at its ends,
// with slopes m0 and m1 (per the whole interval), takes the value target: from the straight line
// through its ends, three Newton steps on the cubic (fewer where its slope is not positive).
// Remembers nothing.
inline double hermite_inverse(double a, double m0, double b, double m1, double target) {
  double s = std::clamp((target - a) / (b - a), 0.0, 1.0);
  for (int step = 0; step < 3; ++step) {
    const double s2 = s * s, s3 = s2 * s;
    const double value = (2.0 * s3 - 3.0 * s2 + 1.0) * a + (s3 - 2.0 * s2 + s) * m0 +
                         (-2.0 * s3 + 3.0 * s2) * b + (s3 - s2) * m1;
    const double slope = (6.0 * s2 - 6.0 * s) * a + (3.0 * s2 - 4.0 * s + 1.0) * m0 +
                         (-6.0 * s2 + 6.0 * s) * b + (3.0 * s2 - 2.0 * s) * m1;
    if (!(slope > 0.0)) break;
    s = std::clamp(s - (value - target) / slope, 0.0, 1.0);
  }
  return s;
}

}  // namespace formulation2017
