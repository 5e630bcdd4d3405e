// The logarithm as the sum of two doubles and the exponential of such a sum: the two halves of
// the power, internal to this folder.
#pragma once

namespace binary64 {

// hi + lo with |lo| at most half an ulp of hi.
struct DoubleDouble {
  double hi;
  double lo;
};

// log(x) for finite x > 0 (subnormals too), with a relative error of about 2^-70 (the worst
// measured against MPFR 2^-69.9, near 1.0013, where log(x) is small beside its terms).
DoubleDouble log_double_double(double x);

// e^(hi + lo) for |lo| below 2^-24 |hi|, with the error of exp; hi may be any double but a
// NaN, lo is left out where |hi| < 2^-54 or |hi| >= 1024.
double exp_double_double(double hi, double lo);

}  // namespace binary64
