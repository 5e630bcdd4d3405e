// The error of a double function against MPFR at 128 bits, in ulps of the double result
// (2^-1074 below the normal range), with the worst argument kept, and the floating-point
// conditions a finite normal result must not raise (invalid, division by zero, overflow).
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <random>

namespace binary64_test {

using UnaryReference = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The tally of one range of arguments.
struct Tally {
  long tried = 0;
  long mismatched = 0;      // 0, infinity or NaN where the other is not, or differing
  long spurious_flags = 0;  // invalid, division by zero or overflow with a finite normal result
  double worst_error = 0;   // ulps
  double worst_x = 0, worst_y = 0;
};

// MPFR's variables for the checks of one test, kept to spare their allocation per argument.
class Checker {
 public:
  Checker();
  ~Checker();
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  // f(x) against the reference.
  void unary(double (*f)(double), UnaryReference reference, double x, Tally& tally);
  // binary64::pow(x, y) against mpfr_pow.
  void power(double x, double y, Tally& tally);

 private:
  void compare(double result, bool flagged, double x, double y, Tally& tally);
  mpfr_t x_, y_, exact_, error_;
};

// Prints the tally under its name and expects no mismatch, no spurious condition and a worst
// error below bound.
void expect_within(const char* name, const Tally& tally, double bound);

// The random arguments per function: BINARY64_TEST_ARGUMENTS, or the environment variable
// D2O_BINARY64_ARGUMENTS for one run.
long arguments_per_function();

// A random finite double of any exponent and sign (positive only if positive is set).
double random_finite(std::mt19937_64& random, bool positive);

}  // namespace binary64_test
