// Checked elementary functions and the floating-point condition check.
//
// All arithmetic is carried in the extended format (extended::Extended, 64-bit significand).
// Each function reports its own domain and range errors through FATAL with the run-time
// library's codes; underflow silently gives 0. Before reporting its own error a function reports
// any condition already pending, so the first condition raised is the one the user sees.
//
// Division by zero, overflow and invalid operations of the extended arithmetic are kept as
// pending conditions (extended/conditions.h); check_fp_conditions() turns a pending one into
// FATAL (2100 before 2101 before 2136). The console calls it before every write, read and run
// end, so a condition always ends the run before any later output.
#pragma once

#include "extended/extended.h"

namespace console {

using extended::Extended;

// Natural logarithm; 2105 "LN of non-positive argument " for x <= 0.
Extended checked_log(Extended x);

// Exponential rounded to a 32-bit or 64-bit result; 2103 "EXP argument range " when the
// extended result reaches the largest finite value of that width. A large negative argument
// gives 0 silently.
float checked_exp_float(Extended x);
double checked_exp_double(Extended x);

// Square root; 2104 "SQRT of negative argument " for x < 0.
Extended checked_sqrt(Extended x);

// Real power x^y = 2^(y*log2 x) for x > 0; 0 for x = 0 and y > 0; 1 for y = 0;
// 2133 "negative REAL to REAL power " for x < 0 and y not an integer.
Extended checked_pow(Extended x, Extended y);

// Integer power by repeated squaring: the result starts at 1 and a running power at x; the bits
// of |n| are taken from the lowest up, the result multiplied by the running power for each set
// bit, the running power squared while higher set bits remain. Negative n gives 1/result.
// n = 0 gives exactly 1. X: Extended, or another type of the extended format with the same
// operations.
template <class X>
inline X int_pow(X x, int n) {
  unsigned bits = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  const X one(1);
  X result = one;
  X power = x;
  while (bits != 0) {
    if (bits & 1u) result = result * power;
    bits >>= 1;
    if (bits != 0) power = power * power;
  }
  return n < 0 ? one / result : result;
}

// Reports a pending division by zero (2100), overflow (2101) or invalid operation (2136)
// through FATAL; otherwise does nothing.
void check_fp_conditions();

// Clears the pending conditions (used after work whose conditions mean nothing, such as the
// IAPWS-2017 reference values of a comparison).
void clear_fp_conditions();

}  // namespace console
