// The critical region of the transport formulations of heavy water: the correlation length xi
// that the near-critical terms of the viscosity (IAPWS R17-20) and of the thermal conductivity
// (IAPWS R18-21) share.
#pragma once

#include "iapws/helmholtz.h"

namespace iapws2017 {

// Correlation length xi, nm, at reduced density delta = rho / rhoc (rhoc of IAPWS-2017) on the
// isotherm T (K) whose residual part r is given there: xi = xi0 (Delta chi / Gamma0)^(nu/gamma)
// with the excess of the reduced symmetrized compressibility over its value at the reference
// temperature 1.5 T*,
//   Delta chi = rhobar [zeta(T) - zeta(1.5 T*) 1.5 T* / T],  zeta = (p* / rhoc) (d rho / d p)_T,
// both zeta at the same density. Zero where Delta chi <= 0 and where the equation is not
// mechanically stable ((d p / d rho)_T <= 0): no enhancement there. One more evaluation of the
// residual part, on the isotherm 1.5 T*, which is built once on first use and kept for the run.
double correlation_length(double T, double delta, const Derivatives& r);

}  // namespace iapws2017
