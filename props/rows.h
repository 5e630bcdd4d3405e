// The per-row computations of the property tables, each making its property calls in the order
// the tables make them (the routines' remembered values make that order matter).
#pragma once

#include <cstdint>

namespace props {

// One row of a saturation table: T in K, P in kPa, volumes in m3/kg, enthalpies and internal
// energies in kJ/kg of saturated liquid (F) and vapour (G).
struct SaturationRow {
  float T, P, VF, VG, HF, HG, UF, UG;
};

// The row at saturation temperature T: P = PSD2O(T), then VF, HF, UF, VG, HG, UG, with
// U = H - P V in extended precision.
SaturationRow saturation_row_at_temperature(float T);

// The row at pressure P: T = TSD2O(P), then as above with the given P (not PSD2O(T)).
SaturationRow saturation_row_at_pressure(float P);

// One row of the single-phase table: T in K, V in m3/kg, H and U in kJ/kg, S in kJ/(kg K).
struct SinglePhaseRow {
  float T, V, H, U, S;
};

// The row at pressure P and temperature T: RHOD2O, UD2O, HD2O, SD2O in that order; V = 1/rho.
SinglePhaseRow single_phase_row(float P, float T);

// The temperature of loop integer I kept with NDEC decimals of a degree Celsius, K:
// I / 10^NDEC + 273.15 in extended precision, rounded once.
float temperature_of_step(std::int32_t I, std::int32_t NDEC);

// The pressure of loop integer I kept with NDEC decimals, kPa: I / 10^NDEC, rounded.
float pressure_of_step(std::int32_t I, std::int32_t NDEC);

// T in K as degrees Celsius: T - 273.15, rounded to a 32-bit float.
float celsius(float T);

}  // namespace props
