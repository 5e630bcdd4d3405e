// Correlation length of the critical terms, IAPWS R17-20 (2020) and IAPWS R18-21 (2021): both
// releases take the same critical exponents, amplitudes and reference temperature.
#include "iapws/critical_enhancement.h"

#include <cmath>

#include "binary64/binary64.h"
#include "iapws/constants.h"
#include "iapws/properties.h"
#include "iapws/reduced_helmholtz.h"

namespace formulation2017 {
namespace {

constexpr double xi0 = 0.13;                    // amplitude of the correlation length, nm
constexpr double gamma0 = 0.06;                 // amplitude of the susceptibility, Gamma0
constexpr double nu_over_gamma = 0.63 / 1.239;  // critical exponents nu and gamma
constexpr double reference_ratio = 1.5;         // reference temperature T_R = 1.5 T*
// p* / (rhoc R), K: zeta = (p* / rhoc) (d rho / d p)_T = (p* / (rhoc R T)) / stability, with
// p* = 21.6618 MPa and rhoc the critical density of IAPWS-2017 (355.99997 kg/m3).
constexpr double pressure_over_density = critical_pressure / (critical_density * gas_constant);

// The residual part on the reference isotherm T_R, tau = 1 / 1.5, built on first use.
const ResidualIsotherm& reference_isotherm() {
  static const ResidualIsotherm isotherm(1.0 / reference_ratio);
  return isotherm;
}

}  // namespace

double correlation_length(double T, double delta, double d) {
  // Unstable, at a spinodal or NaN: no enhancement (a quiet comparison, no invalid flag for NaN).
  if (!std::isgreater(d, 0.0)) return 0.0;
  const double d_reference = stability(delta, reference_isotherm().at(delta));
  // zeta(T) - zeta(T_R) T_R / T = (p* / (rhoc R T)) (1 / d - 1 / d_reference).
  const double delta_chi = delta * pressure_over_density / T * (1.0 / d - 1.0 / d_reference);
  if (!(delta_chi > 0.0)) return 0.0;
  return xi0 * binary64::pow(delta_chi / gamma0, nu_over_gamma);
}

}  // namespace formulation2017
