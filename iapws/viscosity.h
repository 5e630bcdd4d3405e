// Viscosity of heavy water, IAPWS Formulation 2020 (IAPWS R17-20; M. J. Assael et al.,
// J. Phys. Chem. Ref. Data 50, 033102 (2021)): mu = mu0(T) mu1(T, rho) mu2(T, rho), in uPa s.
#pragma once

namespace formulation2017 {

// Reducing constants of the transport formulations of heavy water: T* = 643.847 K (the critical
// temperature of IAPWS-2017) and rho* = 356 kg/m3 (rounded, unlike rhoc of IAPWS-2017).
inline constexpr double transport_reducing_density = 356.0;

// Which viscosity: the full formulation, or the industrial form that leaves out the critical
// term (mu2 = 1), as the release recommends for industrial use.
enum class ViscosityForm { full, industrial };

// mu0 mu1, uPa s, at T (K) and rho (kg/m3, 0 for the dilute-gas limit). Remembers nothing.
double viscosity_background(double T, double rho);

// The critical factor mu2 at the correlation length xi (nm; 0: no enhancement).
double viscosity_critical_factor(double xi);

}  // namespace formulation2017
