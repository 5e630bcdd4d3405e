// The dilute-gas limit shared by the viscosity and the thermal conductivity releases:
// Tbar^0.5 sum_k n_k Tbar^k / sum_k d_k Tbar^k, in reduced temperature Tbar.
#pragma once

#include <cmath>
#include <cstddef>

namespace formulation2017 {

// n_k and d_k of one power of Tbar.
struct DiluteTerm {
  double numerator, denominator;
};

// The dilute-gas value (reduced) at reduced temperature t, the terms in rising powers of t.
template <std::size_t N>
double dilute_gas_value(double t, const DiluteTerm (&terms)[N]) {
  double numerator = 0.0, denominator = 0.0, power = 1.0;
  for (const DiluteTerm& term : terms) {
    numerator += term.numerator * power;
    denominator += term.denominator * power;
    power *= t;
  }
  return std::sqrt(t) * numerator / denominator;
}

}  // namespace formulation2017
