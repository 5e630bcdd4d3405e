// Checked elementary functions and the floating-point condition check.
//
// All arithmetic is carried in x86-64 extended precision (long double, 64-bit significand).
// Each function reports its own domain and range errors through FATAL with the run-time
// library's codes; underflow silently gives 0. Before reporting its own error a function reports
// any condition already pending, so the first condition raised is the one the user sees.
//
// Division by zero, overflow and invalid operations of plain arithmetic leave their sticky
// flags in the floating-point status; check_fp_conditions() turns a pending flag into FATAL
// (2100 before 2101 before 2136). The console calls it before every write, read and run end, so
// a condition always ends the run before any later output.
#pragma once

namespace console {

// Natural logarithm; 2105 "LN of non-positive argument " for x <= 0.
long double checked_log(long double x);

// Exponential rounded to a 32-bit or 64-bit result; 2103 "EXP argument range " when the
// extended result reaches the largest finite value of that width. A large negative argument
// gives 0 silently.
float checked_exp_float(long double x);
double checked_exp_double(long double x);

// Square root; 2104 "SQRT of negative argument " for x < 0.
long double checked_sqrt(long double x);

// Real power x^y = 2^(y*log2 x) for x > 0; 0 for x = 0 and y > 0; 1 for y = 0;
// 2133 "negative REAL to REAL power " for x < 0 and y not an integer.
long double checked_pow(long double x, long double y);

// Integer power by repeated squaring: the result starts at 1 and a running power at x; the bits
// of |n| are taken from the lowest up, the result multiplied by the running power for each set
// bit, the running power squared while higher set bits remain. Negative n gives 1/result.
// n = 0 gives exactly 1.
inline long double int_pow(long double x, int n) {
  unsigned bits = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  long double result = 1.0L;
  long double power = x;
  while (bits != 0) {
    if (bits & 1u) result *= power;
    bits >>= 1;
    if (bits != 0) power *= power;
  }
  return n < 0 ? 1.0L / result : result;
}

// Reports a pending division by zero (2100), overflow (2101) or invalid operation (2136)
// through FATAL; otherwise does nothing. Inexact, underflow and denormal flags are ignored.
void check_fp_conditions();

// Clears the sticky flags (used after work whose flags mean nothing, such as parsing input).
void clear_fp_conditions();

}  // namespace console
