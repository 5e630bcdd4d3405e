// Heavy-water (D2O) properties of the modern standard, the IAPWS Formulation 2017 (IAPWS
// R16-17(2018)), beside the legacy values of d2o/d2o.h: the same functions and rows, in double
// precision, under the namespace d2o::iapws2017.
//
// Units as in d2o/d2o.h: T in K, P in kPa, density in kg/m3, volume in m3/kg, enthalpy and
// internal energy in kJ/kg, entropy in kJ/(kg K). Energies and entropies refer to the
// formulation's own reference state (u = 0 and s = 0 for the saturated liquid at the triple point,
// 276.969 K), not to that of the legacy tables: differences between states compare, values do
// not.
//
// Ranges: single-phase states 276.969 K <= T <= 825 K and 0 < P <= 1200 MPa; the saturation
// curve from the triple point (276.969 K, 0.66159 kPa) to 0.1 mK below the critical temperature
// 643.847 K (about 21661.8 kPa). Outside them, and whenever an iteration fails, a function throws
// d2o::Error with code() 0, status() 0, an empty diagnostic(), the kind of d2o/d2o.h
// (temperature_out_of_range, pressure_out_of_range, no_phase, no_convergence; invalid_argument
// for an argument that is not finite) and, as message() and what(), words saying what was
// refused, for example "iapws2017: saturation temperature 700 K outside 276.969 to 643.8469 K".
//
// Threads: the functions remember nothing between calls (the bounds of the saturation pressure
// range, and for the transport properties the residual Helmholtz energy on the isotherm 1.5 T*,
// are computed once, on first use) and may be called from any number of threads at once.
#pragma once

#include "d2o/d2o.h"

namespace d2o::iapws2017 {

// Saturation pressure, kPa, at T in K on the saturation curve.
double saturation_pressure(double T);

// Saturation temperature, K, at P in kPa on the saturation curve.
double saturation_temperature(double P);

// Density, kg/m3, of the stable phase at P in kPa and T in K: below the critical temperature the
// liquid or the vapour root, whichever has the lower Gibbs energy (the vapour when they are
// equal, on the saturation curve itself, as in the legacy tables); at and above it the one
// supercritical root.
double density(double P, double T);

// Specific internal energy, kJ/kg, enthalpy, kJ/kg, and entropy, kJ/(kg K), of the stable phase
// at P in kPa and T in K, as density().
double internal_energy(double P, double T);
double enthalpy(double P, double T);
double entropy(double P, double T);

// Specific volumes, m3/kg, and specific enthalpies, kJ/kg, of saturated liquid and of saturated
// vapour at T in K on the saturation curve.
double saturated_liquid_volume(double T);
double saturated_vapour_volume(double T);
double saturated_liquid_enthalpy(double T);
double saturated_vapour_enthalpy(double T);

// The rows of d2o/d2o.h in double precision.
using SaturationRow = BasicSaturationRow<double>;
using SinglePhaseRow = BasicSinglePhaseRow<double>;

// The saturation state at T in K, and at P in kPa.
SaturationRow saturation_row_by_temperature(double T);
SaturationRow saturation_row_by_pressure(double P);

// The stable phase at P in kPa and T in K, as density().
SinglePhaseRow single_phase_row(double P, double T);

// Transport properties of heavy water at a temperature T in K and a density rho in kg/m3, in
// the units the releases print: viscosity in uPa s (IAPWS R17-20), thermal conductivity in
// mW/(m K) (IAPWS R18-21, always with its full critical enhancement, which takes the full
// viscosity), surface tension in mN/m (IAPWS R5-85(1994)). rho = 0 gives the dilute-gas limit;
// rho > 0 may be any density at which IAPWS-2017 is evaluated, the temperature range being that
// of the single-phase states. The formulations are valid above the melting curve, the viscosity
// to 775 K at P <= 100 MPa, to 473 K at P <= 200 MPa and to 373 K at P <= 960 MPa, the thermal
// conductivity to 825 K at P <= 250 MPa; elsewhere the values are extrapolations.

// Which viscosity: the full formulation (the default), or the industrial form without the
// critical term (mu2 = 1), which IAPWS R17-20 recommends for industrial use.
enum class ViscosityForm { full, industrial };

// Viscosity, uPa s.
double viscosity(double T, double rho, ViscosityForm form = ViscosityForm::full);

// Thermal conductivity, mW/(m K).
double thermal_conductivity(double T, double rho);

// Surface tension, mN/m, of the liquid against its vapour at T in K, up to the critical
// temperature 643.847 K (where it is 0); above it, and at T <= 0, d2o::Error.
double surface_tension(double T);

}  // namespace d2o::iapws2017
