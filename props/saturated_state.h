// Properties of saturated liquid and saturated vapour of heavy water at a saturation
// temperature T in K: closed-form correlations in T/100 inside a band of temperatures, the
// equation of state (PSD2O, RHOD2O just off saturation, URD2O) outside it. None remembers
// anything of its own.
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
