// Helmholtz free energy of heavy water, the equation of state of the library.
#pragma once

namespace props {

// The gas constant of heavy water, kJ/(kg K), a 32-bit constant read by AD2O and RHOD2O.
inline constexpr float RGAS = 0.41515f;

// Specific Helmholtz free energy, kJ/kg, at density RHO in kg/m3 and temperature T in K
// (RHO > 0 and T > 0, not tested). Remembers the temperature parts psi0 of the last two
// temperatures it was called at and reuses each only for exactly its T (the one before the
// latest raising again the conditions its computation raised), so the result depends on RHO and
// T alone.
double AD2O(double RHO, double T);

}  // namespace props
