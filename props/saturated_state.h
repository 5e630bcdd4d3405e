// Properties of saturated liquid and saturated vapour of heavy water at a saturation
// temperature T in K: closed-form correlations in T/100 inside a band of temperatures, the
// equation of state (PSD2O, RHOD2O just off saturation, URD2O) outside it. None remembers
// anything of its own. Outside the correlation band they need T within the gate of PSD2O
// (276.949 K to 643.8901 K); the liquid functions also need PSD2O(T) * 1.00001 within the
// 21660.1 kPa limit of RHOD2O (so not at 643.89 K), and close to the critical temperature the
// density iteration may run out of passes and end the run with its no-convergence message.
#pragma once

namespace props {

// Specific volume of saturated liquid, m3/kg; correlation for 280 < T < 591.
float VFD2O(float T);

// Specific volume of saturated vapour, m3/kg; correlation for T < 591.
float VGD2O(float T);

// Specific enthalpy of saturated liquid, kJ/kg; correlation for T < 591.
float HFD2O(float T);

// Specific enthalpy of saturated vapour, kJ/kg; correlation for T < 591.
float HGD2O(float T);

}  // namespace props
