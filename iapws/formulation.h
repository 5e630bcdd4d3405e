// Thermodynamic properties of heavy water (D2O) from the IAPWS Formulation 2017
// (IAPWS R16-17(2018), "Revised Release on the IAPWS Formulation 2017 for the Thermodynamic
// Properties of Heavy Water"), in double precision.
//
// Units, as in the legacy tables: T in K, p in kPa, rho in kg/m3, v in m3/kg, u and h in kJ/kg,
// s, cv and cp in kJ/(kg K), speed of sound w in m/s. Energies and entropies refer to the
// formulation's own reference state: u = 0 and s = 0 for the saturated liquid at the triple
// point (276.969 K), so h = u + p v is slightly above zero there.
//
// Range: 276.969 K <= T <= 825 K and 1e-140 kPa <= p <= 1200 MPa (constants.h) for the states on a
// chosen branch; the stable states (stable_state_pt and the other pairs) from the melting and
// sublimation curves (ice.h) up; saturation from the triple point to max_saturation_temperature,
// just below the critical temperature, from the superancillary expansions (superancillary.h).
// Outside it, and whenever a requested phase does not exist or an iteration fails, the
// functions throw formulation2017::Error. The functions are thread-safe and remember nothing
// between calls.
#pragma once

#include "iapws/constants.h"
#include "iapws/error.h"

namespace formulation2017 {

// Highest temperature, K, at which saturation is solved: 0.1 mK below the critical temperature
// (within about 1e-5 K of it the Gibbs-energy difference of the two branches drowns in rounding).
inline constexpr double max_saturation_temperature = critical_temperature - 1e-4;

// One state of the fluid.
struct State {
  double T;    // temperature, K
  double rho;  // density, kg/m3
  double p;    // pressure, kPa
  double u;    // specific internal energy, kJ/kg
  double h;    // specific enthalpy, kJ/kg
  double s;    // specific entropy, kJ/(kg K)
  double cv;   // isochoric heat capacity, kJ/(kg K)
  double cp;   // isobaric heat capacity, kJ/(kg K)
  double w;    // speed of sound, m/s
  // The slopes in temperature and density from which every first partial derivative of the
  // state follows (iapws/derivatives.h): dp_dT = (dp/dT) at constant rho, kPa/K; dp_drho,
  // du_drho and dh_drho = (dp/drho), (du/drho) and (dh/drho) at constant T, kPa and kJ/kg per
  // kg/m3. NaN for a mixture of two phases.
  double dp_dT, dp_drho, du_drho, dh_drho;

  double v() const { return 1.0 / rho; }  // specific volume, m3/kg
};

// The state at density rho > 0 (kg/m3) and temperature T (K), wherever the equation is
// evaluated, metastable and unstable densities inside the two-phase region included (there cp
// and w are those of the equation's continuation and may be negative or not finite). Error
// out_of_range for T outside the range, rho outside min_density to max_density (constants.h),
// or a pressure above max_pressure.
State state_rho_t(double rho, double T);

// Pressure, kPa, at density rho (kg/m3) and temperature T (K); the checks of state_rho_t.
double pressure(double rho, double T);

// Which root of p(rho, T) = p a density search returns.
enum class DensityRoot { liquid, vapour };

// The state at pressure p (kPa) and temperature T (K) on the requested phase's branch of the
// isotherm, the part where the pressure rises with density: the vapour branch from zero density
// up to the vapour spinodal, the liquid branch from the liquid spinodal up. Below the saturation
// pressure the vapour root is the stable one and the liquid root is metastable (superheated),
// above it the reverse. At and above the critical temperature the isotherm has one branch and
// `root` makes no difference. Error out_of_range outside the range; no_root when the branch
// does not reach p (beyond its spinodal).
State state_pt(double p, double T, DensityRoot root);

// Two coexisting phases: equal temperature, pressure and Gibbs energy.
struct Saturation {
  double T;  // K
  double p;  // kPa
  State liquid, vapour;
};

// Saturation at temperature T (K), triple_point_temperature <= T <= max_saturation_temperature.
Saturation saturation_at_t(double T);

// One phase of saturation_at_t(T), the same state, without evaluating the other.
State saturated_state_at_t(double T, DensityRoot phase);

// Saturation at pressure p (kPa), from the saturation pressure of the formulation at the triple
// point up to that at max_saturation_temperature.
Saturation saturation_at_p(double p);

// The saturation pressure (kPa) at T (K) and the saturation temperature (K) at p (kPa) alone:
// the numbers and the refusals of saturation_at_t(T).p and saturation_at_p(p).T, from the
// superancillary expansions without the states of the two phases.
double saturation_pressure_at_t(double T);
double saturation_temperature_at_p(double p);

}  // namespace formulation2017

namespace formulation2017 {

// Where a state lies: one stable fluid phase, or two coexisting phases. At and above the
// critical temperature the fluid is supercritical from the critical pressure up and vapour
// below it (as the `iapws` package and CoolProp name them); below the critical temperature it
// is liquid or vapour at any pressure.
enum class Phase { liquid, vapour, supercritical, two_phase };

// "liquid", "vapour", "supercritical", "two-phase".
const char* phase_name(Phase phase);

// A state at equilibrium. For two phases, `state` holds the temperature and pressure of the
// saturation, the mass-weighted v, u, h, s of the mixture (rho = 1 / v) and NaN for cv, cp and
// w, except at x = 0 and x = 1, where they are those of the saturated liquid or vapour.
struct StableState {
  State state;
  Phase phase;
  double x;  // vapour mass fraction, 0 to 1, in the two-phase region; NaN elsewhere
};

// The stable state at pressure p (kPa) and temperature T (K): liquid down to the melting curves
// (ice Ih, III, V, VI), vapour down to the sublimation curve (210 K), up to 825 K, from
// min_pressure (1e-140 kPa) up to 1200 MPa.
// On the saturation curve itself, the vapour. Error solid on the solid side of a melting or the
// sublimation curve, out_of_range outside the range.
StableState stable_state_pt(double p, double T);

// The state at temperature T (K) and density rho (kg/m3), min_density <= rho <= max_density:
// two-phase between the saturated densities below the critical temperature, else the single
// phase (with the checks of stable_state_pt on its pressure).
StableState stable_state_trho(double T, double rho);

// The state at pressure p (kPa) with specific enthalpy h (kJ/kg) or specific entropy s
// (kJ/(kg K)): two-phase between the saturated values at p, else the single phase whose
// temperature gives h or s at p.
StableState stable_state_ph(double p, double h);
StableState stable_state_ps(double p, double s);

// The state at pressure p (kPa) with specific internal energy u (kJ/kg), as stable_state_ph.
StableState stable_state_pu(double p, double u);

// The state at density rho (kg/m3) with specific internal energy u (kJ/kg): two-phase where the
// isochore's mixture has u, else the single phase whose temperature gives u at rho (with the
// checks of stable_state_trho).
StableState stable_state_rhou(double rho, double u);

// The state with specific enthalpy h (kJ/kg) and entropy s (kJ/(kg K)): along an isentrope h
// rises with the pressure, and the search in the pressure of stable_state_ps(p, s) returns the
// state of the isentrope s whose h is h (one state: the fluid's states of one entropy lie at one
// range of pressures).
StableState stable_state_hs(double h, double s);

// The two-phase state of vapour mass fraction 0 <= x <= 1 at saturation pressure p (kPa) or
// saturation temperature T (K), ranges as saturation_at_p and saturation_at_t.
StableState stable_state_px(double p, double x);
StableState stable_state_tx(double T, double x);

}  // namespace formulation2017
