// Caloric properties of heavy water from the temperature derivative of AD2O, taken as a forward
// difference with a step of a millionth of T. Units: kg/m3, kPa, K, kJ/kg, kJ/(kg K).
#pragma once

namespace props {

// Specific internal energy u = a - T da/dT at density RHO and temperature T. Remembers its last
// RHO, T and result and answers an identical repeat from them.
float URD2O(float RHO, float T);

// Specific internal energy at P and T: URD2O at the density RHOD2O(P, T). Remembers nothing.
float UD2O(float P, float T);

// Specific enthalpy h = P/rho + u at P and T, rho = RHOD2O(P, T). Remembers nothing.
float HD2O(float P, float T);

// Specific entropy s = -da/dT at P and T. Remembers its last P and T (stored before the density
// is found) and the derivative, and answers an identical repeat from them.
float SD2O(float P, float T);

}  // namespace props
