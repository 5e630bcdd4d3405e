// Reduced Helmholtz energy of heavy water, IAPWS Formulation 2017 (IAPWS R16-17(2018)):
// phi(delta, tau) = f / (R T) = phi0(delta, tau) + phir(delta, tau), with the reduced density
// delta = rho / rhoc and the inverse reduced temperature tau = Tc / T.
#pragma once

#include <array>

namespace formulation2017 {

// Number of terms of the residual part.
inline constexpr int residual_term_count = 24;

// One part of the reduced Helmholtz energy and its partial derivatives: d = d/d(delta) and
// t = d/d(tau) with the other variable held constant.
struct Derivatives {
  double phi, d, dd, t, tt, dt;
};

// Ideal-gas part phi0 and its derivatives (dt is identically zero). Requires delta > 0, tau > 0.
Derivatives ideal_part(double delta, double tau);

// The same with ln(tau) given (as ResidualIsotherm keeps it).
Derivatives ideal_part(double delta, double tau, double log_tau);

// Residual part phir on one isotherm. Every term is n * A(delta) * B(tau); the constructor
// computes the tau factors B, dB/dtau and d2B/dtau2 of all terms once, so that evaluations at
// many densities of one temperature (root searches) cost only the density factors.
class ResidualIsotherm {
 public:
  explicit ResidualIsotherm(double tau);

  double tau() const { return tau_; }
  double log_tau() const { return log_tau_; }

  // phir and its derivatives at reduced density delta > 0.
  Derivatives at(double delta) const;

  // The delta derivatives of phir alone, d and dd, at reduced density delta > 0: what the
  // pressure and its slope need, for the steps of a density search.
  struct DensityDerivatives {
    double d, dd;
  };
  DensityDerivatives density_derivatives(double delta) const;

  // phir_d in the limit of zero density (the reduced second virial coefficient B rho_c): the
  // start of a dilute vapour's density search, from the tau factors alone.
  double zero_density_slope() const;

 private:
  double tau_, log_tau_;
  std::array<double, residual_term_count> b_, b_t_, b_tt_;
};

// The tau derivatives phi_t to phi_tttt of one part at one density: the internal energy
// u = R Tc phi_t, cv = -R tau^2 phi_tt and the slopes of phi_tt, for Halley's steps in tau and
// their error.
struct TemperatureDerivatives {
  double t, tt, ttt, tttt;
};

// The transcendentals of the ideal-gas part's temperature terms at one tau: exp(b_i tau) of its
// four Einstein terms, b_i = u_i / Tc.
inline constexpr int einstein_term_count = 4;
struct IdealFactors {
  double tau;
  std::array<double, einstein_term_count> exp_b_tau;
};
IdealFactors ideal_factors(double tau);

// Those of the ideal-gas part at tau > 0 (they do not depend on the density), each within a few
// roundings: for the steps of a search in temperature, not for a state.
TemperatureDerivatives ideal_temperature_derivatives(double tau);
TemperatureDerivatives ideal_temperature_derivatives(const IdealFactors& factors);

// phi0 and its derivatives at reduced density delta and factors.tau, ln(tau) given: within a few
// roundings of ideal_part(delta, tau) (exp(b tau) - 1 from exp(b tau) loses at most 1.6 ulp to
// the subtraction where b tau is least, 0.37 at 825 K, in a term of weight 0.011; the quotients
// by it are products with its reciprocal, and ln(1 - exp(-b tau)) of the last term a short
// series where exp(-b tau) is small).
Derivatives ideal_part(double delta, double log_tau, const IdealFactors& factors);

// The temperature factors B of all terms of the residual part at one tau (tau^t, times the
// Gaussian exp(-beta (tau - gamma)^2)), with tau and ln(tau).
struct TemperatureFactors {
  double tau, log_tau;
  std::array<double, residual_term_count> b;
};
TemperatureFactors temperature_factors(double tau, double log_tau);

// The factors at tau from those at a nearby near.tau, without an exponential or a logarithm
// where tau lies close enough: ln(tau) = ln(tau0) + ln(1 + e), e = (tau - tau0) / tau0, and
// each B times exp(y) of the change y of its exponent, both by short series whose truncation is
// below 1/16 of a rounding (the bounds with the series); the direct exponential for a term whose
// y lies beyond them, and temperature_factors() where e does. Each B is B0 exp(y) to 0.6 ulp:
// its error is B0's (the exponential's, and its argument's) and that.
TemperatureFactors nearby_temperature_factors(const TemperatureFactors& near, double tau);

// The same for the ideal part's factors: exp(b tau) = exp(b tau0) exp(b (tau - tau0)).
IdealFactors nearby_ideal_factors(const IdealFactors& near, double tau);

// Residual part phir on one isochore: the counterpart of ResidualIsotherm. The constructor
// computes the density factors n A, A'/A and A''/A of all terms once, so that evaluations at
// many temperatures of one density (searches in T) cost only the temperature factors. at()
// gives the same numbers as ResidualIsotherm(tau).at(delta), to the bit.
class ResidualIsochore {
 public:
  explicit ResidualIsochore(double delta);

  // phir and its derivatives at tau > 0, ln(tau) given.
  Derivatives at(double tau, double log_tau) const;

  // The same from the temperature factors at factors.tau.
  Derivatives at(const TemperatureFactors& factors) const;

  // The same with the quotients by tau taken as products with 1 / tau: within a rounding of
  // at() in each term, for a state that need not be at()'s to the bit.
  Derivatives at_by_reciprocal(const TemperatureFactors& factors) const;

  // The tau derivatives of phir alone at factors.tau, each within a few roundings: for the steps
  // of a search in temperature.
  TemperatureDerivatives temperature_derivatives(const TemperatureFactors& factors) const;

 private:
  std::array<double, residual_term_count> a_, g_, h_;
};

// Residual part phir and its derivatives at one state.
inline Derivatives residual_part(double delta, double tau) {
  return ResidualIsotherm(tau).at(delta);
}

// The same at one state in one pass, ln(tau) given, each Gaussian term's density and temperature
// factors under one exponential: cheaper than an isotherm for a single density, equal to it
// within a few roundings.
Derivatives residual_point(double delta, double tau, double log_tau);

}  // namespace formulation2017
