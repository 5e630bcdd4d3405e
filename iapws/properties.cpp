// Thermodynamic properties from the reduced Helmholtz energy: p = rho R T (1 + delta phir_d),
// u = R T tau phi_t, h = R T (1 + tau phi_t + delta phir_d), s = R (tau phi_t - phi),
// cv = -R tau^2 phi_tt, cp and w from the standard relations; the slopes (dp/dT)_rho =
// rho R (1 + delta phir_d - delta tau phir_dt), (dp/drho)_T = R T (1 + 2 delta phir_d + delta^2
// phir_dd), (du/drho)_T = (R T / rho) delta tau phir_dt and (dh/drho)_T = (R T / rho) (delta phir_d
// + delta^2 phir_dd + delta tau phir_dt). R in kJ/(kg K).
#include "iapws/properties.h"

#include <cmath>
#include <limits>

#include "binary64/binary64.h"
#include "iapws/constants.h"

namespace formulation2017 {

namespace {

// The state at reduced density delta and T (K), tau = critical_temperature / T, from the parts.
StateWithParts assemble(double T, double delta, double tau, const Derivatives& i,
                        const Derivatives& r) {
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
  // The energies' slopes in density from the residual part alone: their ideal-gas parts do
  // not depend on density, and writing them as differences of p / rho^2 and dp/drho / rho
  // would cancel to their residual parts in a dilute gas.
  const double rt_over_rho = rt / s.rho;
  const double r_dt = delta * tau * r.dt;
  s.dp_dT = s.rho * gas_constant * e;
  s.dp_drho = rt * d;
  s.du_drho = rt_over_rho * r_dt;
  s.dh_drho = rt_over_rho * (delta * r.d + delta * delta * r.dd + r_dt);
  return {s, i, r};
}

}  // namespace

State properties_from_parts(double T, double delta, const Derivatives& ideal,
                            const Derivatives& residual) {
  return assemble(T, delta, critical_temperature / T, ideal, residual).state;
}

State properties(const ResidualIsotherm& residual, double T, double delta) {
  return properties_with_parts(residual, T, delta).state;
}

State properties(const ResidualIsochore& residual, double T, double delta) {
  const double tau = critical_temperature / T;
  const double log_tau = binary64::log(tau);
  return assemble(T, delta, tau, ideal_part(delta, tau, log_tau), residual.at(tau, log_tau)).state;
}

StateWithParts properties_with_parts(const ResidualIsotherm& residual, double T, double delta) {
  const double tau = residual.tau();
  return assemble(T, delta, tau, ideal_part(delta, tau, residual.log_tau()), residual.at(delta));
}

StateWithParts point_properties_with_parts(double T, double delta) {
  const double tau = critical_temperature / T;
  const double log_tau = binary64::log(tau);
  return assemble(T, delta, tau, ideal_part(delta, tau, log_tau),
                  residual_point(delta, tau, log_tau));
}

}  // namespace formulation2017
