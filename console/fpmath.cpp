#include "console/fpmath.h"

#include <cfenv>
#include <cfloat>
#include <cmath>

#include "console/fatal.h"

namespace console {
namespace {

constexpr int kFatalFlags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

// Ends the run for a function's own error, after any condition that was already pending.
[[noreturn]] void fail(const FatalCondition& condition) {
  check_fp_conditions();
  FATAL(condition);
}

// exp(x) rounded to a result whose largest finite value is limit; 2103 when it reaches it.
long double checked_exp(long double x, long double limit) {
  if (x > 88.0L) {  // only here can a 32-bit or 64-bit result reach its largest value
    check_fp_conditions();
    const long double e = std::exp(x);
    if (!(e < limit)) {
      clear_fp_conditions();
      FATAL(fatal::exp_argument_range);
    }
    return e;
  }
  return std::exp(x);
}

}  // namespace

long double checked_log(long double x) {
  if (x <= 0.0L) fail(fatal::ln_of_non_positive);
  return std::log(x);
}

float checked_exp_float(long double x) {
  return static_cast<float>(checked_exp(x, static_cast<long double>(FLT_MAX)));
}

double checked_exp_double(long double x) {
  return static_cast<double>(checked_exp(x, static_cast<long double>(DBL_MAX)));
}

long double checked_sqrt(long double x) {
  if (x < 0.0L) fail(fatal::sqrt_of_negative);
  return std::sqrt(x);
}

long double checked_pow(long double x, long double y) {
  if (y == 0.0L) return 1.0L;
  if (x > 0.0L) return std::exp2(y * std::log2(x));
  if (x == 0.0L) return y > 0.0L ? 0.0L : 1.0L / x;  // a negative power of 0 divides by zero
  if (std::nearbyint(y) != y) fail(fatal::negative_real_power);
  const long double magnitude = std::exp2(y * std::log2(-x));
  return std::fmod(y, 2.0L) == 0.0L ? magnitude : -magnitude;
}

void check_fp_conditions() {
  const int raised = std::fetestexcept(kFatalFlags);
  if (raised == 0) return;
  clear_fp_conditions();
  if (raised & FE_DIVBYZERO) FATAL(fatal::real_divide_by_zero);
  if (raised & FE_OVERFLOW) FATAL(fatal::real_math_overflow);
  FATAL(fatal::real_indefinite);
}

void clear_fp_conditions() {
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace console
