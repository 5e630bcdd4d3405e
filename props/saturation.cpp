// Saturation curve: ln(p/pc) = (Tc/T) f(theta), theta = 1 - T/Tc, with
// f(theta) = a10 theta^10 - a55 theta^5.5 - a2 theta^2 + a19 theta^1.9 - a1 theta.
// Units: K, kPa. Every constant is a 32-bit float; each step is carried in extended precision
// and rounded to 32 bits where its value is stored.
#include "props/saturation.h"

#include <limits>

#include "console/console.h"
#include "console/fatal_catalogue.h"
#include "extended/conditions.h"
#include "props/arithmetic.h"
#include "props/internal.h"
#include "props/limits.h"
#include "props/routines.h"
#include "props/stop_cause.h"

namespace props {
namespace {

using console::int_pow;
using internal::before_side_effect;
using internal::checked_pow;

constexpr float Tc = critical_temperature;
constexpr float pc = critical_pressure;
constexpr float Tlow = lowest_saturation_temperature;
constexpr float Thigh = highest_saturation_temperature;

// Coefficients of f(theta) and its real exponents.
constexpr float a10 = 4.19174f;
constexpr float a55 = 3.92488f;
constexpr float a2 = 18.1747f;
constexpr float a19 = 17.6012f;
constexpr float a1 = 7.81583f;
constexpr float e55 = 5.5f;
constexpr float e19 = 1.9f;

// Coefficients of the derivative of f, stored rounded (d45 and d09 to six digits).
constexpr float d9 = 41.9174f;
constexpr float d45 = 21.5868f;
constexpr float d1 = 36.3494f;
constexpr float d09 = 33.4423f;
constexpr float d0 = 7.81583f;
constexpr float e45 = 4.5f;
constexpr float e09 = 0.9f;

// Slope of the first estimate of TSD2O: ln(p/pc) ~ m (1 - Tc/T).
constexpr float m = 7.85f;

thread_local SATLST satlst;

// The real powers theta^y (y a nonzero constant) of one theta in the arithmetic X, each with the
// value and conditions checked_pow gives: for theta > 0 that is exp2(y log2 theta), and the
// logarithm of a positive number raises no condition, so log2 theta is formed once for all the
// powers of one theta; for any other theta checked_pow itself.
template <class X>
struct RealPowers {
  float theta = 0.0f;
  X log2_theta{};
  X operator()(float y) const {
    if (!(theta > 0.0f)) return checked_pow(X(theta), X(y));
    return X(elementary::exp2((X(y) * log2_theta).bits()));
  }
};

// The powers of theta in the arithmetic X.
template <class X>
RealPowers<X> powers_of(float theta) {
  if (!(theta > 0.0f)) return {theta};
  return {theta, X(elementary::log2(X(theta).bits()))};
}

// A NaN, which no temperature matches.
constexpr float kNoTemperature = std::numeric_limits<float>::quiet_NaN();

// The latest PSD2O evaluation of the current row in one arithmetic: its temperature
// (kNoTemperature when there is none), its result, the SATLST it wrote, the powers of its theta
// (which the Newton steps of TSD2O take next) and, on the checked path, the conditions it raised.
// PSD2O is a function of T alone, so a second call at that temperature answers from here: a
// table row calls it up to six times at the row's temperature.
template <class X>
struct CurvePoint {
  float T = kNoTemperature;
  float ps = 0.0f;
  SATLST sat;
  RealPowers<X> powers{};
  unsigned raised = 0;
};

thread_local CurvePoint<internal::Checked> checked_point;
thread_local bool checked_points_kept = false;  // true inside a table row of props/rows.h
#if D2O_EXTENDED_HARDWARE
thread_local CurvePoint<internal::Plain> plain_point;
#endif

template <class X>
CurvePoint<X>& curve_point() {
#if D2O_EXTENDED_HARDWARE
  if constexpr (internal::kIsPlain<X>) {
    return plain_point;
  } else
#endif
    return checked_point;
}

// The powers of the theta that PSD2O has just written into SATLST for T, in the arithmetic X.
template <class X>
RealPowers<X> powers_of_last_theta(float T) {
  const CurvePoint<X>& point = curve_point<X>();
  return point.T == T ? point.powers : powers_of<X>(satlst.theta);
}

}  // namespace

const SATLST& saturation_last() {
  return satlst;
}

RememberedBlock internal::saturation_block() {
  return {"PSD2O", std::as_bytes(std::span(&satlst, 1)), [] { satlst = SATLST{}; }};
}

internal::RowSaturationPoints::RowSaturationPoints() {
  checked_point.T = kNoTemperature;
#if D2O_EXTENDED_HARDWARE
  plain_point.T = kNoTemperature;
#endif
  checked_points_kept = true;
}

internal::RowSaturationPoints::~RowSaturationPoints() {
  checked_points_kept = false;
  checked_point.T = kNoTemperature;
}

template <class X>
float internal::PSD2O(float T) {
  if (T < Tlow || T > Thigh) {
    before_side_effect<X>();
    console::WRITEF("(/' *** TEMP.',F9.2,' DEG. K OUT OF RANGE IN PSD2O ***'/)", {T});
    const bool below = T < Tlow;
    record_stop_cause({below ? Cause::temperature_below_curve : Cause::temperature_above_curve, T,
                       0.0f, below ? Tlow : Tc},
                      console::fatal::ln_of_non_positive.code);
    // The logarithm of 0 ends the run with code 2105; it does not return.
    console::checked_log(internal::Checked(0));
  }
  ++internal::counters.psd2o_evaluations;
  // A call at the temperature of the latest evaluation kept is answered from it, and observes
  // what computing it again would: the result and SATLST are functions of T alone, for no step
  // of an evaluation that returns looks at the pending conditions (the exponential's argument
  // lambda = ln(p/pc) lies between -11 and 0 on the curve, far below the 88 from which
  // checked_exp looks; a theta below 0 stops; a theta of 0 gives powers of 0); the count went up
  // above as for an evaluation; and the conditions the evaluation raised are raised again, which
  // leaves the pending ones as its operations would, a condition being a sticky bit. On the
  // checked path an evaluation is kept only in a row and only if no condition was pending before
  // it, so that those pending after it are exactly the ones it raised.
  CurvePoint<X>& point = curve_point<X>();
  if (T == point.T) {
    satlst = point.sat;
    if (point.raised != 0) extended::raise(point.raised);
    return point.ps;
  }
  const unsigned pending_before = internal::kIsPlain<X> ? 0u : extended::pending();
  const float theta = static_cast<float>(X(1) - X(T) / X(Tc));
  satlst.theta = theta;
  // T = Thigh: theta is slightly negative and the real power ends the run with code 2133.
  if (theta < 0.0f) {
    before_side_effect<X>();
    record_stop_cause({Cause::temperature_above_curve, T, 0.0f, Tc},
                      console::fatal::negative_real_power.code);
  }
  const RealPowers<X> powers = powers_of<X>(theta);
  const float q19 = static_cast<float>(powers(e19));
  const float q55 = static_cast<float>(powers(e55));
  const float q10 = static_cast<float>(int_pow(X(theta), 10));
  const X f =
      (((X(a10) * X(q10) - X(a55) * X(q55)) - X(a2) * X(theta) * X(theta)) + X(a19) * X(q19)) -
      X(a1) * X(theta);
  const float lambda = static_cast<float>(X(Tc) / X(T) * f);
  satlst.lambda = lambda;
  const float e = checked_exp_float(X(lambda));
  const float ps = static_cast<float>(X(e) * X(pc));
  // On the plain path the row stands only if nothing was raised.
  if constexpr (internal::kIsPlain<X>)
    point = {T, ps, satlst, powers};
  else if (checked_points_kept && pending_before == 0)
    point = {T, ps, satlst, powers, extended::pending()};
  return ps;
}

template <class X>
float internal::TSD2O(float P) {
  const float r = static_cast<float>(X(P) / X(pc));
  if (!(P > 0.0f)) {
    before_side_effect<X>();
    record_stop_cause({Cause::pressure_not_positive, 0.0f, P, 0.0f},
                      console::fatal::ln_of_non_positive.code);
  }
  const float l = static_cast<float>(checked_log(X(r)));  // P <= 0 ends the run with code 2105
  float T = static_cast<float>(X(Tc) / (X(1) - X(l) / X(m)));
  for (int step = 0; step < 3; ++step) {
    const float ps = PSD2O<X>(T);
    const float dp = static_cast<float>(X(ps) - X(P));
    const float theta = satlst.theta;
    const float lambda = satlst.lambda;
    const RealPowers<X> powers = powers_of_last_theta<X>(T);
    const float r09 = static_cast<float>(powers(e09));
    const float r45 = static_cast<float>(powers(e45));
    const float r9 = static_cast<float>(int_pow(X(theta), 9));
    // dp/dT = -(p/T) (lambda + f'(theta)), from lambda = (Tc/T) f(theta), dtheta/dT = -1/Tc.
    const X bracket =
        ((((X(d9) * X(r9) + X(lambda)) - X(d45) * X(r45)) - X(d1) * X(theta)) + X(d09) * X(r09)) -
        X(d0);
    const float g = static_cast<float>(-(X(ps) / X(T) * bracket));
    T = static_cast<float>(X(T) - X(dp) / X(g));
  }
  return T;
}

template float internal::PSD2O<internal::Checked>(float);
template float internal::TSD2O<internal::Checked>(float);
#if D2O_EXTENDED_HARDWARE
template float internal::PSD2O<internal::Plain>(float);
template float internal::TSD2O<internal::Plain>(float);
#endif

float PSD2O(float T) {
  return internal::PSD2O<internal::Checked>(T);
}

float TSD2O(float P) {
  return internal::TSD2O<internal::Checked>(P);
}

}  // namespace props
