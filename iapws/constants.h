// Constants of the IAPWS Formulation 2017 for heavy water (IAPWS R16-17(2018)) and the range in
// which this library evaluates it.
//
// Units: K, kPa, kg/m3, kJ/(kg K). The equation itself is written in molar quantities; the
// specific gas constant R/M converts them.
#pragma once

namespace formulation2017 {

// Critical (reducing) temperature, K: tau = critical_temperature / T.
inline constexpr double critical_temperature = 643.847;
// Critical (reducing) molar density, mol/dm3: delta = molar density / critical_molar_density.
inline constexpr double critical_molar_density = 17.77555;
// Critical pressure, kPa (a property of the equation, not one of its parameters).
inline constexpr double critical_pressure = 21661.8;
// Molar gas constant used by the formulation, J/(mol K).
inline constexpr double molar_gas_constant = 8.3144598;
// Molar mass of heavy water, g/mol (equal to kg/kmol).
inline constexpr double molar_mass = 20.027508;
// Specific gas constant, kJ/(kg K).
inline constexpr double gas_constant = molar_gas_constant / molar_mass;
// Critical density, kg/m3.
inline constexpr double critical_density = critical_molar_density * molar_mass;
// Triple point: temperature, K, and pressure, kPa.
inline constexpr double triple_point_temperature = 276.969;
inline constexpr double triple_point_pressure = 0.66159;

// Range of validity of the formulation as evaluated here: the fluid from the triple-point
// temperature to 825 K at pressures up to 1200 MPa.
inline constexpr double min_temperature = triple_point_temperature;
inline constexpr double max_temperature = 825.0;
inline constexpr double max_pressure = 1.2e6;

// The densities, kg/m3, at which the equation is evaluated in double precision with every
// derivative finite: below min_density the terms in 1/delta^2 overflow (from about 1e-152
// kg/m3), above max_density the pressure is above 7e10 kPa at every temperature of the range
// and far above max_pressure from about 1700 kg/m3 up.
inline constexpr double min_density = 1e-150;
inline constexpr double max_density = 1e4;
// The lowest pressure of a state, kPa: an ideal gas whose density, 3e-143 to 1.2e-142 kg/m3
// between 825 K and 210 K, lies well inside the densities evaluated, and whose transport
// quantities nu and a, which grow as 1 / rho, stay finite.
inline constexpr double min_pressure = 1e-140;

}  // namespace formulation2017
