// Density solver. Units: kPa, K, kg/m3, m3/kg. Constants are 32-bit unless marked 64-bit;
// each formula is carried in extended precision and each working value rounded to its width
// (32-bit or 64-bit) when it is stored.
#include "props/density.h"

#include <utility>

#include "console/console.h"
#include "console/fatal_catalogue.h"
#include "props/arithmetic.h"
#include "props/helmholtz.h"
#include "props/internal.h"
#include "props/limits.h"
#include "props/routines.h"
#include "props/stop_cause.h"

namespace props {
namespace {

using internal::before_side_effect;
using internal::Checked;
using internal::checked_exp_float;

constexpr float Tmax = highest_density_temperature;
constexpr float Pmax = highest_density_pressure;
constexpr float Tliquid = 643.889f;  // highest temperature that can take the liquid start

// Liquid start: ln rho = c0 + c1 T - c2 T^2 + c3 T^3 - c4 T^4.
constexpr float c0 = 0.7955953f;
constexpr float c1 = 0.0614442f;
constexpr float c2 = 0.0002222647f;
constexpr float c3 = 3.501397e-7f;
constexpr float c4 = 2.062136e-10f;

// Vapour start: the Dieterici equation P = R T/(v - bD) exp(-aD/(R T v)).
constexpr float kTcA = critical_temperature;  // in aD
constexpr float kTcB = 643.19f;               // the critical temperature in bD (not 643.89)
constexpr float kPc = critical_pressure;      // in aD and bD
constexpr float kE = 2.718282f;               // base of the natural logarithm
constexpr float kFour = 4.0f;
constexpr float kDietericiTolerance = 0.01f;

// Newton stage.
constexpr double kDensityStep = 1e-5;  // relative, 64-bit
constexpr float kNewtonTolerance = 1e-5f;
constexpr double kOne = 1.0;  // 64-bit, in 1/v
constexpr double kTwo = 2.0;  // 64-bit, in the difference quotients

// The last computation: its pressure, its temperature (64-bit widening) and the density it
// found (the last Newton iterate, 64-bit). A repeat of P and T answers from them. All 0 at start.
struct RememberedDensity {
  float Pm = 0.0f;
  double Tm = 0.0;
  double rhom = 0.0;
};

thread_local RememberedDensity memory;

template <class X>
bool positive_finite(X x) {
  return x > X(0) && is_finite(x);
}

// Writes the message record and P and T, records the cause, then ends the run with code 2104
// (the square root of -1, as the legacy routine did). Does not return.
void stop(const char* message_format, float P, float T, Cause cause, float limit) {
  console::WRITEF(message_format);
  console::WRITEL({P, T});
  record_stop_cause({cause, T, P, limit}, console::fatal::sqrt_of_negative.code);
  console::checked_sqrt(Checked(-1));
}

template <class X>
void stop_no_guess(float P, float T) {
  before_side_effect<X>();
  const auto [cause, limit] = T > Tmax   ? std::pair{Cause::temperature_above_density_range, Tmax}
                              : P > Pmax ? std::pair{Cause::pressure_above_density_range, Pmax}
                                         : std::pair{Cause::pressure_not_positive, 0.0f};
  stop("(/' *** NO GUESS IN RHOD2O SUBR ***  P(KPa),T(K)=')", P, T, cause, limit);
}

// A floating-point condition raised by the iteration is reported first, with its own code.
template <class X>
void stop_no_convergence(float P, float T) {
  before_side_effect<X>();
  console::check_fp_conditions();
  stop("(/' *** NO CONVERGENCE IN RHOD2O SUBR ***  P(KPa),T(K)=')", P, T, Cause::no_convergence,
       0.0f);
}

// Liquid starting density, kg/m3, from the correlation in T.
template <class X>
double liquid_start(float T) {
  const float T3 = static_cast<float>(console::int_pow(X(T), 3));
  const float T4 = static_cast<float>(console::int_pow(X(T), 4));
  const float s = static_cast<float>(X(c1) * X(T) - X(T) * X(T) * X(c2) + X(T3) * X(c3) -
                                     X(T4) * X(c4) + X(c0));
  return checked_exp_float(X(s));
}

// Vapour starting density, kg/m3: the Dieterici volume by Newton's method from the ideal gas,
// at most MAXPASS passes, ending when the relative change is at most 0.01.
template <class X>
double vapour_start(float P, float T) {
  const float x = static_cast<float>(X(kTcA) * X(RGAS) / X(kE));
  const float x2 = static_cast<float>(X(x) * X(x));
  const float aD = static_cast<float>(X(x2) * X(kFour) / X(kPc));
  const float e2 = static_cast<float>(X(kE) * X(kE));
  const float bD = static_cast<float>(X(kTcB) * X(RGAS) / (X(e2) * X(kPc)));
  float v = static_cast<float>(X(RGAS) * X(T) / X(P));
  for (int pass = 1;; ++pass) {
    const float v_old = v;
    const float argument = static_cast<float>(-(X(aD) / (X(RGAS) * X(T) * X(v_old))));
    const float q = checked_exp_float(X(argument));
    const float g = static_cast<float>(X(RGAS) * X(q) * X(T) - (X(v_old) - X(bD)) * X(P));
    const float g_prime = static_cast<float>(X(aD) * X(q) / (X(v_old) * X(v_old)) - X(P));
    v = static_cast<float>(X(v_old) - X(g) / X(g_prime));
    const float change = static_cast<float>(abs(X(v) - X(v_old)) / X(v));
    internal::counters.last_dieterici_passes = pass;
    // The change test passes for any negative v, so the volume is checked as well.
    if (change <= kDietericiTolerance) {
      if (!positive_finite(X(v))) stop_no_convergence<X>(P, T);
      break;
    }
    if (pass == MAXPASS || !is_finite(X(v))) stop_no_convergence<X>(P, T);
  }
  return static_cast<double>(X(kOne) / X(v));
}

// Newton's method on p(rho) - P with p = rho^2 da/drho, the derivatives central differences of
// AD2O; at most MAXPASS passes, ending when the relative correction is at most 1e-5.
template <class X>
double newton(float P, float T, double rho) {
  const double T64 = T;
  for (int pass = 1;; ++pass) {
    if (!positive_finite(X(rho))) stop_no_convergence<X>(P, T);
    const float rho_s = static_cast<float>(X(rho));
    const double delta = X::multiply_to_double(rho, kDensityStep);
    const double a_plus = internal::AD2O<X>(X::add_to_double(rho, delta), T64);
    const double a_zero = internal::AD2O<X>(rho, T64);
    const double a_minus = internal::AD2O<X>(X::subtract_to_double(rho, delta), T64);
    const double a1 = static_cast<double>((X(a_plus) - X(a_minus)) / (X(delta) * X(kTwo)));
    const double a2 = static_cast<double>(((X(a_plus) - X(kTwo) * X(a_zero)) + X(a_minus)) /
                                          (X(delta) * X(delta)));
    const float f = static_cast<float>(X(rho) * X(rho) * X(a1) - X(P));
    const float f_prime = static_cast<float>((X(kTwo) * X(a1) + X(rho) * X(a2)) * X(rho));
    rho = static_cast<double>(X(rho_s) - X(f) / X(f_prime));
    const float change = static_cast<float>(abs((X(rho) - X(rho_s)) / X(rho_s)));
    internal::counters.last_newton_passes = pass;
    if (change <= kNewtonTolerance) break;
    if (pass == MAXPASS) stop_no_convergence<X>(P, T);
  }
  if (!positive_finite(X(rho))) stop_no_convergence<X>(P, T);
  return rho;
}

}  // namespace

void refuse_density(float P, float T) {
  stop_no_guess<Checked>(P, T);
}

RememberedBlock internal::density_block() {
  return {"RHOD2O", std::as_bytes(std::span(&memory, 1)), [] { memory = RememberedDensity{}; }};
}

template <class X>
float internal::RHOD2O(float P, float T) {
  if (P == memory.Pm && T == memory.Tm) return static_cast<float>(X(memory.rhom));
  memory.Pm = P;
  memory.Tm = T;
  // Beyond the starting densities; a pressure not above 0 has no vapour start either.
  if (T > Tmax || P > Pmax || P <= 0.0f) stop_no_guess<X>(P, T);
  ++internal::counters.density_solutions;
  const bool may_be_liquid = T <= Tliquid;
  const float Ps = PSD2O<X>(T);
  internal::counters.last_dieterici_passes = 0;
  internal::counters.last_newton_passes = 0;
  const double start = may_be_liquid && P > Ps ? liquid_start<X>(T) : vapour_start<X>(P, T);
  memory.rhom = newton<X>(P, T, start);
  return static_cast<float>(X(memory.rhom));
}

template float internal::RHOD2O<internal::Checked>(float, float);
#if D2O_EXTENDED_HARDWARE
template float internal::RHOD2O<internal::Plain>(float, float);
#endif

float RHOD2O(float P, float T) {
  return internal::RHOD2O<Checked>(P, T);
}

}  // namespace props
