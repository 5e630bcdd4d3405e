// Exact sums and products of two doubles, each as a rounded value and its rounding error, for
// the functions of this folder. Every step is one binary64 operation in the order written, so
// the last bits are the same on every platform with IEEE-754 double arithmetic, round to
// nearest and no wider intermediates (which this header refuses to build without).
#pragma once

#include "binary64/double_bits.h"

namespace binary64 {

// A value as the sum of two doubles, high the rounded sum, low what rounding left out.
struct Sum {
  double high, low;
};

// a + b and its rounding error, for |a| >= |b| (or a = 0).
inline Sum fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, (a - s) + b};
}

// a + b and its rounding error, for any finite a and b.
inline Sum two_sum(double a, double b) {
  const double s = a + b;
  const double b_part = s - a;
  return {s, (a - (s - b_part)) + (b - b_part)};
}

// a split into a high half of 26 significant bits and a low half (Veltkamp), so that products
// of halves are exact; for |a| < 2^995.
inline Sum split(double a) {
  const double c = 0x1.0000002p27 * a;  // 2^27 + 1
  const double high = c - (c - a);
  return {high, a - high};
}

// a * b and its rounding error (Dekker), for products that neither overflow nor underflow.
inline Sum two_product(double a, double b) {
  const double p = a * b;
  const Sum x = split(a), y = split(b);
  return {p, ((x.high * y.high - p) + x.high * y.low + x.low * y.high) + x.low * y.low};
}

}  // namespace binary64
