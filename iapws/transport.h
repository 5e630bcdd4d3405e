// Transport properties of heavy water beside IAPWS-2017: the viscosity (IAPWS R17-20), the
// thermal conductivity (IAPWS R18-21, with its full critical enhancement) and what follows from
// them and the thermodynamic state, in double precision.
//
// Units: mu in uPa s, thermal conductivity k in mW/(m K), kinematic viscosity nu and thermal
// diffusivity a in mm2/s (1e-6 m2/s), the Prandtl number without unit; T in K, rho in kg/m3,
// p in kPa. The functions are computed wherever IAPWS-2017 gives the state (its range,
// constants.h); outside the formulations' own ranges of validity (below) the values are
// extrapolations, which the releases call physically reasonable. Nothing is remembered between
// calls except the residual part on the isotherm 1.5 T*, built once on first use.
#pragma once

#include "iapws/formulation.h"
#include "iapws/viscosity.h"

namespace formulation2017 {

// Ranges of validity at T (K) and p (kPa), above the melting curve: the viscosity to 775 K at
// p <= 100 MPa, to 473 K at p <= 200 MPa and to 373 K at p <= 960 MPa (there, up to 315 K, also
// below the melting pressure of ice VI); the thermal conductivity to 825 K at p <= 250 MPa.
bool viscosity_in_range(double T, double p);
bool thermal_conductivity_in_range(double T, double p);

// Melting pressure of ice VI of heavy water, kPa, at T (K): 634.53 MPa (1 - 1.276026
// (1 - theta^4)), theta = T / 275.748 K (the curve with IAPWS-2017, between 275.748 K and 315 K).
double ice_vi_melting_pressure(double T);

// The transport properties of one state.
struct Transport {
  double mu;             // viscosity, uPa s (full or industrial, as asked)
  double k;              // thermal conductivity, mW/(m K), with its critical enhancement
  double nu;             // kinematic viscosity mu / rho, mm2/s
  double a;              // thermal diffusivity k / (rho cp), mm2/s
  double Pr;             // Prandtl number cp mu / k
  bool mu_extrapolated;  // the state is outside the viscosity's range of validity
  bool k_extrapolated;   // the state is outside the thermal conductivity's range of validity
};

// The transport properties of a state of IAPWS-2017 (as state_rho_t or state_pt give it). The
// critical terms take (d p / d rho)_T = w^2 cv / cp from it and evaluate the residual part once
// more, at the state's density on the isotherm 1.5 T*. Inside the equation's unstable region,
// where (d p / d rho)_T <= 0 or cv <= 0, they are left out.
Transport transport(const State& state, ViscosityForm form);

// The transport properties at density rho > 0 (kg/m3) and temperature T (K); the checks of
// state_rho_t.
Transport transport_rho_t(double rho, double T, ViscosityForm form = ViscosityForm::full);

// Viscosity, uPa s, and thermal conductivity, mW/(m K), at T (K) and rho (kg/m3): rho = 0 gives
// the dilute-gas limit, rho > 0 has the checks of state_rho_t. Error out_of_range for T outside
// the range or rho negative or not finite.
double viscosity(double T, double rho, ViscosityForm form = ViscosityForm::full);
double thermal_conductivity(double T, double rho);

}  // namespace formulation2017
