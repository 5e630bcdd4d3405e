// Partial derivatives by the Jacobian over temperature and density (iapws/derivatives.h).
#include "iapws/derivatives.h"

namespace formulation2017 {
namespace {

// A quantity's derivatives in T at constant rho and in rho at constant T.
struct Slopes {
  double T, rho;
};

Slopes slopes(const State& s, Variable x) {
  switch (x) {
    case Variable::p:
      return {s.dp_dT, s.dp_drho};
    case Variable::T:
      return {1.0, 0.0};
    case Variable::rho:
      return {0.0, 1.0};
    case Variable::v:
      return {0.0, -1.0 / (s.rho * s.rho)};
    case Variable::u:
      return {s.cv, s.du_drho};
    case Variable::h:
      return {s.cv + s.dp_dT / s.rho, s.dh_drho};
    case Variable::s:
      // (ds/drho)_T = -(dp/dT)_rho / rho^2, a Maxwell relation.
      return {s.cv / s.T, -s.dp_dT / (s.rho * s.rho)};
  }
  return {0.0, 0.0};
}

}  // namespace

const char* variable_name(Variable variable) {
  switch (variable) {
    case Variable::p:
      return "p";
    case Variable::T:
      return "T";
    case Variable::rho:
      return "rho";
    case Variable::v:
      return "v";
    case Variable::u:
      return "u";
    case Variable::h:
      return "h";
    case Variable::s:
      return "s";
  }
  return "";
}

bool independent(Variable b, Variable c) {
  const auto density = [](Variable x) { return x == Variable::rho || x == Variable::v; };
  return b != c && !(density(b) && density(c));
}

double partial_derivative(const State& s, Variable of, Variable with_respect_to, Variable holding) {
  const Slopes a = slopes(s, of), b = slopes(s, with_respect_to), c = slopes(s, holding);
  return (a.T * c.rho - a.rho * c.T) / (b.T * c.rho - b.rho * c.T);
}

Coefficients coefficients(const State& s) {
  const double h_T = s.cv + s.dp_dT / s.rho;
  // (dT/dp)_h = h_rho / (p_T h_rho - p_rho h_T), K/kPa; (dp/drho)_s = p_rho + T p_T^2 /
  // (rho^2 cv).
  const double mu = s.dh_drho / (s.dp_dT * s.dh_drho - s.dp_drho * h_T);
  const double dp_drho_s = s.dp_drho + s.T * s.dp_dT * s.dp_dT / (s.rho * s.rho * s.cv);
  return {.kappa_T = 1000.0 / (s.rho * s.dp_drho),
          .alpha_p = s.dp_dT / (s.rho * s.dp_drho),
          .mu_JT = 1000.0 * mu,
          .isentropic_exponent = s.rho / s.p * dp_drho_s,
          .internal_pressure = -s.rho * s.rho * s.du_drho / 1000.0};
}

void set_slopes(State& s, const Coefficients& c) {
  s.dp_drho = 1000.0 / (s.rho * c.kappa_T);
  s.dp_dT = 1000.0 * c.alpha_p / c.kappa_T;
  s.du_drho = -1000.0 * c.internal_pressure / (s.rho * s.rho);
  // h_rho from mu = h_rho / (p_T h_rho - p_rho h_T), mu in K/kPa.
  const double mu = c.mu_JT / 1000.0;
  const double h_T = s.cv + s.dp_dT / s.rho;
  s.dh_drho = mu * s.dp_drho * h_T / (mu * s.dp_dT - 1.0);
}

SaturationSlopes saturation_slopes(const Saturation& saturation) {
  const State& f = saturation.liquid;
  const State& g = saturation.vapour;
  const double dp_dT = (g.h - f.h) / (saturation.T * (g.v() - f.v()));
  const auto density_slope = [dp_dT](const State& s) {
    return partial_derivative(s, Variable::rho, Variable::T, Variable::p) +
           partial_derivative(s, Variable::rho, Variable::p, Variable::T) * dp_dT;
  };
  const auto enthalpy_slope = [dp_dT](const State& s) {
    return partial_derivative(s, Variable::h, Variable::p, Variable::T) +
           partial_derivative(s, Variable::h, Variable::T, Variable::p) / dp_dT;
  };
  return {dp_dT, density_slope(f), density_slope(g), enthalpy_slope(f), enthalpy_slope(g)};
}

}  // namespace formulation2017
