// The critical region of the transport formulations of heavy water: the correlation length xi
// that the near-critical terms of the viscosity (IAPWS R17-20) and of the thermal conductivity
// (IAPWS R18-21) share.
#pragma once

namespace formulation2017 {

// Correlation length xi, nm, at temperature T (K) and reduced density delta = rho / rhoc (rhoc of
// IAPWS-2017), where the reduced isothermal slope (d p / d rho)_T / (R T) is `stability`:
// xi = xi0 (Delta chi / Gamma0)^(nu/gamma) with the excess of the reduced symmetrized
// compressibility over its value at the reference temperature 1.5 T*,
//   Delta chi = rhobar [zeta(T) - zeta(1.5 T*) 1.5 T* / T],  zeta = (p* / rhoc) (d rho / d p)_T,
// both zeta at the same density. Zero where Delta chi <= 0 and where the equation is not
// mechanically stable (stability <= 0, or NaN): no enhancement there. One evaluation of the
// residual part, on the isotherm 1.5 T*, which is built once on first use and kept for the run.
double correlation_length(double T, double delta, double stability);

}  // namespace formulation2017
