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
// Ranges: single-phase states from the melting curves (liquid, down to 254.415 K) and the
// sublimation curve (vapour, down to 210 K) up to 825 K and 1e-140 kPa <= P <= 1200 MPa (towards
// P = 0 the ideal-gas state's cp, w, nu and a are no longer finite in double precision); a state
// given by its density, at a density from 1e-150 to 1e4 kg/m3 whose pressure is in that range;
// the saturation curve from the triple point (276.969 K, 0.66159 kPa) to 0.1 mK below the critical
// temperature 643.847 K (about 21661.8 kPa). Outside them, on the solid side of a melting or the
// sublimation curve, and whenever an iteration fails, a function throws d2o::Error with code() 0,
// status() 0, an empty diagnostic(), the kind of d2o/d2o.h (temperature_out_of_range,
// pressure_out_of_range, no_phase, no_convergence, solid_phase; invalid_argument for an argument
// that is not finite) and, as message() and what(), words saying what was refused, for example
// "iapws2017: saturation temperature 700 K outside 276.969 to 643.8469 K".
//
// Threads: the functions remember nothing between calls (the bounds of the saturation pressure
// range, and for the transport properties the residual Helmholtz energy on the isotherm 1.5 T*,
// are computed once, on first use) and may be called from any number of threads at once.
#pragma once

#include "d2o/d2o.h"

// Every declaration below is part of the shared library's interface: exported from it.
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
namespace d2o::iapws2017 {

// Saturation pressure, kPa, at T in K on the saturation curve, and saturation temperature, K, at
// P in kPa: those of saturation_by_temperature(T).p and saturation_by_pressure(P).T, from the
// superancillary expansion of the saturation pressure alone (within 1e-13 relative of the
// formulation's phase equilibrium), without the states of the two phases.
double saturation_pressure(double T);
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
// otherwise rho is one of the densities at which IAPWS-2017 is evaluated, 1e-150 to 1e4 kg/m3,
// and T in the range of the single-phase states. The formulations are valid above the melting
// curve, the viscosity to 775 K at P <= 100 MPa, to 473 K at P <= 200 MPa and to 373 K at P <= 960
// MPa, the thermal conductivity to 825 K at P <= 250 MPa; elsewhere the values are extrapolations.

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

// Every property of a state, given by any of the pairs below. Units: p in kPa, T in K, rho in
// kg/m3, v in m3/kg, u and h in kJ/kg, s, cv and cp in kJ/(kg K), w in m/s; the transport
// properties as above: mu in uPa s, k in mW/(m K), nu and a in mm2/s, sigma in mN/m. Each
// function takes the viscosity's form last (ViscosityForm::full when it is left out); the
// thermal conductivity always has its full critical enhancement.
//
// Range of these functions: the whole range of validity of the formulation, liquid down to the
// melting curves (ice Ih, III, V, VI: to 254.415 K), vapour down to the sublimation curve (to
// 210 K), up to 825 K and 1200 MPa. A state on the solid side of a melting curve or below the
// sublimation curve is refused with a d2o::Error whose message names the ice and the melting or
// sublimation pressure at that temperature, for example "iapws2017: p = 1000000 kPa, T = 280 K is
// solid (ice VI): its melting pressure at 280 K is 685637.4963 kPa".

// Where a state lies. Below the critical temperature 643.847 K the fluid is liquid (on the
// liquid side of the saturation curve, at any pressure) or vapour; at and above it, it is
// supercritical from the critical pressure 21661.8 kPa up and vapour below it, as the `iapws`
// package and CoolProp name these regions.
enum class Phase { liquid, vapour, supercritical, two_phase };

// "liquid", "vapour", "supercritical", "two-phase".
const char* phase_name(Phase phase);

struct State {
  double p;    // pressure, kPa
  double T;    // temperature, K
  double rho;  // density, kg/m3
  double v;    // specific volume, m3/kg
  double u;    // specific internal energy, kJ/kg
  double h;    // specific enthalpy, kJ/kg
  double s;    // specific entropy, kJ/(kg K)
  double cv;   // isochoric heat capacity, kJ/(kg K)
  double cp;   // isobaric heat capacity, kJ/(kg K)
  double w;    // speed of sound, m/s
  Phase phase;
  // Vapour mass fraction 0 to 1 in the two-phase region (0 and 1 also for the saturated states
  // of a Saturation), NaN elsewhere. A two-phase state carries the mass-weighted v, u, h, s
  // (rho = 1 / v) and NaN for cv, cp and w, except at x = 0 and x = 1, where they are those of
  // the saturated liquid or vapour.
  double x;
  // Transport properties: viscosity mu (uPa s), thermal conductivity k (mW/(m K)), kinematic
  // viscosity nu = mu / rho and thermal diffusivity a = k / (rho cp) (mm2/s), Prandtl number
  // Pr = cp mu / k. NaN wherever cp is NaN (a two-phase state with 0 < x < 1).
  double mu;
  double k;
  double nu;
  double a;
  double Pr;
  // Surface tension (mN/m) at the saturation temperature of a two-phase or saturated state
  // (x not NaN); NaN for a single-phase state.
  double sigma;
  // The state lies outside the range of validity of the viscosity, or of the thermal
  // conductivity (above): the value is an extrapolation. False where the value is NaN.
  bool mu_extrapolated;
  bool k_extrapolated;
};

// The stable state at P (kPa) and T (K); on the saturation curve itself, the vapour.
State state_pt(double P, double T, ViscosityForm form = ViscosityForm::full);

// The state at T (K) and rho (kg/m3): two-phase between the saturated densities.
State state_trho(double T, double rho, ViscosityForm form = ViscosityForm::full);

// The state at P (kPa) with specific enthalpy h (kJ/kg) or specific entropy s (kJ/(kg K)):
// two-phase between the saturated values at P.
State state_ph(double P, double h, ViscosityForm form = ViscosityForm::full);
State state_ps(double P, double s, ViscosityForm form = ViscosityForm::full);

// The two-phase state of vapour mass fraction 0 <= x <= 1 at saturation pressure P (kPa) or
// saturation temperature T (K), on the saturation curve's range (above).
State state_px(double P, double x, ViscosityForm form = ViscosityForm::full);
State state_tx(double T, double x, ViscosityForm form = ViscosityForm::full);

// The saturation state at T (K) or P (kPa): the saturated liquid (phase liquid, x = 0) and
// vapour (phase vapour, x = 1), both at the saturation pressure, and the surface tension at T.
struct Saturation {
  double T, p;  // K, kPa
  State liquid, vapour;
  double sigma;  // mN/m
};
Saturation saturation_by_temperature(double T, ViscosityForm form = ViscosityForm::full);
Saturation saturation_by_pressure(double P, ViscosityForm form = ViscosityForm::full);

// The reduced Helmholtz energy phi = f / (R T) = phi0 + phir of the formulation at T (K) and
// rho (kg/m3), 210 K <= T <= 825 K, 1e-150 <= rho <= 1e4 kg/m3, wherever the equation is
// evaluated (inside the two-phase region too): delta = rho / rhoc, tau = Tc / T, and for each part
// its value and partial derivatives, d = d/d(delta) and t = d/d(tau) with the other held constant.
struct HelmholtzPart {
  double phi, d, dd, t, tt, dt;
};
struct ReducedHelmholtz {
  double delta, tau;
  HelmholtzPart ideal, residual;
};
ReducedHelmholtz reduced_helmholtz(double T, double rho);

}  // namespace d2o::iapws2017
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif
