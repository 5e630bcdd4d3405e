// The arithmetics the property routines are written in, as the template parameter X of their
// bodies: Checked, the extended type whose every operation raises its floating-point conditions,
// and on the x87 Plain, which computes the same values and leaves the conditions of its
// arithmetic to the hardware's status word (props/rows.cpp decides whether a row computed in it
// stands). A routine's body is the same text for both; what differs is here: the checked
// elementary functions, and what happens where a routine is about to write a diagnostic, record
// the cause of a stop or look at the pending conditions.
#pragma once

#include <type_traits>

#include "console/fpmath.h"
#include "elementary/elementary.h"
#include "extended/extended.h"

namespace props::internal {

using Checked = extended::Extended;
#if D2O_EXTENDED_HARDWARE
using Plain = extended::PlainHardwareExtended;
#endif

// Thrown by a routine on the plain path where the checked path would write, record a stop
// cause or read the pending conditions: the row is then computed on the checked path, which
// does so.
struct LeavePlainPath {};

template <class X>
inline constexpr bool kIsPlain = !std::is_same_v<X, Checked>;

// Called first on every branch of a routine that writes a diagnostic, records the cause of a
// stop or reads the pending conditions. Does nothing on the checked path.
template <class X>
inline void before_side_effect() {
  if constexpr (kIsPlain<X>) throw LeavePlainPath{};
}

// The checked elementary functions of console/fpmath.h, for either arithmetic.
inline Checked checked_log(Checked x) {
  return console::checked_log(x);
}
inline Checked checked_pow(Checked x, Checked y) {
  return console::checked_pow(x, y);
}
inline float checked_exp_float(Checked x) {
  return console::checked_exp_float(x);
}
inline double checked_exp_double(Checked x) {
  return console::checked_exp_double(x);
}

// double((X(a) * X(b)) * (X(c) * X(d) + X(e)) + X(f)): in software mostly on doubles
// (extended/double_steps.h), the same bits.
template <class X>
inline double scaled_multiply_add_to_double(float a, double b, double c, double d, double e,
                                            double f) {
  if constexpr (std::is_same_v<X, extended::SoftwareExtended>)
    return X::scaled_multiply_add_to_double(a, b, c, d, e, f);
  else
    return static_cast<double>((X(a) * X(b)) * (X(c) * X(d) + X(e)) + X(f));
}

#if D2O_EXTENDED_HARDWARE
// On the plain path, the same values where console's functions end in a result without looking
// at the pending conditions; everywhere else (a logarithm of a number not above 0, a real power
// of a number not above 0, an exponential that may reach the largest float) the path is left.
inline Plain checked_log(Plain x) {
  if (!(x > Plain(0))) throw LeavePlainPath{};
  return Plain(elementary::log(x.bits()));
}
inline Plain checked_pow(Plain x, Plain y) {
  if (y == Plain(0)) return Plain(1);
  if (!(x > Plain(0))) throw LeavePlainPath{};
  return Plain(elementary::exp2((y * Plain(elementary::log2(x.bits()))).bits()));
}
inline Plain plain_exp(Plain x) {
  if (x > Plain(88.0)) throw LeavePlainPath{};
  return Plain(elementary::exp(x.bits()));
}
inline float checked_exp_float(Plain x) {
  return static_cast<float>(plain_exp(x));
}
inline double checked_exp_double(Plain x) {
  return static_cast<double>(plain_exp(x));
}
#endif

}  // namespace props::internal
