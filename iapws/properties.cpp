// Thermodynamic properties from the reduced Helmholtz energy: p = rho R T (1 + delta phir_d),
// u = R T tau phi_t, h = R T (1 + tau phi_t + delta phir_d), s = R (tau phi_t - phi),
// cv = -R tau^2 phi_tt, cp and w from the standard relations. R in kJ/(kg K).
#include "iapws/properties.h"

#include <cmath>
#include <limits>

namespace formulation2017 {

State properties(const ResidualIsotherm& residual, double T, double delta) {
  return properties_with_parts(residual, T, delta).state;
}

StateWithParts properties_with_parts(const ResidualIsotherm& residual, double T, double delta) {
  const double tau = residual.tau();
  const Derivatives i = ideal_part(delta, tau);
  const Derivatives r = residual.at(delta);
  const double rt = gas_constant * T;
  const double z = compressibility(delta, r);
  const double phi_t = i.t + r.t;
  const double phi_tt = i.tt + r.tt;
  const double d = stability(delta, r);
  const double e = z - delta * tau * r.dt;
  const double cv = -gas_constant * tau * tau * phi_tt;
  const double w2 = 1000.0 * rt * (d - e * e / (tau * tau * phi_tt));
  constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
  State s;
  s.T = T;
  s.rho = delta * critical_density;
  s.p = s.rho * rt * z;
  s.u = rt * tau * phi_t;
  s.h = rt * (tau * phi_t + z);
  s.s = gas_constant * (tau * phi_t - i.phi - r.phi);
  s.cv = cv;
  // At a spinodal cp is infinite; inside the unstable region w is not real. Both are written
  // without raising a floating-point exception flag.
  s.cp = d != 0.0 ? cv + gas_constant * e * e / d : std::numeric_limits<double>::infinity();
  s.w = w2 >= 0.0 ? std::sqrt(w2) : not_a_number;
  return {s, i, r};
}

}  // namespace formulation2017
