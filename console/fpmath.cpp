#include "console/fpmath.h"

#include <limits>

#include "console/fatal.h"
#include "elementary/elementary.h"
#include "extended/conditions.h"

namespace console {
namespace {

// Ends the run for a function's own error, after any condition that was already pending.
[[noreturn]] void fail(const FatalCondition& condition) {
  check_fp_conditions();
  FATAL(condition);
}

Extended log2(Extended x) {
  return Extended(elementary::log2(x.bits()));
}

Extended exp2(Extended x) {
  return Extended(elementary::exp2(x.bits()));
}

Extended exp(Extended x) {
  return Extended(elementary::exp(x.bits()));
}

// exp(x) rounded to a result whose largest finite value is limit; 2103 when it reaches it.
Extended checked_exp(Extended x, Extended limit) {
  if (x > Extended(88.0)) {  // only here can a 32-bit or 64-bit result reach its largest value
    check_fp_conditions();
    const Extended e = exp(x);
    if (!(e < limit)) {
      clear_fp_conditions();
      FATAL(fatal::exp_argument_range);
    }
    return e;
  }
  return exp(x);
}

}  // namespace

Extended checked_log(Extended x) {
  if (x <= Extended(0)) fail(fatal::ln_of_non_positive);
  return Extended(elementary::log(x.bits()));
}

float checked_exp_float(Extended x) {
  return static_cast<float>(checked_exp(x, Extended(std::numeric_limits<float>::max())));
}

double checked_exp_double(Extended x) {
  return static_cast<double>(checked_exp(x, Extended(std::numeric_limits<double>::max())));
}

Extended checked_sqrt(Extended x) {
  if (x < Extended(0)) fail(fatal::sqrt_of_negative);
  return sqrt(x);
}

Extended checked_pow(Extended x, Extended y) {
  const Extended zero(0);
  if (y == zero) return Extended(1);
  if (x > zero) return exp2(y * log2(x));
  if (x == zero) return y > zero ? zero : Extended(1) / x;  // a negative power of 0 divides by zero
  if (nearest_integer(y) != y) fail(fatal::negative_real_power);
  const Extended magnitude = exp2(y * log2(-x));
  const Extended half_y = y * Extended(0.5);  // exact: y is an integer here
  return nearest_integer(half_y) == half_y ? magnitude : -magnitude;
}

void check_fp_conditions() {
  const unsigned raised = extended::pending();
  if (raised == 0) return;
  clear_fp_conditions();
  if (raised & extended::kDivideByZero) FATAL(fatal::real_divide_by_zero);
  if (raised & extended::kOverflow) FATAL(fatal::real_math_overflow);
  FATAL(fatal::real_indefinite);
}

void clear_fp_conditions() {
  extended::take();
}

}  // namespace console
