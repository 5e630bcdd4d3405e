// The logarithm as the sum of two doubles and the exponential of such a sum: the two halves of
// the power, internal to this folder.
#pragma once

namespace binary64 {

// hi + lo with |lo| at most half an ulp of hi.
struct DoubleDouble {
  double hi;
  double lo;
};

// log(x) for finite x > 0 (subnormals too), with a relative error below 2^-68.
DoubleDouble log_double_double(double x);

// e^(hi + lo) for |lo| below 2^-20 |hi|, rounded to the nearest double with the error of exp;
// hi may be any double but a NaN.
double exp_double_double(double hi, double lo);

}  // namespace binary64
