// Bracketed root finders of the library: each keeps an interval known to contain the root, takes
// only steps inside it and stops after a fixed number of steps with ErrorKind::no_convergence.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "iapws/error.h"

namespace formulation2017 {

// Step limit of every iteration in this library.
inline constexpr int max_iterations = 200;

namespace detail {

// The bracketed iteration of newton_in_bracket and halley_in_bracket: fstep(x) returns {f(x),
// f'(x), s}, s the step x - s the iteration takes where f'(x) > 0.
template <class FunctionAndStep, class Tolerance>
double steps_in_bracket(FunctionAndStep fstep, double a, double b, double x0, Tolerance tolerance,
                        const char* what) {
  double x = x0;
  double last_step = b - a, step_before_last = b - a;
  for (int iteration = 0; iteration < max_iterations; ++iteration) {
    const auto [f, df, step] = fstep(x);
    if (f == 0.0) return x;
    if (f < 0.0) {
      a = x;
    } else {
      b = x;
    }
    double next = 0.5 * (a + b);
    if (df > 0.0) {
      const double candidate = x - step;
      const double candidate_step = std::abs(candidate - x);
      if (candidate >= a && candidate <= b) {
        if (candidate_step <= tolerance(candidate)) return candidate;
        if (candidate_step < 0.5 * step_before_last) next = candidate;
      }
    }
    if (b - a <= tolerance(next)) return next;
    step_before_last = last_step;
    last_step = std::abs(next - x);
    x = next;
  }
  throw Error(ErrorKind::no_convergence, std::string("no convergence for ") + what);
}

}  // namespace detail

// Root of an increasing function on [a, b], with f(a) < 0 < f(b) known to the caller (neither
// end is evaluated). fdf(x) returns {f(x), f'(x)}. From x0, a Newton step is taken when it stays
// inside the bracket and is less than half the step before last; otherwise the bracket is
// halved. Converged when a Newton step or the bracket is within tolerance(x). `what` names the
// quantity in the error message.
template <class FunctionAndDerivative, class Tolerance>
double newton_in_bracket(FunctionAndDerivative fdf, double a, double b, double x0,
                         Tolerance tolerance, const char* what) {
  return detail::steps_in_bracket(
      [&](double x) {
        const auto [f, df] = fdf(x);
        return std::tuple{f, df, df > 0.0 ? f / df : 0.0};
      },
      a, b, x0, tolerance, what);
}

// newton_in_bracket with Halley's steps: fddf(x) returns {f(x), f'(x), f''(x)}, and a step is
// the Newton step divided by 1 - f f'' / (2 f'^2) where that correction is below one half (the
// plain Newton step otherwise), in one division. The steps converge cubically near a simple
// root.
template <class FunctionAndDerivatives, class Tolerance>
double halley_in_bracket(FunctionAndDerivatives fddf, double a, double b, double x0,
                         Tolerance tolerance, const char* what) {
  return detail::steps_in_bracket(
      [&](double x) {
        const auto [f, df, ddf] = fddf(x);
        const double half_f_ddf = 0.5 * f * ddf;
        const double step = !(df > 0.0)                            ? 0.0
                            : std::abs(half_f_ddf) < 0.5 * df * df ? f * df / (df * df - half_f_ddf)
                                                                   : f / df;
        return std::tuple{f, df, step};
      },
      a, b, x0, tolerance, what);
}

// Root of a continuous function on [a, b] with f(a) = fa and f(b) = fb of opposite signs, by
// regula falsi with the Illinois modification (no derivative needed). Converged when the
// bracket is within tolerance(x).
template <class Function, class Tolerance>
double illinois_in_bracket(Function f, double a, double fa, double b, double fb,
                           Tolerance tolerance, const char* what) {
  int side = 0;  // which end was kept by the last step: -1 = a, +1 = b
  for (int iteration = 0; iteration < max_iterations; ++iteration) {
    double x = (a * fb - b * fa) / (fb - fa);
    if (!(x > a && x < b)) x = 0.5 * (a + b);
    const double fx = f(x);
    if (fx == 0.0) return x;
    if ((fx < 0.0) == (fa < 0.0)) {
      a = x;
      fa = fx;
      if (side == +1) fb *= 0.5;
      side = +1;
    } else {
      b = x;
      fb = fx;
      if (side == -1) fa *= 0.5;
      side = -1;
    }
    if (b - a <= tolerance(x)) return x;
  }
  throw Error(ErrorKind::no_convergence, std::string("no convergence for ") + what);
}

}  // namespace formulation2017
