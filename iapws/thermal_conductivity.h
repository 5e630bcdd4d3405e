// Thermal conductivity of heavy water, IAPWS Formulation 2021 (IAPWS R18-21; M. L. Huber et al.,
// J. Phys. Chem. Ref. Data 51, 013102 (2022)): lambda = lambda0(T) lambda1(T, rho) +
// lambda2(T, rho), in mW/(m K).
#pragma once

namespace formulation2017 {

// lambda0 lambda1, mW/(m K), at T (K) and rho (kg/m3, 0 for the dilute-gas limit). Remembers
// nothing.
double thermal_conductivity_background(double T, double rho);

// The critical enhancement lambda2, mW/(m K), at T (K), rho (kg/m3), the isobaric and isochoric
// heat capacities cp and cv (kJ/(kg K)), the full viscosity mu (uPa s, with its critical term)
// and the correlation length xi (nm; 0: no enhancement). This is the full term of the release,
// not its simplified industrial version.
double thermal_conductivity_critical(double T, double rho, double cp, double cv, double mu,
                                     double xi);

}  // namespace formulation2017
